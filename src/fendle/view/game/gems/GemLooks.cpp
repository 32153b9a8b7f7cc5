/*
 * Changes a piece's skin for selection, pointer following, idling and hints. setSelected swaps in
 * a clip, and where the type has a look, the end of that clip leads to startLook, whose skin turns
 * with the pointer. idle and armIdle call each other through _idleTimer, with _idleArmed telling
 * the first wait from later ones. The hint glow is a filter on the skin in place, so it needs no
 * clip of its own.
 */
#include <cmath>

#include "engine/base/Random.h"
#include "engine/motion/Tween.h"
#include "engine/scene/ColorMatrixFilter.h"
#include "fendle/Context.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/gems/Gem.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr double SELECT_LEG = 0.25;
constexpr double SELECT_STAGGER = 0.08;
constexpr double STRETCH_Y = 1.15;
constexpr double STRETCH_X = 1.1;
// The last leg starts 3 * 0.08 = 0.24 s in and lasts 0.25 * 1.25 = 0.3125 s, so the whole bounce
// takes about 0.55 s.
constexpr double LAST_LEG_FACTOR = 1.25;
constexpr int LAST_STAGGERS = 3;
constexpr double LOOK_STEP_DEGREES = 45;
constexpr int LOOK_DIRECTIONS = 8;
constexpr double HINT_BRIGHTNESS = 0.2;
constexpr double HINT_LEG = 0.3;
constexpr int HINT_MIRRORS = 7;

} // namespace

void Gem::setSelected(bool selected) {
    if (_removed || selected == _selected) {
        return;
    }
    // Set before the art is looked up, so the piece counts as selected even when it has no clip to
    // show it.
    _selected = selected;
    resetIdle();
    const std::string colour = std::to_string(_color);
    const std::string ending = selected ? "-select" : "-deselect";
    std::string stem;
    std::string lookStem;
    if (_type == NORMAL_TYPE || isExplosive() || _type == "magician") {
        if (isCaptured()) {
            stem = "captured" + colour + ending;
        } else {
            stem = "gem" + colour + ending;
            lookStem = "gem" + colour + "-look";
        }
    } else if (_type == "gingerman") {
        stem = _type + colour + ending;
    } else if (_type == RAINBOW_TYPE) {
        stem = "rainbow" + ending;
        lookStem = "rainbow-look";
    } else {
        stem = _type + ending;
    }
    engine::Ref<engine::MovieClip> animation = GemArt::clip(stem, _gemFPS);
    if (animation == nullptr) {
        idle();
        return;
    }
    replaceSkin(animation);
    animation->play();
    using engine::DisplayObject;
    engine::Tween::to(animation.get(), SELECT_LEG)
        ->property(&DisplayObject::scaleY, &DisplayObject::setScaleY, STRETCH_Y)
        .ease(engine::Ease::ExpoOut);
    engine::Tween::to(animation.get(), SELECT_LEG)
        ->property(&DisplayObject::scaleX, &DisplayObject::setScaleX, STRETCH_X)
        .property(&DisplayObject::scaleY, &DisplayObject::setScaleY, 1)
        .ease(engine::Ease::BackOut)
        .delay(SELECT_STAGGER);
    engine::Tween::to(animation.get(), SELECT_LEG * LAST_LEG_FACTOR)
        ->property(&DisplayObject::scaleX, &DisplayObject::setScaleX, 1)
        .property(&DisplayObject::scaleY, &DisplayObject::setScaleY, 1)
        .ease(engine::Ease::BackOut)
        .delay(SELECT_STAGGER * LAST_STAGGERS);
    if (selected && !lookStem.empty()) {
        // The stem is captured by value because the listener runs long after this call has
        // returned. Idling waits for startLook here, so that no idle look cuts into the select
        // clip.
        animation->addEventListener(engine::Event::COMPLETE, this,
                                    [this, lookStem] { startLook(lookStem); });
    } else if (selected) {
        idle();
    }
    raiseTopParts();
}

void Gem::startLook(std::string_view lookStem) {
    // The select clip may complete after the piece was deselected or taken, and the look must not
    // replace the skin then.
    if (_removed || !_selected) {
        return;
    }
    if (engine::Ref<engine::MovieClip> look = GemArt::clip(lookStem, _gemFPS)) {
        // The look is left stopped: its frames are directions, not an animation.
        replaceSkin(look);
        turnToPointer();
        if (Context::hasInstance()) {
            listen(Context::dispatcher(), BoardEvent::POINTER_MOVED, [this] { turnToPointer(); });
        }
        raiseTopParts();
    }
    idle();
}

