/*
 * Takes pieces off the board and plays the effects that lead up to it. remove marks the piece at
 * once, puts a splash in place of the skin and leaves the pop event and the disposal to timed
 * calls. burn, wand and highlight play their effect first and make the real change when it
 * completes. The _removed flag is what keeps a second removal from starting.
 */
#include "engine/base/Random.h"
#include "engine/motion/Tween.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/gems/Gem.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr double BURN_FADE = 0.4;
constexpr engine::Point BURN_OFFSET{-1, 1};
constexpr double HIGHLIGHT_LEG = 1;
constexpr double HIGHLIGHT_GROWTH = 1.15;
constexpr double SHORT_HIGHLIGHT_LEG = 0.3;
// A length in seconds, unlike HIGHLIGHT_GROWTH, which is a factor of size.
constexpr double SHORT_HIGHLIGHT_GROWTH = 0.65;
constexpr int PLAIN_COLORS = 6;

} // namespace

// Ends motion and idling with no splash, pop event or disposal; a later remove returns at once
// because the flag is set.
void Gem::takeAway() {
    _removed = true;
    _motion = nullptr;
    _motionEnd.stop();
    _motionFrames.cancel();
    _idleTimer.stop();
}

void Gem::remove(bool quiet) {
    if (_removed) {
        return;
    }
    _removed = true;
    // A piece taken while it moves stops where it is: it will never rest anywhere.
    _motion = nullptr;
    _motionEnd.stop();
    _motionFrames.cancel();
    if (_matchesLeftTF != nullptr) {
        _matchesLeftTF->removeFromParent(true);
        _matchesLeftTF = nullptr;
    }
    // Quiet leaves out the pop event alone; the splash and the disposal still follow.
    if (!quiet) {
        after(GEM_POP_TIME, [this] { onPopComplete(); });
    }
    const std::string stem = splashStem();
    removeUnderlays();
    disposeGem();
    if (engine::Ref<engine::MovieClip> splash = GemArt::clip(stem + "-splash", _gemFPS)) {
        // The splash becomes the skin, so it is released with the piece. Without splash art the
        // piece stays bare until it is disposed of.
        _gem = splash;
        addChild(splash.get());
        centreInSlot(*splash, _gemOffset);
        splash->play();
    }
    if (isIced() && _overlay != nullptr) {
        // Brings the ice above the splash that was just added and plays it from its first frame.
        setChildIndex(_overlay.get(), numChildren() - 1);
        _overlay->setCurrentFrame(0);
        _overlay->play();
    }
    after(GEM_REMOVE_TIME, [this] { dispose(); });
}

// Names the splash without its ending; types that share the plain pieces' splash are mapped to
// them, so a row bomb of colour 3 gives "gem3".
std::string Gem::splashStem() const {
    const std::string colour = std::to_string(_color);
    if (_type == "stone1" || _type == "blocker1") {
        return _type;
    }
    if (_type == RAINBOW_TYPE) {
        // A rainbow piece without a second colour bursts in a random one from 1 to 6: a draw of
        // 0.5 gives 1 + 3 = 4.
        const int shown = _altColor != 0
                              ? _altColor
                              : 1 + static_cast<int>(engine::Random::nextForShow() * PLAIN_COLORS);
        return "gem" + std::to_string(shown);
    }
    if (_type == "gingerman" || _type == ROW_BOMB_TYPE || _type == COLUMN_BOMB_TYPE ||
        _type == LEFT_DIAGONAL_BOMB_TYPE || _type == RIGHT_DIAGONAL_BOMB_TYPE ||
        _type == "magician") {
        return "gem" + colour;
    }
    return _type + colour;
}

void Gem::onPopComplete() {
    sendOnContainer(BoardEvent::GEM_POP);
}

void Gem::onExploded() {
    // Set before the event goes out, so its listeners already see the piece as exploded.
    _exploded = true;
    sendOnContainer(BoardEvent::GEM_EXPLODE);
}

