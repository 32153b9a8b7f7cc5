/*
 * Runs the plain muffin, the creamed muffin and the generator as one class that branches on _type.
 * uncream() turns a creamed muffin into a plain one, while setHit() and spit() serve the
 * generator: a hit is stored, and a throw plays its animation before it hands control to the
 * caller's callback.
 */
#include "fendle/view/game/gems/Muffin.h"

#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr engine::Point MUFFIN_OFFSET{0, 2};
constexpr engine::Point GENERATOR_OFFSET{4, 5};
constexpr engine::Point UNCREAM_OFFSET{1, -1};
constexpr engine::Point SPIT_OFFSET{3, -8};
constexpr engine::Point MUFFIN_IDLE{8, 18};
constexpr engine::Point GENERATOR_IDLE{6, 12};
constexpr double RESKIN_DELAY = 0.5;
constexpr double IDLE_AFTER_SPIT = 3;

} // namespace

Muffin::Muffin(Board* container, int row, int column, std::string_view type)
    : Gem(NO_COLOR, container, row, column, type) {
    const bool generator = type == MUFFINS_GENERATOR_TYPE;
    // A creamed muffin matches neither test and keeps the offset that Gem gave it.
    _gemOffset = generator ? GENERATOR_OFFSET : type == MUFFIN_TYPE ? MUFFIN_OFFSET : _gemOffset;
    _idleDelay = generator ? GENERATOR_IDLE : MUFFIN_IDLE;
}

void Muffin::idle() {
    if (_removed) {
        return;
    }
    if (_type == MUFFINS_GENERATOR_TYPE) {
        GemArt::playSound("cupcakeMakerIdle");
    }
    Gem::idle();
}

void Muffin::uncream() {
    if (_type != MUFFIN_CREAM_TYPE) {
        return;
    }
    engine::Ref<engine::MovieClip> splash = GemArt::clip("muffin2-splash", _gemFPS);
    replaceSkin(splash);
    if (splash != nullptr) {
        centreInSlot(*splash, UNCREAM_OFFSET);
        splash->play();
    }
    // The type changes at once, so isDestroyable() is true while the splash still plays; the
    // pending change follows half a second later.
    _type = MUFFIN_TYPE;
    _gemOffset = MUFFIN_OFFSET;
    after(RESKIN_DELAY, [this] { changeTypePending(std::string(MUFFIN_TYPE)); });
    GemArt::playSound("muffinUnfrost");
}

void Muffin::setHit(bool hit) {
    if (_type != MUFFINS_GENERATOR_TYPE) {
        return;
    }
    _hit = hit;
    if (hit) {
        stopIdle();
    }
}

void Muffin::spit(std::function<void()> callback) {
    stopIdle();
    // Without its art the throw still comes, at once, so that art never changes play.
    engine::Ref<engine::MovieClip> throwing = GemArt::clip("muffinsGen-spit", _gemFPS);
    // The still picture hides only when a clip can stand in for it; the end callback shows it
    // again.
    if (_gem != nullptr && throwing != nullptr) {
        _gem->setVisible(false);
    }
    playOnce(throwing, SPIT_OFFSET, [this, callback = std::move(callback)] {
        if (_gem != nullptr) {
            _gem->setVisible(true);
        }
        callback();
        after(IDLE_AFTER_SPIT, [this] { idle(); });
    });
}

} // namespace fendle