void Gem::turnToPointer() {
    const engine::Point* pointer = Context::hasInstance() ? Context::pointerPos() : nullptr;
    auto* look = dynamic_cast<engine::MovieClip*>(_gem.get());
    if (pointer == nullptr || look == nullptr) {
        return;
    }
    const engine::Point from = pos();
    // atan2 gives -180 to 180, so after adding 90 the lowest value is -90 and a single 360 brings
    // it into range. A pointer straight to the left gives 180 + 90 = 270, which is frame 6.
    double degrees = std::atan2(pointer->y - from.y, pointer->x - from.x) * 180 / M_PI + 90;
    if (degrees < 0) {
        degrees += 360;
    }
    // Rounds to the nearest direction; the remainder folds the last half step back to the first
    // frame, as 340 degrees gives 8 and then 0.
    const int frame =
        static_cast<int>(std::floor(degrees / LOOK_STEP_DEGREES + 0.5)) % LOOK_DIRECTIONS;
    if (look->numFrames() > static_cast<std::size_t>(frame)) {
        look->setCurrentFrame(static_cast<std::size_t>(frame));
    }
}

void Gem::resetIdle() {
    _idleTimer.stop();
    _idleArmed = false;
}

void Gem::idle() {
    if (_removed) {
        return;
    }
    // Ice ends the cycle without a timer, so idle has to be called again once the ice is gone.
    if (isIced()) {
        _idleArmed = false;
        return;
    }
    // The first call merely arms the timer, and the timer's own calls play the look. A dimmed
    // piece skips the look but keeps its timer running.
    if (_idleArmed && !_dimmed) {
        playIdleLook();
    }
    armIdle();
}

void Gem::playIdleLook() {
    if (_gemRig != nullptr) {
        _gemRig->play("idle", false);
        return;
    }
    auto* clip = dynamic_cast<engine::MovieClip*>(_gem.get());
    if (clip == nullptr) {
        return;
    }
    // A plain piece idles just while selected, with a separate clip laid over its skin; other
    // types replay the skin itself.
    if ((_type == NORMAL_TYPE || isExplosive()) && !isCaptured()) {
        if (_selected) {
            playOnce(GemArt::clip(_type + std::to_string(_color) + "-idle", _gemFPS), _gemOffset);
        }
        return;
    }
    if (clip->numFrames() > 1) {
        clip->setCurrentFrame(0);
        clip->play();
    }
}

void Gem::armIdle() {
    _idleTimer.stop();
    if (_idleDelay.y == 0) {
        return;
    }
    // The first wait may be as short as 0, so pieces created together do not idle in step. With a
    // delay of 8 to 18, a draw of 0.5 waits 9 s the first time and 8 + 0.5 * 10 = 13 s later.
    const double shortest = _idleArmed ? _idleDelay.x : 0;
    const double wait = shortest + engine::Random::nextForShow() * (_idleDelay.y - shortest);
    _idleArmed = true;
    _idleTimer.restart(wait, [this] { idle(); });
}

void Gem::idleAfter(double seconds) {
    _idleArmed = true;
    _idleTimer.restart(seconds, [this] { idle(); });
}

void Gem::playOnce(const engine::Ref<engine::MovieClip>& clip, engine::Point offset,
                   const std::function<void()>& then) {
    // The follow-up still runs without a clip, since callers put the real change, such as a
    // removal, in it.
    if (clip == nullptr) {
        if (then) {
            then();
        }
        return;
    }
    addChild(clip.get());
    centreInSlot(*clip, offset);
    raiseTopParts();
    engine::MovieClip* played = clip.get();
    played->addEventListener(engine::Event::COMPLETE, this, [played, then] {
        played->removeFromParent(true);
        if (then) {
            then();
        }
    });
    played->setCurrentFrame(0);
    played->play();
}

void Gem::setHinted(int hinted) {
    if (hinted == _hinted) {
        return;
    }
    _hinted = hinted;
    // Cleared for every change of value, so going from one hint to another starts the glow afresh.
    hideGlow();
    if (hinted != 0 && !_selected) {
        stopIdle();
        showGlow();
    }
}

void Gem::showGlow() {
    if (_gem == nullptr) {
        return;
    }
    auto filter = std::make_shared<engine::ColorMatrixFilter>();
    _gem->setFilter(filter);
    double brightness = 0;
    const double interval = Context::hasInstance() && Context::config().isObject()
                                ? Context::config()["HINT_INTERVAL"].asNumber()
                                : 0;
    if (_hinted == 1) {
        GemArt::playSound("hint");
    }
    _hintTween = engine::Tween::to(this, HINT_LEG);
    _hintTween
        ->property(engine::TweenProperty::named(
                       "brightness", [brightness] { return brightness; },
                       [filter](double value) {
                           // Starts from a neutral matrix at each step, so the brightness is set
                           // and does not build up.
                           filter->reset();
                           filter->adjustBrightness(value);
                       }),
                   HINT_BRIGHTNESS)
        .mirror(HINT_MIRRORS)
        .onComplete([this, interval] {
            if (_hinted != 0 && interval > 0) {
                after(interval, [this] {
                    // hideGlow kills the tween but not this wait, so the hint is tested again when
                    // the wait ends.
                    if (_hinted != 0) {
                        hideGlow();
                        showGlow();
                    }
                });
            }
        });
}

void Gem::hideGlow() {
    if (_hintTween != nullptr) {
        _hintTween->kill();
        _hintTween = nullptr;
    }
    if (_gem != nullptr && _gem->filter() != nullptr) {
        _gem->setFilter(nullptr);
    }
}

} // namespace fendle
