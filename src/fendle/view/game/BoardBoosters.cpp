/*
 * Carries out the player's boosters on the board: swapping two pieces, smashing one, striking a
 * whole colour and setting off the explosive pieces. Taps in swap mode are resolved at once, while
 * the other boosters start an effect and strike in a delayed callback that holds references to its
 * pieces. In between, _moving, _helperUsed and the pending steps tell the rest of the board that a
 * booster is at work. Each path ends by dispatching HELPER_USED, and the mode-based ones then
 * return to NORMAL_MODE. A strike that removes nothing must schedule a check itself, because no
 * pop or fall will do so.
 */
#include <array>
#include <cmath>

#include "core/ui/CustomCursor.h"
#include "core/utils/AlignUtil.h"
#include "engine/base/Random.h"
#include "engine/motion/Tween.h"
#include "fendle/Context.h"
#include "fendle/events/HelperEvent.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/BoardModels.h"
#include "fendle/view/game/BoardUtils.h"
#include "fendle/view/game/SelectionController.h"
#include "fendle/view/game/gems/Boss.h"
#include "fendle/view/game/gems/GemArt.h"
#include "fendle/view/game/gems/Ghost.h"
#include "fendle/view/game/gems/Muffin.h"

namespace fendle {

namespace {

constexpr double FLY_OFF_TIME = 1.5;
// The turn ends at 0.5 + 0.9 = 1.4, just before the flight ends at 1.5, so the piece is still in
// the air when it stops rotating.
constexpr double FLY_OFF_TURN_START = 0.5;
constexpr double FLY_OFF_TURN_TIME = 0.9;
constexpr int FLY_OFF_ROW = 9;
constexpr double FLY_OFF_RISE = 0.5;
// Sideways travel in columns. No entry is 0, so the piece visibly leaves to the left or right and
// the turn has a direction to follow.
constexpr std::array<double, 6> FLY_OFF_SIDES{-2, -1.5, -1, 1, 1.5, 2};
constexpr double WAND_TIME = 1.33;
constexpr double DETONATOR_TIME = 1;
constexpr double MUFFIN_GENS_AFTER_SMASH = 0.3;
constexpr double MUFFIN_GENS_AFTER_WAND = 1;
constexpr int HAMMER_CAGE_DAMAGE = 5;

// Does nothing without a Context instance, so the board can also run where no dispatcher has been
// set up.
void dispatchHelperUsed(std::string_view helper) {
    if (Context::hasInstance()) {
        Context::dispatcher()->dispatch(HelperEvent::HELPER_USED, {.helper = std::string(helper)});
    }
}

void closeTutorial() {
    if (Context::hasInstance()) {
        Context::dispatcher()->dispatch(TutorialEvent::CLOSE_TUTORIAL);
    }
}

} // namespace

// Only the swap is decided here, over two taps: the first stores the piece in _selectedGem, the
// second tries the exchange. In smash and wand mode a tap merely shows its click effect.
void Board::onBoosterUp(Gem* gem) {
    if (_mode == SMASH_MODE || _mode == WAND_MODE) {
        _effects->clickEffect(gem);
        return;
    }
    if (_mode != SWITCH_MODE || gem == nullptr || !gem->isSwappable()) {
        return;
    }
    _effects->clickEffect(gem);
    // The first piece may have been removed between the two taps. Forgetting it makes the current
    // tap count as a first one.
    if (_selectedGem != nullptr && _selectedGem->removed()) {
        _selectedGem = nullptr;
    }
    if (_selectedGem != nullptr && _selectedGem != gem) {
        // A pair that cannot move keeps the swap armed and costs nothing.
        if (swapGems(_selectedGem.get(), gem)) {
            _helperUsed = true;
            BoardModels::setCanUseDetonator(false);
            _selectedGem->setSelected(false);
            _selectedGem = nullptr;
            dispatchHelperUsed(SWITCH_MODE);
            setMode(NORMAL_MODE);
            _selectionCtr->reset();
            startHint();
        }
    } else {
        // Reached on a first tap and also when the selected piece is tapped again, which leaves it
        // selected rather than releasing it.
        _selectedGem = gem;
        gem->setSelected(true);
        GemArt::playSound("gem1");
    }
    closeTutorial();
}

// Exchanges two resting pieces and returns false, with nothing changed, if either is null, moving
// or removed. Whether the cells are adjacent or the move makes a match is not checked.
bool Board::swapGems(Gem* first, Gem* second, double secondsPerCell) {
    if (first == nullptr || second == nullptr || first->isMoving() || second->isMoving() ||
        first->removed() || second->removed()) {
        return false;
    }
    // These references keep both pieces alive while their matrix cells are overwritten below.
    const engine::Ref<Gem> one(first);
    const engine::Ref<Gem> other(second);
    _moving = true;
    const int firstRow = first->row();
    const int firstColumn = first->column();
    const int secondRow = second->row();
    const int secondColumn = second->column();
    // Both cells leave the settled matrix while the full matrix already shows the new owners. For
    // pieces at (2,3) and (2,4), the one from (2,3) is now listed at (2,4) but is not settled in
    // either cell.
    place(_settledGemsMatrix, firstRow, firstColumn, nullptr);
    place(_settledGemsMatrix, secondRow, secondColumn, nullptr);
    place(_allGemsMatrix, firstRow, firstColumn, other);
    place(_allGemsMatrix, secondRow, secondColumn, one);
    first->addDestination(secondRow, secondColumn, 0, true, secondsPerCell);
    second->addDestination(firstRow, firstColumn, 0, true, secondsPerCell);
    GemArt::playSound("swap");
    return true;
}

// Starts the hammer on one piece; the outcome is chosen only when the effect calls back. An
// unbreakable piece gives a sound and returns before any state changes, so the hammer stays armed.
void Board::smashGem(Gem& gem) {
    if (!gem.isBreakable()) {
        GemArt::playSound("invalidHammer");
        return;
    }
    _helperUsed = true;
    _moving = true;
    // Until the board rests again, no bomb is sure to stand for the detonator.
    BoardModels::setCanUseDetonator(false);
    core::CustomCursor::removeCustomCursor(this);
    const engine::Ref<Gem> target(&gem);
    // The hammer's swing holds the board as a pending step does, until it strikes.
    ++_pendingSteps;
    _effects->smashGemEffect(&gem, [this, target] {
        // Released before any branch runs, so that the hammer's own hold is gone when finishSmash
        // or flyOff takes over.
        --_pendingSteps;
        if (target->removed()) {
            // Something else took the piece meanwhile; its removal drives the board on.
            finishSmash(nullptr);
            return;
        }
        if (target->type() == Muffin::MUFFINS_GENERATOR_TYPE) {
            _moving = false;
            dynamic_cast<Muffin&>(*target).setHit(true);
            after(MUFFIN_GENS_AFTER_SMASH, [] {
                RemovalList none;
                BoardUtils::runMuffinGens(none);
            });
            // This branch removes no piece itself, so the flag is taken back, yet finishSmash
            // still reports the hammer as used.
            _helperUsed = false;
            finishSmash(nullptr);
        } else if (auto* boss = dynamic_cast<Boss*>(target.get())) {
            boss->hit(BoardModels::configValue("HITS_BOSS_BY_HAMMER"), 0);
            // A false result means no further boss step is under way, so the flags set at the
            // start of the swing are cleared here.
            if (!boss->processPendingHit()) {
                _moving = false;
                _helperUsed = false;
            }
            finishSmash(nullptr);
        } else if (target->isCaptured()) {
            // A captured piece may survive this blow. Only then are the flags reset; if it is
            // removed, they stay set while the board reacts.
            destroyGem(target.get(), ScoreEvent::SCORE_HAMMER_HIT.name, HAMMER_CAGE_DAMAGE);
            if (!target->removed()) {
                _moving = false;
                _helperUsed = false;
            }
            finishSmash(nullptr);
        } else {
            flyOff(*target);
        }
    });
}

// Sends the piece on an arc out of the board and has it struck off when the flight ends. Until
// then it keeps its row and column, so the removal still finds its cell.
void Board::flyOff(Gem& gem) {
    const engine::Ref<Gem> target(&gem);
    const engine::Point slot = Gem::GEM_SLOT_SIZE;
    // A random value of 0.5 gives index 0.5 * 6 = 3, which is a shift of 1 column to the right.
    const double side = FLY_OFF_SIDES[static_cast<std::size_t>(
        engine::Random::next() * static_cast<double>(FLY_OFF_SIDES.size()))];
    const double rise = FLY_OFF_RISE + engine::Random::next();
    // The piece stays on its cell for play; only its look leaves the board, drawn above the
    // board and its frame on the level view.
    engine::DisplayObjectContainer* view = parent() != nullptr && parent()->parent() != nullptr
                                               ? parent()->parent()
                                               : static_cast<engine::DisplayObjectContainer*>(this);
    // The piece changes parent below, so its path must be given in the view's coordinates and not
    // in the board's.
    const auto onView = [this, view](engine::Point boardPoint) {
        return view->globalToLocal(localToGlobal(boardPoint));
    };
    const engine::Point start = onView({slot.x * gem.column(), slot.y * gem.row()});
    const engine::Point end = onView({slot.x * (gem.column() + side), slot.y * FLY_OFF_ROW});
    // The bend lies midway across and above the start, as y grows downwards. The rise is in board
    // units and needs scaleY to match the view: with a rise of 1.2, a slot height of 60 and a
    // scale of 0.5, it is 36 higher.
    const engine::Point bend{(start.x + end.x) / 2, start.y - rise * slot.y * scaleY()};
    view->addChild(&gem);
    gem.setPosition(start.x, start.y);
    core::AlignUtil::flyPath(&gem, end, 1, nullptr, FLY_OFF_TIME, 0, {bend});
    const double turn = end.x > start.x ? M_PI / 2 : -M_PI / 2;
    gem.after(FLY_OFF_TURN_START, [target, turn] {
        if (engine::DisplayObject* skin = target->skin()) {
            engine::Tween::to(skin, FLY_OFF_TURN_TIME)
                ->property(&engine::DisplayObject::rotation, &engine::DisplayObject::setRotation,
                           skin->rotation() + turn);
        }
    });
    // The flight holds the board until the piece is struck off.
    afterPending(FLY_OFF_TIME,
                 [this, target] { finishSmash(target->removed() ? nullptr : target.get()); });
}

// Common end of every hammer blow. A null gem means the branch before has already dealt with the
// piece, or that it was gone; the booster is reported and closed either way.
void Board::finishSmash(Gem* gem) {
    if (gem != nullptr) {
        obliterateGem(gem, ScoreEvent::SCORE_HAMMER_HIT.name);
    }
    // When nothing is left to pop or fall (the piece withstood the blow, or what took it
    // meanwhile is over), the board looks at itself again, to close the booster.
    if ((gem == nullptr || !gem->removed()) && _removingGems.empty() && !_dropTimer.isRunning() &&
        _fillPending == 0 && !_checkTimer.isRunning()) {
        scheduleCheck(CHECK_FOR_POPS_DELAY);
    }
    moveDestroyedChocolate = true;
    dispatchHelperUsed(SMASH_MODE);
    setMode(NORMAL_MODE);
    closeTutorial();
}

// A piece with colour 0 or one still moving is refused before anything is changed, so the wand
// stays armed for another tap.
void Board::useWand(Gem& gem) {
    if (gem.color() == 0 || gem.isMoving()) {
        return;
    }
    _helperUsed = true;
    _moving = true;
    // Until the board rests again, no bomb is sure to stand for the detonator.
    BoardModels::setCanUseDetonator(false);
    core::CustomCursor::removeCustomCursor(this);
    _effects->wandEffect();
    const engine::Ref<Gem> tapped(&gem);
    // The wand's swing is pending work: a check that falls due meanwhile must not close the
    // booster and open the input before the wand has struck.
    afterPending(WAND_TIME, [this, tapped] {
        // The colour is read when the wand strikes, not when the piece was tapped.
        wandHits(tapped->color());
        _moving = false;
        moveDestroyedChocolate = true;
        dispatchHelperUsed(WAND_MODE);
        setMode(NORMAL_MODE);
        closeTutorial();
        if (!_muffinGens.empty()) {
            after(MUFFIN_GENS_AFTER_WAND, [] {
                RemovalList none;
                BoardUtils::runMuffinGens(none);
            });
        }
    });
}

// Strikes every settled piece of the colour; falling pieces are absent from the settled matrix and
// are spared. Victims are gathered before any is destroyed, so the scan never runs over a matrix
// that removals are changing.
void Board::wandHits(int color) {
    GemList victims;
    for (int row = 0; row < rows(); ++row) {
        for (int column = 0; column < columns(); ++column) {
            Gem* gem = at(_settledGemsMatrix, row, column);
            // The search of the list keeps a piece found in more than one cell from being struck
            // twice.
            if (gem != nullptr && gem->color() == color &&
                std::find(victims.begin(), victims.end(), gem) == victims.end()) {
                victims.emplace_back(gem);
            }
        }
    }
    const auto count = static_cast<int>(victims.size());
    bool removed = false;
    for (const engine::Ref<Gem>& victim : victims) {
        destroyGem(victim.get(), ScoreEvent::SCORE_USE_WAND.name, count);
        removed = removed || victim->removed();
        // Neighbours are affected even when the victim itself withstood the blow. A ghost beside
        // several victims gets the addition once for each of them.
        for (const engine::Ref<Gem>& neighbour : getNeighbors(*victim)) {
            if (neighbour->type() == Muffin::MUFFINS_GENERATOR_TYPE) {
                dynamic_cast<Muffin&>(*neighbour).setHit(true);
            } else if (auto* ghost = dynamic_cast<Ghost*>(neighbour.get())) {
                ghost->setHits(ghost->hits() + Ghost::GHOST_HITS - 1);
            }
        }
    }
    if (!removed) {
        // Nothing will pop, so the board looks at itself again, to close the booster.
        scheduleCheck(CHECK_FOR_POPS_DELAY);
    }
}

// Sets off the settled explosive pieces together. With none on the board it returns before the
// effect, and the detonator is not reported as used.
void Board::explodeBombs() {
    if (_disposed) {
        return;
    }
    GemList items;
    for (int row = 0; row < rows(); ++row) {
        for (int column = 0; column < columns(); ++column) {
            Gem* gem = at(_settledGemsMatrix, row, column);
            if (gem != nullptr && gem->isExplosive() && !gem->removed() &&
                std::find(items.begin(), items.end(), gem) == items.end()) {
                items.emplace_back(gem);
            }
        }
    }
    if (items.empty()) {
        return;
    }
    _effects->detonatorEffect();
    // The list is copied into the callback, so the pieces found now are the ones struck later, and
    // their references keep them alive until then.
    after(DETONATOR_TIME, [this, items] {
        GemArt::playSound("detonator");
        moveDestroyedChocolate = true;
        _helperUsed = true;
        bool removed = false;
        for (const engine::Ref<Gem>& item : items) {
            destroyGem(item.get());
            removed = removed || item->removed();
        }
        if (!removed) {
            scheduleCheck(CHECK_FOR_POPS_DELAY);
        }
        dispatchHelperUsed("detonator");
        BoardModels::setCanUseDetonator(false);
    });
}

} // namespace fendle
