/*
 * Shows a ghost's stun and attack by hiding its skin and laying a clip over it. setHits keeps the
 * stun clip looping while hits remain, and attack plays its clip once. Both give the skin back at
 * their end and start the idling again.
 */
#include "fendle/view/game/gems/Ghost.h"

#include <algorithm>

#include "fendle/view/game/Board.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr engine::Point GHOST_OFFSET{0, -2};
constexpr engine::Point GHOST_IDLE{8, 18};
constexpr engine::Point STUN_OFFSET{1, -6};
constexpr engine::Point ATTACK_OFFSET{2, -1};

} // namespace

Ghost::Ghost(Board* container, int row, int column)
    : Gem(NO_COLOR, container, row, column, GHOST_TYPE) {
    _gemOffset = GHOST_OFFSET;
    _idleDelay = GHOST_IDLE;
}

// Records the flag without the select clip or bounce of other pieces.
void Ghost::setSelected(bool selected) {
    if (!_removed) {
        _selected = selected;
    }
}

void Ghost::setHits(int hits) {
    // Out-of-range values are pulled in: 5 becomes 2 and -1 becomes 0.
    _hits = std::clamp(hits, 0, GHOST_HITS);
    if (_hits != 0) {
        // A ghost already stunned keeps its running clip, so going from 1 to 2 hits neither
        // restarts it nor sounds again.
        if (_stunAnim == nullptr) {
            _stunAnim = GemArt::clip(_type + "-stun", _gemFPS);
            if (_stunAnim != nullptr) {
                _stunAnim->setLoop(true);
                addChild(_stunAnim.get());
                centreInSlot(*_stunAnim, STUN_OFFSET);
                _stunAnim->play();
                if (_container != nullptr) {
                    _container->addChild(this);
                }
                if (_gem != nullptr) {
                    _gem->setVisible(false);
                }
                GemArt::playSound("monsterStun");
            }
        }
        return;
    }
    if (_gem != nullptr) {
        _gem->setVisible(true);
    }
    if (_stunAnim != nullptr) {
        _stunAnim->removeFromParent(true);
        _stunAnim = nullptr;
    }
    idle();
}

void Ghost::attack() {
    stopIdle();
    engine::Ref<engine::MovieClip> attacking = GemArt::clip(_type + "-attack", _gemFPS);
    if (attacking == nullptr) {
        return;
    }
    // Hidden after the clip is known to exist, because the skin is shown again from that clip's
    // completion.
    if (_gem != nullptr) {
        _gem->setVisible(false);
    }
    GemArt::playSound("monsterAttack");
    playOnce(attacking, ATTACK_OFFSET, [this] { onAttackComplete(); });
}

void Ghost::onAttackComplete() {
    if (_gem != nullptr) {
        _gem->setVisible(true);
    }
    idle();
}

void Ghost::onDispose() {
    _stunAnim = nullptr;
    Gem::onDispose();
}

} // namespace fendle