void Gem::changeTypePending(const std::string& type) {
    // A change that comes after the removal is dropped, leaving the splash alone.
    if (!_removed) {
        setType(type);
    }
}

void Gem::burn() {
    stopIdle();
    engine::Ref<engine::MovieClip> flames = GemArt::clip("gem-burn", _gemFPS);
    if (flames == nullptr) {
        setColor(BURNED_COLOR);
        return;
    }
    if (_gem != nullptr) {
        engine::Tween::to(_gem.get(), BURN_FADE)
            ->property(&engine::DisplayObject::alpha, &engine::DisplayObject::setAlpha, 0);
    }
    playOnce(flames, BURN_OFFSET, [this] {
        setColor(BURNED_COLOR);
        // Undoes the fade, which would otherwise leave the burned piece invisible.
        if (_gem != nullptr) {
            _gem->setAlpha(1);
        }
    });
}

void Gem::wand() {
    stopIdle();
    std::vector<engine::Texture> frames = GemArt::texturesStartingWith("helpers/colorEffect_");
    // With or without the effect the piece ends up removed; the art decides just how soon.
    if (frames.empty()) {
        remove();
        return;
    }
    playOnce(GemArt::clipOf(std::move(frames), _gemFPS), {}, [this] { remove(); });
}

void Gem::highlight(double scale, bool removeAfterwards) {
    if (_highlightEffect == nullptr) {
        engine::Texture glow = GemArt::texture("effects/glow");
        if (!glow) {
            // Missing glow art must not cancel the removal the caller asked for.
            if (removeAfterwards) {
                remove();
            }
            return;
        }
        _highlightEffect = engine::make<engine::Image>(glow);
        centreInSlot(*_highlightEffect, {});
        if (scale != 1) {
            _highlightEffect->setScale(scale);
        }
    }
    // Index 0 puts the glow behind the skin.
    addChildAt(_highlightEffect.get(), 0);
    if (_gem == nullptr) {
        return;
    }
    using engine::DisplayObject;
    // A scale of 1 asks for a gentle pulse: glow and skin take 1 s out and 1 s back, the skin
    // growing by 15 percent. Another scale gives a glow of 0.3 s each way, while the skin grows to
    // that scale over 0.65 s and stays there.
    const bool plain = scale == 1;
    const double leg = plain ? HIGHLIGHT_LEG : SHORT_HIGHLIGHT_LEG;
    _highlightEffect->setAlpha(0);
    auto fade = engine::Tween::to(_highlightEffect.get(), leg);
    fade->property(&DisplayObject::alpha, &DisplayObject::setAlpha, 1).mirror(1);
    fade->onComplete([this, removeAfterwards] {
        _highlightEffect->removeFromParent();
        if (removeAfterwards) {
            remove();
        }
    });
    const double grown = _gem->scaleX() * (plain ? HIGHLIGHT_GROWTH : scale);
    auto growth = engine::Tween::to(_gem.get(), plain ? leg : SHORT_HIGHLIGHT_GROWTH);
    growth->property(&DisplayObject::scaleX, &DisplayObject::setScaleX, grown)
        .property(&DisplayObject::scaleY, &DisplayObject::setScaleY, grown);
    if (plain) {
        growth->mirror(1);
    } else {
        growth->ease(engine::Ease::BackOut);
    }
}

void Gem::onDispose() {
    // The timers and the frame call are stopped before anything is released, because their
    // callbacks use this piece.
    _motion = nullptr;
    _motionEnd.stop();
    _motionFrames.cancel();
    _idleTimer.stop();
    _hintTween = nullptr;
    disposeGem();
    _removed = true;
    removeUnderlays();
    _overlay = nullptr;
    _glasses = nullptr;
    _matchesLeftTF = nullptr;
    _highlightEffect = nullptr;
    _container = nullptr;
    Sprite::onDispose();
}

} // namespace fendle
