/*
 * Runs a boss from its first hit to its death. Hits gather in a pending count until the timer or
 * the caller lands them through processPendingHit, which moves them into the damage taken, updates
 * the bar, picks the animation by damage stage and calls die when the hit points are used up.
 * Death marks the boss as removed at once, which turns away later hits, but it leaves the board
 * only after its death animation has had its time.
 */
#include "fendle/view/game/gems/Boss.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "fendle/Context.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/view/game/BoardModels.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr engine::Point BOSS_OFFSET{2, 5};
constexpr engine::Point BOSS_IDLE{3, 8};
constexpr double IDLE_AFTER_HIT = 3;
constexpr std::string_view BOSS_RIG = "bossAnim";
constexpr std::string_view BOSS_ATLAS = "game22";
constexpr engine::Point METER_OFFSET{1, 1};
constexpr engine::Point BAR_OFFSET{1, -13};

} // namespace

Boss::Boss(Board* container, int hits, int row, int column)
    : Gem(NO_COLOR, container, row, column, BOSS_TYPE), _hits(hits) {
    _gemOffset = BOSS_OFFSET;
    _idleDelay = BOSS_IDLE;
}

void Boss::createChildren() {
    engine::Texture bar = GemArt::texture("bossHpBar");
    // Without the texture the boss plays on without a bar, so every later use of the bar tests for
    // null.
    if (!bar) {
        return;
    }
    _hpBar =
        engine::make<core::LinearProgress>(bar, GemArt::texture("bossHpMeter"), METER_OFFSET, true);
    _hpBar->setLimits(0, 1, 1);
    addChild(_hpBar.get());
    const engine::Rectangle square{0, 0, 2 * GEM_SLOT_SIZE.x, 2 * GEM_SLOT_SIZE.y};
    const engine::Rectangle own = _hpBar->getBounds(this);
    _hpBar->setPosition(square.width / 2 - own.width / 2 + BOSS_OFFSET.x + BAR_OFFSET.x,
                        square.height - own.height + BOSS_OFFSET.y + BAR_OFFSET.y);
}

void Boss::setType(std::string_view type) {
    _type = type;
    disposeGem();
    _gemRig = GemArt::createRig(BOSS_RIG, BOSS_ATLAS);
    if (_gemRig != nullptr) {
        _gem = _gemRig;
        _gemRig->play("idle");
        _gemRig->stop();
        addChild(_gem.get());
        const engine::Rectangle own = _gem->getBounds(this);
        // Shifts the rig so that the corner of its drawn bounds lands on the offset: with bounds
        // starting at x -30 and the rig at 0, it moves to 32 and its left edge stands at 2.
        _gem->setPosition(_gem->x() - own.x + BOSS_OFFSET.x, _gem->y() - own.y + BOSS_OFFSET.y);
    }
    // The bar is added after the new rig so that it lies over it.
    if (_hpBar != nullptr) {
        addChild(_hpBar.get());
    }
    idle();
}

int Boss::stage() const {
    if (_hits <= 0) {
        return 1;
    }
    // Rounding up splits the hits over the stages: of 10 hits, 0 to 2 give stage 1, 3 to 5 stage
    // 2, 6 and 7 stage 3, and 8 to 10 stage 4. The division must stay in floating point for this.
    const int reached = static_cast<int>(std::ceil(double(STAGES) * _currentHit / _hits));
    return std::max(1, reached);
}

void Boss::idle() {
    if (_removed) {
        return;
    }
    if (_gemRig != nullptr) {
        _gemRig->play("idle" + std::to_string(stage()), false);
    }
    stopIdle();
    const double wait = BOSS_IDLE.x + engine::Random::nextForShow() * (BOSS_IDLE.y - BOSS_IDLE.x);
    idleAfter(wait);
}

void Boss::hit(int hits, double delay) {
    if (_removed) {
        return;
    }
    _pendingHits += hits;
    // Each new hit cancels the running wait. With a delay of 0.5, hits at 0, 0.3 and 0.6 land
    // together at 1.1; without a delay they stay pending until processPendingHit is called.
    _hitsTimeout.stop();
    if (delay > 0) {
        _hitsTimeout.restart(delay, [this] { processPendingHit(); });
    }
}

bool Boss::processPendingHit() {
    if (_removed) {
        return false;
    }
    stopIdle();
    const int oldStage = stage();
    // Capping at the total keeps a large batch from driving the health below zero.
    _currentHit = std::min(_hits, _currentHit + _pendingHits);
    _pendingHits = 0;
    const int newStage = stage();
    if (_hpBar != nullptr) {
        _hpBar->setValue(health());
    }
    if (_gemRig != nullptr) {
        _gemRig->stop();
        // A transition is named after the stage being left, a plain hit after the stage the boss
        // is in.
        _gemRig->play(newStage != oldStage ? "transition" + std::to_string(oldStage)
                                           : "hit" + std::to_string(newStage),
                      false);
    }
    GemArt::playSound("bossHit");
    if (newStage != oldStage) {
        GemArt::playSound("bossAngry");
    }
    if (_currentHit >= _hits) {
        die();
        return true;
    }
    // This comes after the death test, so a boss killed outright by the batch is never counted;
    // the flag tells die whether there is a count to take back.
    if (!_countedBadlyHurt && health() <= 1 - BADLY_HURT) {
        _countedBadlyHurt = true;
        countBadlyHurt(1);
    }
    idleAfter(IDLE_AFTER_HIT);
    return false;
}

// Each boss counts once while it lives badly hurt, so that several bosses keep the count exact.
void Boss::countBadlyHurt(int change) {
    if (GameModel* game = BoardModels::gameModel()) {
        game->setBadlyHurtBosses(std::max(0, game->badlyHurtBosses() + change));
    }
}

void Boss::die() {
    _removed = true;
    if (_countedBadlyHurt) {
        countBadlyHurt(-1);
    }
    if (_hpBar != nullptr) {
        _hpBar->setVisible(false);
    }
    stopIdle();
    if (_gemRig != nullptr) {
        _gemRig->play("die", false);
    }
    GemArt::playSound("bossDeath");
    if (Context::hasInstance()) {
        const engine::Point where = pos();
        // One cell to the right of the picture's left edge is about the middle of the two-cell
        // square.
        Context::dispatcher()->dispatch(ScoreEvent::SCORE_KILL_BOSS,
                                        {.pos = {where.x + GEM_SLOT_SIZE.x, where.y}});
    }
    after(DEATH_TIME, [this] {
        sendOnContainer(BoardEvent::BOSS_POP);
        dispose();
    });
}

engine::Point Boss::pos() const {
    if (_gem == nullptr) {
        return {};
    }
    const engine::Rectangle own = _gem->getBounds(_gem.get());
    const engine::Point origin = _gem->localToGlobal({own.x, own.y});
    return {std::trunc(origin.x), std::trunc(origin.y)};
}

void Boss::onDispose() {
    _hitsTimeout.stop();
    Gem::onDispose();
}

} // namespace fendle
