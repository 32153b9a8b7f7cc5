/*
 * Shows the line along which a bomb would blast, as a stretched hint image with two particle
 * streams. The constructor only stores its arguments; on creation the object adds itself to the
 * container and builds the line from the bomb's type, cell and colour. Disposal stops the streams
 * and the tween before the children go.
 */
#include "fendle/view/game/BlastArea.h"

#include <numbers>

#include "engine/base/Numbers.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweener.h"
#include "fendle/config/ParticlesMap.h"
#include "fendle/view/game/gems/Gem.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

// The hint image stands upright at rotation 0. A quarter turn lays it along a row, PI / 4 tips its
// top to the right and 3 * PI / 4 gives the opposite diagonal.
BlastArea::Line BlastArea::lineOf(std::string_view type) {
    constexpr double PI = std::numbers::pi;
    if (type == Gem::ROW_BOMB_TYPE) {
        return {.rotation = PI / 2, .scaleY = 12};
    }
    if (type == Gem::COLUMN_BOMB_TYPE) {
        return {.rotation = 0, .scaleY = 16};
    }
    if (type == Gem::LEFT_DIAGONAL_BOMB_TYPE) {
        return {.rotation = 3 * PI / 4, .scaleY = 15};
    }
    if (type == Gem::RIGHT_DIAGONAL_BOMB_TYPE) {
        return {.rotation = PI / 4, .scaleY = 15};
    }
    return {.rotation = 0, .scaleY = 10};
}

// Of the area only its presence is kept, so the rectangle need not outlive this call. The
// container is held as a plain pointer and must live until `onCreate` has used it.
BlastArea::BlastArea(engine::DisplayObjectContainer* container, const engine::Rectangle* area,
                     int row, int column, std::string type, int color)
    : _container(container),
      _hasArea(area != nullptr),
      _row(row),
      _column(column),
      _color(color),
      _type(std::move(type)) {
    setTouchable(false);
}

void BlastArea::onCreate() {
    if (_container == nullptr || !_hasArea) {
        return;
    }
    _container->addChild(this);
    build();
}

void BlastArea::build() {
    const engine::Texture texture = GemArt::texture(std::string(HINT) + std::to_string(_color));
    // Without a hint image for the colour there are no sparks either, and `effect()` stays null.
    if (!texture) {
        return;
    }
    // The half cell leads to the middle: with a slot 70 wide, column 2 is centred at 175.
    const engine::Point centre{
        static_cast<double>(engine::toInt(Gem::GEM_SLOT_SIZE.x * (_column + 0.5))),
        static_cast<double>(engine::toInt(Gem::GEM_SLOT_SIZE.y * (_row + 0.5)))};
    const Line line = lineOf(_type);
    _effect = engine::make<engine::Image>(texture);
    // Taken from the size before the image is turned or stretched. With the pivot in the middle
    // the line grows both ways from the bomb's cell.
    _effect->setPivot(_effect->width() / 2, _effect->height() / 2);
    _effect->setPosition(centre.x, centre.y);
    _effect->setRotation(line.rotation);
    addChild(_effect.get());
    engine::Tween::toInFrames(_effect.get(), GROW_FRAMES)
        ->property(&engine::Image::scaleY, &engine::Image::setScaleY, line.scaleY)
        .ease(engine::Ease::QuadOut);
    addParticles(centre, line.rotation);
    // Half a turn from the first stream, so the sparks cover both directions.
    addParticles(centre, line.rotation + std::numbers::pi);
}

void BlastArea::addParticles(engine::Point centre, double rotation) {
    auto stream =
        engine::make<engine::ParticleSystem>(ParticlesMap::showLine(), GemArt::texture(PARTICLES));
    stream->setTouchable(false);
    stream->setPosition(centre.x, centre.y);
    stream->setRotation(rotation);
    stream->setScaleY(PARTICLES_SCALE_Y);
    stream->start();
    addChild(stream.get());
    _particles.push_back(std::move(stream));
}

void BlastArea::onDispose() {
    for (const engine::Ref<engine::ParticleSystem>& stream : _particles) {
        stream->stop(true);
        stream->dispose();
    }
    _particles.clear();
    if (_effect != nullptr) {
        _effect->setFilter(nullptr);
        // The tween works on the image, so it is stopped before this reference is let go.
        engine::Tweener::current().stopTweensOf(_effect.get());
        _effect = nullptr;
    }
    removeChildren(0, -1, true);
    Sprite::onDispose();
}

} // namespace fendle
