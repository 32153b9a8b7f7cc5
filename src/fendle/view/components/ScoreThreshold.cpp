/*
 * Shows one star of the score meter and animates its lighting. Passing plays a one-shot burst over
 * the star, swaps its texture and swells it by half before it shrinks back. When the burst ends,
 * stars numbered below 3 fade out as whole sprites, and setting the star to not passed brings the
 * opacity back. The star image is made on creation, so setIsPassed must come after that.
 */
#include "fendle/view/components/ScoreThreshold.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/DisplayUtil.h"
#include "engine/motion/Tween.h"
#include "engine/scene/MovieClip.h"
#include "fendle/Context.h"

namespace fendle {
namespace {

constexpr double BURST_FPS = 16;
constexpr double BURST_DROP = 10;
constexpr double FADE_TIME = 0.5;
constexpr double GROW = 1.5;
constexpr double GROW_TIME = 0.9;
/// The last star stays lit on the meter; the others fade once their burst is over.
constexpr int LAST_STAR = 3;

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

} // namespace

void ScoreThreshold::onCreate() {
    Sprite::onCreate();
    _star = engine::make<engine::Image>(texture("emptyStar"));
    core::LayoutManager::apply(_star.get(), engine::Value("ScoreThreshold.star"));
    // The layout places the star by its corner; moving the pivot to the middle and the position
    // with it keeps the star in place but lets it grow from its centre.
    const double x = _star->x() + _star->width() / 2;
    const double y = _star->y() + _star->height() / 2;
    // The pivot counts in unscaled texture units, while the width used above includes the scale.
    _star->setPivotX(_star->texture().width() / 2);
    _star->setPivotY(_star->texture().height() / 2);
    _star->setPosition(x, y);
    addChild(_star);
    setTouchable(false);
}

void ScoreThreshold::setIsPassed(bool passed) {
    _isPassed = passed;
    if (!passed) {
        _star->setTexture(texture("emptyStar"));
        setAlpha(1);
        return;
    }
    // The burst is placed before the swelling starts, so it is centred on the star at its resting
    // size.
    playBurst();
    _star->setTexture(texture("fullStar"));
    // The horizontal scale serves both axes, so the star is expected to be scaled evenly. From 0.8
    // it grows to 1.2 in 0.9 seconds and returns to 0.8 in the same time.
    const double scale = _star->scaleX();
    engine::Image* star = _star.get();
    engine::Tween::to(star, GROW_TIME)
        ->property(&engine::DisplayObject::scaleX, &engine::DisplayObject::setScaleX, scale * GROW)
        .property(&engine::DisplayObject::scaleY, &engine::DisplayObject::setScaleY, scale * GROW)
        .onComplete([star, scale] {
            engine::Tween::to(star, GROW_TIME)
                ->property(&engine::DisplayObject::scaleX, &engine::DisplayObject::setScaleX, scale)
                .property(&engine::DisplayObject::scaleY, &engine::DisplayObject::setScaleY, scale);
        });
}

void ScoreThreshold::playBurst() {
    std::vector<engine::Texture> frames =
        Context::assetsManager().getTextures("effects/scoreAnim_");
    // The fade hangs on the end of the burst, so without frames the star simply stays lit,
    // whatever its number.
    if (frames.empty()) {
        return;
    }
    auto burst = engine::make<engine::MovieClip>(std::move(frames), BURST_FPS);
    burst->setLoop(false);
    burst->setPivotX(burst->width() / 2);
    burst->setPivotY(burst->height() / 2);
    const engine::Rectangle bounds = _star->getBounds(this);
    burst->setPosition(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2 + BURST_DROP);
    addChild(burst);
    core::DisplayUtil::playAndDispose(burst.get(), [this] {
        if (_no < LAST_STAR) {
            engine::Tween::to(this, FADE_TIME)
                ->property(&engine::DisplayObject::alpha, &engine::DisplayObject::setAlpha, 0);
        }
    });
}

} // namespace fendle
