/*
 * Carries a turn from the moment the board comes to rest until the player may move again, and also
 * handles pausing, resuming and the pieces that recorded bonuses turn into. onStableBoard locks
 * the board and queues the tasks: carousels if there are any, two tiers of steps, then endTurn. A
 * task before the last sees to it that nextEndTurnTask is called for its successor. Steps of one
 * tier start together and the tier waits for the longest. What a report of rest leads to depends
 * on the shared flags _turnEnded, _locked and _paused.
 */
#include <algorithm>

#include "engine/base/Random.h"
#include "fendle/Context.h"
#include "fendle/events/GameEvent.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/BoardModels.h"
#include "fendle/view/game/BoardUtils.h"
#include "fendle/view/game/gems/GemArt.h"
#include "fendle/view/game/gems/MovesBomb.h"

namespace fendle {

namespace {

/// A tier waits this much longer than its slowest step.
constexpr double TIER_GAP = 0.07;

} // namespace

// Rest may be reported several times in one turn. With _turnEnded set, a report starts the queue
// of tasks; with it cleared, the board is only judged as it lies.
void Board::onStableBoard() {
    // A step that was timed for an earlier move may come while this one still runs.
    if (!checkBoardStable()) {
        return;
    }
    if (!_turnEnded) {
        _moving = false;
        if (_helperUsed || _endingInitiated) {
            _helperUsed = false;
            if (!_endingInitiated) {
                offerDetonator();
            }
            // A reshuffle is looked for only when the game does not end here.
            if (!checkGameEnding()) {
                checkReshuffle();
            }
        } else {
            // What the end of the turn set off (a shot, a new stone) may settle only after the
            // turn was judged, and leave no chain: the board is judged again as it rests.
            checkAtRest();
        }
        return;
    }
    if (_locked || _paused) {
        return;
    }
    if (Context::hasInstance()) {
        Context::dispatcher()->dispatch(GameEvent::END_TURN);
    }
    _helperUsed = false;
    BoardModels::triggerTutorial("stableBoard", _levelVO.number);
    if (!_bonusCandidates.empty()) {
        transformBonuses();
    }
    // The countdown runs only while there is room for another gingerbread man. It can pass 0 when
    // no entrance was free: from 2 it goes to 1, 0, -1, and runTier1 tries on every turn from 0
    // down until addGingerbreads sets it anew.
    if (static_cast<int>(_gingerbreads.size()) < _levelVO.gingerbreadsMax) {
        --_gingerbreadTurnsDelay;
    }
    _locked = true;
    _endTurnTasks.clear();
    // Carousels get a task of their own ahead of the tiers, so the tiers choose their targets on
    // the board as already turned.
    if (!_carousels.empty()) {
        addEndTurnTask([] { BoardUtils::spinCarousels(); });
    }
    addEndTurnTask([this] { runTier1(); });
    addEndTurnTask([this] { runTier2(); });
    addEndTurnTask([this] { endTurn(); });
    // Cleared before the first task starts: when no step takes time, the whole queue up to endTurn
    // can run inside the call below.
    _turnEnded = false;
    nextEndTurnTask();
}

void Board::addEndTurnTask(std::function<void()> task) {
    _endTurnTasks.push_back(std::move(task));
}

void Board::nextEndTurnTask() {
    if (_disposed || _endTurnTasks.empty()) {
        return;
    }
    // Taken off the queue before it runs, since a task may call this method again at once and must
    // then find its successor in front, not itself.
    std::function<void()> task = std::move(_endTurnTasks.front());
    _endTurnTasks.erase(_endTurnTasks.begin());
    task();
}

void Board::finishTier(double longest) {
    if (longest > 0) {
        after(longest + TIER_GAP, [this] { nextEndTurnTask(); });
    } else {
        nextEndTurnTask();
    }
}

// The exclusion list passes from step to step, so the order of the calls decides who chooses
// first. The times are combined by maximum, not by sum.
void Board::runTier1() {
    RemovalList exclude;
    double longest = 0;
    if (!_magicians.empty()) {
        longest = std::max(longest, BoardUtils::runMagicians());
    }
    if (!_movesBombs.empty()) {
        longest = std::max(longest, BoardUtils::runMovesBoms());
    }
    // Chocolate does not spread on a turn whose move destroyed some; endTurn resets that flag for
    // the next move.
    if (hasChocolate && !moveDestroyedChocolate) {
        longest = std::max(longest, expandChocolate(exclude));
    }
    if (!_floatingGems.empty()) {
        longest = std::max(longest, BoardUtils::moveFloatings(exclude));
    }
    if (!_gingerbreads.empty()) {
        longest = std::max(longest, BoardUtils::moveGingerbreads(exclude));
    }
    if (static_cast<int>(_gingerbreads.size()) < _levelVO.gingerbreadsMax &&
        _gingerbreadTurnsDelay <= 0) {
        longest = std::max(longest, BoardUtils::addGingerbreads(exclude));
    }
    if (!_ghosts.empty()) {
        longest = std::max(longest, BoardUtils::runGhosts(exclude));
    }
    finishTier(longest);
}

// Begins with a new exclusion list, so cells claimed in tier 1 may be chosen again here.
void Board::runTier2() {
    RemovalList exclude;
    double longest = 0;
    if (!_muffinGens.empty()) {
        longest = std::max(longest, BoardUtils::runMuffinGens(exclude));
    }
    if (!_burners.empty()) {
        longest = std::max(longest, BoardUtils::runBurners(exclude));
    }
    if (!_bombers.empty()) {
        longest = std::max(longest, BoardUtils::runBombers(exclude));
    }
    if (!_stoneMakers.empty()) {
        longest = std::max(longest, BoardUtils::runStoneMakers(exclude));
    }
    finishTier(longest);
}

// When the level is no longer in play this returns with the board still locked. The same question
// is put again after checkReshuffle, before the board is opened.
void Board::endTurn() {
    moveDestroyedChocolate = false;
    if (!BoardModels::levelInPlay(*this)) {
        return;
    }
    // Blown bombs come before the goal: the turn stops at the alert, and neither goal nor
    // reshuffle is judged here.
    if (checkMovesBombs()) {
        pauseForAlert();
        after(MOVES_BLOW_ALERT_DELAY, [] {
            if (Context::hasInstance()) {
                Context::dispatcher()->dispatch(OpenAlertEvent::MOVES_BLOW_ALERT);
            }
        });
        return;
    }
    BoardModels::triggerTutorial("turnEnded", _levelVO.number);
    offerDetonator();
    // The goal is judged first, so that a winning move never loses for want of a next one.
    if (checkGameEnding()) {
        return;
    }
    checkReshuffle();
    if (!BoardModels::levelInPlay(*this)) {
        return;
    }
    _locked = false;
    _moving = false;
    startHint();
}

void Board::pauseForAlert() {
    // The pause alone holds the board now, so that resuming opens it again.
    BoardModels::pauseGame();
    _paused = true;
    _locked = false;
    _moving = false;
}

void Board::pause() {
    _paused = true;
    hideHint();
}

// Does nothing unless the board is paused, so a second call neither drops gems nor starts a turn.
void Board::resume(bool drop) {
    if (!_paused) {
        return;
    }
    _paused = false;
    if (drop) {
        dropGems();
    }
    // A turn that came to rest during the pause runs now.
    if (checkBoardStable()) {
        onStableBoard();
    } else {
        scheduleCheck(CHECK_FOR_POPS_DELAY);
    }
}

// Blows the bombs that stand at exactly 0. BoardUtils::runMovesBoms counts them down in tier 1, so
// a bomb with 1 move left reaches 0 there and blows here in the same turn.
bool Board::checkMovesBombs() {
    if (!_playing) {
        return false;
    }
    bool blew = false;
    for (int row = 0; row < rows(); ++row) {
        for (int column = 0; column < columns(); ++column) {
            auto* bomb = dynamic_cast<MovesBomb*>(at(_settledGemsMatrix, row, column));
            if (bomb == nullptr || bomb->moves() != 0) {
                continue;
            }
            // Keeps the bomb alive while both matrices let go of it below.
            const engine::Ref<Gem> held(bomb);
            forgetActive(bomb);
            _effects->movesBombExplosionEffect(bomb);
            bomb->blow();
            place(_allGemsMatrix, row, column, nullptr);
            place(_settledGemsMatrix, row, column, nullptr);
            blew = true;
        }
    }
    return blew;
}

void Board::offerDetonator() {
    // Called for its side effect on the explosive children; the answer is not used here.
    noExplosivesLeft();
    // A caged bomb does not fire when the detonator's blast, which has no cause, reaches it.
    bool fires = false;
    for (const auto& row : _settledGemsMatrix) {
        for (const engine::Ref<Gem>& gem : row) {
            fires = fires ||
                    (gem != nullptr && gem->isExplosive() && !gem->removed() && !gem->isCaptured());
        }
    }
    BoardModels::setCanUseDetonator(fires);
}

// The scan goes on after the first find, because every explosive child of this board is to be
// added again.
bool Board::noExplosivesLeft() {
    bool none = true;
    for (const auto& row : _settledGemsMatrix) {
        for (const engine::Ref<Gem>& gem : row) {
            if (gem != nullptr && gem->isExplosive()) {
                none = false;
                if (gem->parent() == this) {
                    addChild(gem.get());
                }
            }
        }
    }
    return none;
}

void Board::createBonuses() {
    // Clearing first makes a repeated call replace the ghosts instead of doubling them.
    removeBonusGhosts();
    for (const BonusCandidate& record : _bonusCandidates) {
        if (record.type.empty()) {
            continue;
        }
        engine::Ref<engine::Sprite> ghost = _effects->createBonusGhost(record.type);
        ghost->setPosition(record.column * Gem::GEM_SLOT_SIZE.x, record.row * Gem::GEM_SLOT_SIZE.y);
        // Beneath every piece, the outline included.
        addChildAt(ghost.get(), 0);
        _bonusGhosts.push_back(std::move(ghost));
    }
}

void Board::removeBonusGhosts() {
    for (const engine::Ref<engine::Sprite>& ghost : _bonusGhosts) {
        ghost->removeFromParent(true);
    }
    _bonusGhosts.clear();
}

// Each record with a type gets one piece: the one on its own cell, else that of the nearest
// earlier record that can turn, else a random plain one. A bonus that finds no piece is lost, as
// the records are cleared at the end.
void Board::transformBonuses() {
    removeBonusGhosts();
    GemList turned;
    for (std::size_t index = 0; index < _bonusCandidates.size(); ++index) {
        const BonusCandidate& record = _bonusCandidates[index];
        if (record.type.empty()) {
            continue;
        }
        Gem* target = at(_settledGemsMatrix, record.row, record.column);
        // An empty cell skips the walk back and goes straight to the random draw.
        if (target != nullptr && !target->canBeTranformedToBomb()) {
            target = nullptr;
            // For index 3 this visits 2, 1 and 0; for index 0 it does not run. Earlier records
            // without a type are visited too, since only their cells matter here.
            for (std::size_t earlier = index; earlier-- > 0 && target == nullptr;) {
                Gem* there = at(_settledGemsMatrix, _bonusCandidates[earlier].row,
                                _bonusCandidates[earlier].column);
                if (there != nullptr && there->canBeTranformedToBomb()) {
                    target = there;
                }
            }
        }
        if (target == nullptr) {
            const GemList found = getBoostersCandidates(1, false, true, turned);
            target = found.empty() ? nullptr : found.front().get();
        }
        if (target == nullptr) {
            continue;
        }
        turned.emplace_back(target);
        transformGem(target, record.type);
        GemArt::playSound("bonusCreation");
        BoardModels::triggerTutorial(
            "makeBomb", std::to_string(_levelVO.number) + "_" + record.type + "_" +
                            std::to_string(target->row()) + "_" + std::to_string(target->column()));
    }
    _bonusCandidates.clear();
}

// Draws without repeats, and returns fewer than `count` pieces when fewer qualify.
GemList Board::getBoostersCandidates(int count, bool excludeBurned, bool settledOnly,
                                     const GemList& exclude) const {
    GemList qualifying;
    const GemsMatrix& matrix = settledOnly ? _settledGemsMatrix : _allGemsMatrix;
    for (int row = 0; row < rows(); ++row) {
        for (int column = 0; column < columns(); ++column) {
            Gem* gem = at(matrix, row, column);
            if (gem != nullptr && existsAt(row, column) && gem->type() == Gem::NORMAL_TYPE &&
                gem->state().empty() && !(excludeBurned && gem->isBurned()) &&
                std::find(exclude.begin(), exclude.end(), gem) == exclude.end() &&
                std::find(qualifying.begin(), qualifying.end(), gem) == qualifying.end()) {
                qualifying.emplace_back(gem);
            }
        }
    }
    GemList drawn;
    while (static_cast<int>(drawn.size()) < count && !qualifying.empty()) {
        // With 5 pieces left, a draw of 0.5 gives 2.5, cut to index 2. The range holds only while
        // next() stays below 1.
        const auto index = static_cast<std::size_t>(engine::Random::next() *
                                                    static_cast<double>(qualifying.size()));
        drawn.push_back(qualifying[index]);
        qualifying.erase(qualifying.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return drawn;
}

void Board::transformGem(Gem* gem, std::string_view type) {
    if (gem == nullptr) {
        return;
    }
    gem->setType(type);
    GemArt::playSound("transform");
    _effects->gemTransformEffect(gem);
}

} // namespace fendle
