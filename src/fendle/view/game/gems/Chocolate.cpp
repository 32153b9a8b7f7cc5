/*
 * Lets a piece hold its cell as plain chocolate or as a generator, and plays the clips of its
 * appearing, spreading, spraying and popping. The type picks the idle range, the skin's name and
 * the way out in remove(). A plain piece rests on its own splash clip, held still, so that
 * remove() has just to play it. The infected flag lives until the first setType(), which the base
 * class calls once the piece is created. Target pieces are read for their place and are not
 * changed.
 */
#include "fendle/view/game/gems/Chocolate.h"

#include <cmath>

#include "fendle/view/game/Board.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr engine::Point GENERATOR_IDLE{9, 18};
constexpr engine::Point PLAIN_IDLE{6, 10};
constexpr engine::Point SPRAY_PIVOT_X{38, 0};
constexpr engine::Point SPRAY_PLACE{31, 7};
constexpr engine::Point SPRAY_FROM{1, -10};
constexpr engine::Point SPRAY_TO{0, 10};
constexpr engine::Point SPREAD_OFFSET{1, 1};
constexpr engine::Point SHOT_PIVOT{5, 35};
constexpr double SPIT_SOUND_DELAY = 0.75;

} // namespace

Chocolate::Chocolate(Board* container, int row, int column, std::string_view type, bool infected)
    : Gem(NO_COLOR, container, row, column, type), _infected(infected) {
    _idleDelay = type == CHOCOLATE_GENERATOR_TYPE ? GENERATOR_IDLE : PLAIN_IDLE;
}

// The flag is still set while the first skin is built, which gives "chocolate-appear"; with it
// cleared the same type gives "chocolate-splash". A generator gives "chocolateGen-idle", whose
// ending makes buildSkin() start the idle look.
std::string Chocolate::getAssetName() const {
    if (_type == CHOCOLATE_TYPE) {
        return _type + (_infected ? "-appear" : "-splash");
    }
    return _type + "-idle";
}

void Chocolate::setType(std::string_view type) {
    Gem::setType(type);
    if (!_infected || _gem == nullptr) {
        _infected = false;
        return;
    }
    // Cleared after the base call has built the appearing skin, so that the next build picks the
    // splash clip.
    _infected = false;
    if (auto* appearance = dynamic_cast<engine::MovieClip*>(_gem.get())) {
        // A copy: the new type replaces the very text it is read from.
        appearance->addEventListener(engine::Event::COMPLETE, this,
                                     [this] { changeTypePending(std::string(_type)); });
        appearance->play();
    } else {
        // A still picture sends no COMPLETE, so the resting skin is built straight away.
        buildSkin();
    }
}

void Chocolate::remove(bool quiet) {
    if (_removed) {
        return;
    }
    _removed = true;
    // A quiet removal skips the pop, while the sound and the splash below still follow.
    if (!quiet) {
        onPopComplete();
    }
    if (_sprayEffect != nullptr) {
        _sprayEffect->removeFromParent(true);
        _sprayEffect = nullptr;
    }
    if (_type == CHOCOLATE_GENERATOR_TYPE) {
        dispose();
        return;
    }
    GemArt::playSound("butterRemove");
    auto* splash = dynamic_cast<engine::MovieClip*>(_gem.get());
    if (splash == nullptr) {
        dispose();
        return;
    }
    splash->addEventListener(engine::Event::COMPLETE, this, [this] { dispose(); });
    splash->setCurrentFrame(0);
    splash->play();
}

void Chocolate::sprayTo(const Gem& target) {
    stopIdle();
    GemArt::playSound("butterSpread");
    if (_sprayEffect == nullptr) {
        _sprayEffect = GemArt::clip("chocolate-spray", _gemFPS);
        if (_sprayEffect != nullptr) {
            // Half the height, rounded to a whole number: a height of 25 gives floor(12.5 + 0.5) =
            // 13.
            _sprayEffect->setPivot(SPRAY_PIVOT_X.x, std::floor(_sprayEffect->height() / 2 + 0.5));
            _sprayEffect->setPosition(SPRAY_PLACE.x, SPRAY_PLACE.y);
            addChild(_sprayEffect.get());
        }
    }
    if (_sprayEffect != nullptr) {
        const engine::Point from = pos();
        const engine::Point to = target.pos();
        _sprayEffect->setRotation(std::atan2(to.y + SPRAY_TO.y - from.y - SPRAY_FROM.y,
                                             to.x + SPRAY_TO.x - from.x - SPRAY_FROM.x));
        _sprayEffect->setVisible(true);
        _sprayEffect->setCurrentFrame(0);
        _sprayEffect->play();
    }
    updatePositionInstantly();
    after(GENERATOR_TIME, [this] {
        // The effect may have been dropped by remove() during the wait. Otherwise it is hidden and
        // kept for the next spray.
        if (_sprayEffect != nullptr) {
            _sprayEffect->setVisible(false);
        }
        idle();
    });
}

void Chocolate::spreadTo(const Gem& target) {
    updatePositionInstantly();
    if (engine::Ref<engine::MovieClip> spread = GemArt::clip("chocolate-spread", _gemFPS)) {
        if (_gem != nullptr) {
            // The skin gives way to the spreading clip and comes back in the callback at its end.
            _gem->setVisible(false);
        }
        playOnce(spread, SPREAD_OFFSET, [this] {
            if (_gem != nullptr) {
                _gem->setVisible(true);
            }
        });
    }
    if (engine::Ref<engine::MovieClip> shot = GemArt::clip("chocolate-shot", _gemFPS)) {
        addChild(shot.get());
        shot->setPivot(SHOT_PIVOT.x, SHOT_PIVOT.y);
        if (_gem != nullptr) {
            shot->setPosition(_gem->x(), _gem->y());
        }
        const double half = M_PI / 2;
        // Rows are compared before columns, and y grows downwards: a target below gives a quarter
        // turn, one above the opposite quarter, one to the right 0, and the rest a half turn.
        const double rotation = target.row() > _row         ? half
                                : target.row() < _row       ? -half
                                : target.column() > _column ? 0
                                                            : M_PI;
        shot->setRotation(rotation);
        engine::MovieClip* played = shot.get();
        played->addEventListener(engine::Event::COMPLETE, this,
                                 [played] { played->removeFromParent(true); });
        played->play();
        after(SPIT_SOUND_DELAY, [] { GemArt::playSound("butterSpit"); });
    }
}

} // namespace fendle
