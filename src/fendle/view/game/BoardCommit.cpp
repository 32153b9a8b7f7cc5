/*
 * Turns a finished selection into a timed run of removals, a blast and score events.
 * removeSelectedGems copies what it needs out of the selection controller, gives removeGems the
 * cells with their delays, then books the blast and the combo score on the same step length.
 * removeGems queues destroyable pieces in _removingGems and books a pendingDestroyGem call for
 * each piece it accepts. releaseSurvivor takes a piece back out of that queue when it outlived its
 * turn, and an empty queue makes the board check itself again.
 */
#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "fendle/Context.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/BoardModels.h"
#include "fendle/view/game/SelectionController.h"

namespace fendle {

namespace {

constexpr int MILLISECONDS = 1000;
constexpr int PLAIN_COLORS = 6;
/// How long the board waits for a move that removes nothing before it calls itself stable.
constexpr double NOTHING_REMOVED_WAIT = 0.5;

} // namespace

// Needs at least one selected piece, because the last one is read through chain.back().
void Board::removeSelectedGems() {
    hideHint();
    BoardModels::spendMove();
    _turnEnded = true;
    // The chain may take the last bomb: the detonator waits until the board rests with one.
    BoardModels::setCanUseDetonator(false);
    // These are copies, since the controller is reset at the end of this method while the timers
    // below still use the lists.
    const GemList chain = _selectionCtr->selectedGems();
    const std::vector<std::string> bombs = _selectionCtr->bombs();
    const GemList allBombs = _selectionCtr->allBombs();
    const std::vector<ColorRun> combos = _selectionCtr->getCombos();
    const auto length = static_cast<int>(chain.size());
    const double step = REMOVE_ITEM_DELAY;

    std::vector<BonusCandidate> bonuses;
    RemovalList cells;
    bool typed = false;
    for (int index = 0; index < length; ++index) {
        Gem& gem = *chain[index];
        bonuses.push_back({gem.row(), gem.column(), gem.bonusCandidate()});
        typed = typed || !gem.bonusCandidate().empty();
        // Rounded rather than cut, so that a product just under a whole number keeps its
        // millisecond. With a step of 0.07 seconds, index 2 would wait 140 ms.
        cells.push_back(
            {gem.row(), gem.column(), static_cast<int>(std::lround(index * step * MILLISECONDS))});
    }
    Gem& last = *chain.back();
    // The last piece goes with the chain that fires from it, rather than only thawing.
    if (!bombs.empty() && last.isIced()) {
        score(ScoreEvent::REMOVE_ICE, {.pos = last.pos(), .color = last.color()});
        last.setState("");
    }
    // One piece with a candidate keeps the whole list, blank entries included; otherwise the list
    // is emptied, so nothing is left over from an earlier move.
    _bonusCandidates = typed ? std::move(bonuses) : std::vector<BonusCandidate>{};
    createBonuses();
    for (const engine::Ref<Gem>& bomb : allBombs) {
        if (std::find(chain.begin(), chain.end(), bomb) == chain.end() &&
            !bomb->altType().empty()) {
            bomb->setType(bomb->altType());
            bomb->setAltType("");
        }
    }
    removeGems(cells, ScoreEvent::SCORE_MATCH.name);
    // A chained piece that fell out of its cell before its turn (the board may still drop after a
    // late effect) is passed over by the move; it keeps no chained look, once the last piece has
    // had its turn.
    after((length - 1) * step, [chain] {
        for (const engine::Ref<Gem>& gem : chain) {
            gem->setSelected(false);
        }
    });
    const int lastRow = last.row();
    const int lastColumn = last.column();
    if (!bombs.empty()) {
        int color = last.color();
        if (last.type() == Gem::RAINBOW_TYPE) {
            // Without an alternate colour, a draw of 0.5 gives 1 + 3 = 4, within the range 1 to 6.
            color = last.altColor() != 0
                        ? last.altColor()
                        : 1 + static_cast<int>(engine::Random::next() * PLAIN_COLORS);
        }
        // The blast shares its moment with the last piece's turn. For a chain of 5 it comes after
        // 4 steps, the compact event after 5 and the combo score after 6.
        afterPending((length - 1) * step, [this, lastRow, lastColumn, bombs, color] {
            stripedBlow(lastRow, lastColumn, bombs, color);
        });
        after(length * step, [this, lastRow, lastColumn] {
            score(ScoreEvent::COMPACT_GEM, {.row = lastRow, .column = lastColumn});
        });
    }
    after((length + 1) * step,
          [this, combos] { score(ScoreEvent::SCORE_COMBO, {.combos = combos}); });
    _effects->encouragingMessageEffect(length, last.color());
    if (Context::hasInstance()) {
        Context::dispatcher()->dispatch(TutorialEvent::CLOSE_TUTORIAL);
    }
    _selectionMode = SELECTION_MODE_MOVED;
    _selectionCtr->reset(false);
}

void Board::removeGems(const RemovalList& cells, std::string_view scoreType) {
    if (_disposed) {
        return;
    }
    const std::string cause(scoreType);
    int cageDamage = 0;
    if (cause == ScoreEvent::SCORE_MATCH.name) {
        // The damage is one figure for the whole match: 5 cells with one iced piece give 4, and
        // each cage in the list is hit with that 4.
        cageDamage = static_cast<int>(std::count_if(cells.begin(), cells.end(), [this](auto cell) {
            const Gem* gem = at(_settledGemsMatrix, cell.row, cell.column);
            return gem != nullptr && !gem->isIced();
        }));
    } else if (cause == ScoreEvent::SCORE_STRIPED_BOMB.name) {
        cageDamage = SelectionController::LINE_CAGE_DAMAGE;
    }
    for (std::size_t index = 0; index < cells.size(); ++index) {
        const RemovalEntry& cell = cells[index];
        // Diagonal blasts list rows beyond the board. They are dropped here, or they would score
        // below as empty cells.
        if (cell.row < 0 || cell.row >= rows()) {
            continue;
        }
        Gem* gem = at(_settledGemsMatrix, cell.row, cell.column);
        if (gem == nullptr) {
            if (cause == ScoreEvent::SCORE_STRIPED_BOMB.name) {
                score(ScoreEvent::COMPACT_GEM, {.row = cell.row, .column = cell.column});
            }
            continue;
        }
        // A piece that is already queued keeps its first turn, so a chain and a blast crossing the
        // same cell don't remove it twice.
        if (gem->removed() || isRemoving(gem)) {
            continue;
        }
        engine::Ref<Gem> queued;
        // Other pieces still get their turn, but stay out of the queue; releaseSurvivor ignores
        // the null reference they carry.
        if (gem->isDestroyable()) {
            queued = gem;
            _removingGems.push_back(queued);
        }
        afterPending(cell.delay / double(MILLISECONDS),
                     [this, cells, index, cause, cageDamage, queued] {
                         pendingDestroyGem(cells, index, cause, cageDamage, queued);
                     });
    }
    if (!_moving) {
        _moving = true;
        // With nothing queued, no removal will bring the board to rest, so a timer does it. Three
        // cells wait three item delays plus half a second.
        if (_removingGems.empty()) {
            _awaitingFallback = true;
            after(static_cast<double>(cells.size()) * REMOVE_ITEM_DELAY + NOTHING_REMOVED_WAIT,
                  [this] {
                      _awaitingFallback = false;
                      dispatch(BoardEvent::STABLE_BOARD);
                  });
        }
    }
}

void Board::releaseSurvivor(const engine::Ref<Gem>& queued) {
    if (queued == nullptr || queued->removed() || !isRemoving(queued.get())) {
        return;
    }
    forget(queued.get());
    // Nothing of this piece will pop, so the board looks at itself again instead.
    if (_removingGems.empty()) {
        scheduleCheck(CHECK_FOR_POPS_DELAY);
    }
}

} // namespace fendle
