/*
 * Plays a one-shot badge animation that removes itself. On creation the sprite starts transparent
 * and tiny, and a frame-based timeline grows, settles, holds and shrinks it before the last step
 * takes it off its parent. Picture and sound share one name; when the texture is missing only the
 * image is left out, so the timeline and the sound still run.
 */
#include "fendle/view/components/EncouragingMessage.h"

#include "engine/motion/Tween.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr double START_SCALE = 0.05;
constexpr double GROWN_SCALE = 1.2;
constexpr double END_SCALE = 0.1;

std::shared_ptr<engine::Tween> scaleTo(engine::DisplayObject* target, int frames, double scale) {
    using engine::DisplayObject;
    auto tween = engine::Tween::toInFrames(target, frames);
    tween->property(&DisplayObject::scaleX, &DisplayObject::setScaleX, scale)
        .property(&DisplayObject::scaleY, &DisplayObject::setScaleY, scale);
    return tween;
}

} // namespace

EncouragingMessage::EncouragingMessage(int messageId, int color)
    : _messageId(messageId), _color(color) {}

std::string EncouragingMessage::assetName() const {
    // Colour comes first, then the praise level: colour 2 with message 3 gives "message2-3".
    return "message" + std::to_string(_color) + "-" + std::to_string(_messageId);
}

void EncouragingMessage::onCreate() {
    Sprite::onCreate();
    setTouchable(false);
    if (const engine::Texture texture = GemArt::texture("messages/" + assetName())) {
        _message = engine::make<engine::Image>(texture);
        // The pivot sits in the middle so that the scaling swells around the centre and not from a
        // corner.
        _message->setPivot(_message->width() / 2, _message->height() / 2);
        addChild(_message.get());
    }
    setAlpha(0);
    setScale(START_SCALE);
    using engine::DisplayObject;
    _effectTimeline = engine::Timeline::make(this, engine::TimeUnit::Frames);
    std::shared_ptr<engine::Tween> grow = scaleTo(this, GROW_FRAMES, GROWN_SCALE);
    grow->property(&DisplayObject::alpha, &DisplayObject::setAlpha, 1);
    std::shared_ptr<engine::Tween> shrink = scaleTo(this, SHRINK_FRAMES, END_SCALE);
    shrink->property(&DisplayObject::alpha, &DisplayObject::setAlpha, 0);
    // Runs 11 frames up to 1.2, 5 back to 1, a pause of 20 and 5 down to 0.1, so the sprite leaves
    // after 41 frames.
    _effectTimeline->append(grow)
        .append(scaleTo(this, SETTLE_FRAMES, 1))
        .append(shrink, HOLD_FRAMES)
        .appendCall([this] { removeFromParent(true); });
    GemArt::playSound(assetName());
}

void EncouragingMessage::onDispose() {
    if (_effectTimeline != nullptr) {
        // The timeline's last step captures this, so it must not outlive the sprite.
        _effectTimeline->kill();
        _effectTimeline = nullptr;
    }
    _message = nullptr;
    Sprite::onDispose();
}

} // namespace fendle
