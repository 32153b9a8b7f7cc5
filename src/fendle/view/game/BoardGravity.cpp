/*
 * Moves pieces down the board, refills it from above and decides when it has come to rest. One
 * grid holds the cells that pieces have claimed, falling or not, and a second holds the pieces
 * that have landed; a fall claims its final cell at once, while landing fills the second grid
 * later. A popped piece schedules a drop, the drop starts a staggered refill of each column, and
 * landings schedule a check. The check announces a stable board or judges a quiet one, and it must
 * wait until no drop, refill or pending step is left.
 */
#include <algorithm>

#include "engine/base/Random.h"
#include "fendle/Context.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/BoardModels.h"
#include "fendle/view/game/BoardUtils.h"
#include "fendle/view/game/gems/Blocker.h"
#include "fendle/view/game/gems/Collectable.h"
#include "fendle/view/game/gems/MovesBomb.h"
#include "fendle/view/game/gems/Muffin.h"
#include "fendle/view/game/gems/StoneMaker.h"

namespace fendle {

namespace {

constexpr double MILLISECONDS = 1000;
/// The refill of column c runs this long after the drop, plus a stagger per column.
constexpr double FIRST_FILL_MS = 70;
constexpr double FILL_STAGGER_MS = 35;
constexpr double PERCENT = 100;

enum class Step { None, Straight, DownLeft, DownRight };

// With 25 percent a draw of 0.24 passes and 0.25 does not. A rate of zero or less fails without
// drawing a number, so it does not advance the random sequence.
bool chance(int percent) {
    return percent > 0 && engine::Random::next() * PERCENT < percent;
}

} // namespace

void Board::onGemSettled(Gem& gem) {
    // The row is tested before the column because the column test indexes the level data by row.
    if (gem.row() < 0 || gem.row() >= rows() ||
        gem.column() >= static_cast<int>(_levelData[gem.row()].size()) || gem.column() < 0) {
        return;
    }
    // A piece taken on its way lands nowhere, and so takes no other piece's place.
    if (gem.removed()) {
        return;
    }
    Gem* resting = at(_settledGemsMatrix, gem.row(), gem.column());
    if (resting != nullptr && resting != &gem) {
        resting->dispose();
    }
    place(_settledGemsMatrix, gem.row(), gem.column(), &gem);
    scheduleCheck(CHECK_FOR_POPS_DELAY);
}

void Board::onGemPopped(Gem& gem) {
    if (!gem.removed()) {
        return;
    }
    // Forgetting the piece and clearing its cells may release the last other references, so this
    // one keeps it alive to the end of the method.
    const engine::Ref<Gem> held(&gem);
    forget(&gem);
    for (GemsMatrix* matrix : {&_allGemsMatrix, &_settledGemsMatrix}) {
        // A cell is cleared when it still holds this very piece; another may have claimed it
        // meanwhile.
        if (at(*matrix, gem.row(), gem.column()) == &gem) {
            place(*matrix, gem.row(), gem.column(), nullptr);
        }
    }
    scheduleDrop(DROP_DELAY);
}

void Board::onBossPopped(Gem& boss) {
    const engine::Ref<Gem> held(&boss);
    forget(&boss);
    // A boss covers two by two cells, with its own row and column at the top left.
    for (const auto& [down, right] :
         {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}}) {
        place(_allGemsMatrix, boss.row() + down, boss.column() + right, nullptr);
        place(_settledGemsMatrix, boss.row() + down, boss.column() + right, nullptr);
    }
    scheduleDrop(DROP_DELAY);
}

void Board::onGemExploded() {
    scheduleCheck(CHECK_FOR_POPS_DELAY);
}

void Board::scheduleDrop(double seconds) {
    // All requests share one timer, so pieces popping close together restart the wait and lead to
    // one drop.
    _dropTimer.restart(seconds, [this] { dropGems(); });
}

void Board::scheduleCheck(double seconds) {
    _checkTimer.restart(seconds, [this] { checkForPops(); });
}

void Board::dropGems() {
    if (_disposed) {
        return;
    }
    hideHint();
    _dropTimer.stop();
    // Collectables slide first and alone. When one has moved, the timer set there calls this
    // method again after the slide, and the ordinary drop and refill happen then.
    if (slideOutCollectables()) {
        return;
    }
    if (dropAll()) {
        _moving = true;
    } else {
        // With nothing falling, no landing may come to ask for a check, so one is set for after
        // the last column's refill: with 9 columns that is 70 + 35 * 8 = 350 ms, plus the check
        // delay.
        const double wait =
            FIRST_FILL_MS + FILL_STAGGER_MS * (columns() - 1) + CHECK_FOR_POPS_DELAY * MILLISECONDS;
        scheduleCheck(wait / MILLISECONDS);
    }
    for (int column = 0; column < columns(); ++column) {
        // Counted before the timer runs, so the board cannot pass as stable between the drop and
        // its last refill. Column 2, for example, fills after 140 ms.
        ++_fillPending;
        after((FIRST_FILL_MS + FILL_STAGGER_MS * column) / MILLISECONDS,
              [this, column] { fillGems(column); });
    }
}

bool Board::slideOutCollectables() {
    int most = 0;
    for (int row = rows() - 1; row >= 0; --row) {
        for (int column = 0; column < columns(); ++column) {
            Gem* gem = at(_allGemsMatrix, row, column);
            if (dynamic_cast<Collectable*>(gem) == nullptr || gem->isBlocking() ||
                row == rows() - 1) {
                continue;
            }
            const Gem* below = at(_allGemsMatrix, row + 1, column);
            // A collectable slides when the cell beneath is a hole or holds a blocking piece; over
            // any other piece it waits for the ordinary drop.
            if (!existsAt(row + 1, column) || (below != nullptr && below->isBlocking())) {
                most = std::max(most, dropGem(*gem, 0, true));
            }
        }
    }
    if (most == 0) {
        return false;
    }
    _moving = true;
    // The wait covers the longest slide in rows plus one more row's time, so the next drop starts
    // after the sliding pieces should have landed.
    scheduleDrop((most + 1) * Gem::GEM_MOVE_TIME);
    return true;
}

bool Board::dropAll() {
    bool descended = false;
    // Rows go from the bottom up so that a lower piece frees its cell before the one above looks
    // for room. With row 4 empty, the piece in row 3 moves to 4 and then the one in row 2 moves to
    // 3.
    for (int row = rows() - 1; row >= 0; --row) {
        for (int column = 0; column < columns(); ++column) {
            Gem* gem = at(_allGemsMatrix, row, column);
            if (gem != nullptr && existsAt(row, column) && !gem->isBlocking()) {
                // The drop stands first in the condition so that it runs even after an earlier
                // piece has descended.
                descended = dropGem(*gem, 0, false) > 0 || descended;
            }
        }
    }
    return descended;
}

// Walks the piece down cell by cell, straight if it can, else down-left, else down-right, and
// claims the cell where it stops. The piece receives its way as destinations to move through. The
// result is the number of rows descended, counted from its true start row: a refill piece from row
// -2 that stops in row 3 gives 5.
int Board::dropGem(Gem& gem, double delay, bool slideOut) {
    const engine::Ref<Gem> held(&gem);
    const int startRow = gem.row();
    const int column0 = gem.column();
    if (startRow >= 0) {
        place(_allGemsMatrix, startRow, column0, nullptr);
        place(_settledGemsMatrix, startRow, column0, nullptr);
    }
    // A refill piece made higher up begins its walk just above the column's entry cell, since
    // there are no cells to step through before it.
    int row = std::max(startRow, getEntryRow(column0) - 1);
    int column = column0;
    Step recorded = Step::None;
    while (true) {
        Step step = Step::None;
        int nextColumn = column;
        if (freeTile(row + 1, column, false, slideOut)) {
            step = Step::Straight;
        } else if (freeTile(row + 1, column - 1, true, slideOut)) {
            step = Step::DownLeft;
            nextColumn = column - 1;
        } else if (freeTile(row + 1, column + 1, true, slideOut)) {
            step = Step::DownRight;
            nextColumn = column + 1;
        } else {
            break;
        }
        // A destination is added where the direction changes, not for each cell. A piece from row
        // 2, column 4 that falls to row 4 and then steps left gets (2, 4) and (4, 4) here, and (5,
        // 3) after the loop. If the piece declines a destination, the next step tries again.
        if (step != recorded && gem.addDestination(row, column, delay)) {
            recorded = step;
        }
        row += 1;
        column = nextColumn;
    }
    gem.addDestination(row, column, delay);
    place(_allGemsMatrix, row, column, &gem);
    // A piece that stays where it is rests there, unless it is still on its way in: it rests
    // when its own movement ends.
    if (row == startRow && !gem.isMoving()) {
        place(_settledGemsMatrix, row, column, &gem);
    }
    return row - startRow;
}

bool Board::nextInLine(int row, int column) const {
    return existsAt(row, column);
}

bool Board::freeTile(int row, int column, bool diagonal, bool slideOut) const {
    if (!nextInLine(row, column) || at(_allGemsMatrix, row, column) != nullptr) {
        return false;
    }
    // A diagonal step gives way to pieces that would reach the cell from straight above; a
    // collectable sliding out does not wait for them.
    return !diagonal || slideOut || nothingFallsInto(row, column);
}

// Looks up the column from the cell: a hole or a blocking piece cuts it off from above, so it can
// only be filled from the side. A movable piece, or an open way to row 0 where refills enter,
// means that something will fall in.
bool Board::nothingFallsInto(int row, int column) const {
    for (int above = row - 1; above >= 0; --above) {
        if (!existsAt(above, column)) {
            return true;
        }
        if (const Gem* gem = at(_allGemsMatrix, above, column)) {
            return gem->isBlocking();
        }
        if (above == 0) {
            return false;
        }
    }
    return true;
}

int Board::getEntryRow(int column) const {
    for (int row = 0; row < rows(); ++row) {
        if (existsAt(row, column)) {
            return row;
        }
    }
    return -1;
}

void Board::fillGems(int column) {
    if (_disposed) {
        return;
    }
    // A column without cells gives -1 and gets no pieces, but it still counts down the pending
    // refills below.
    const int entry = getEntryRow(column);
    int k = 0;
    while (entry != -1 && at(_allGemsMatrix, entry, column) == nullptr) {
        ++k;
        engine::Ref<Gem> gem = makeRefillPiece(entry - k, column);
        // Each piece starts one row higher and k delays later than the drop's start, so the pieces
        // enter in a file. One that cannot descend is withdrawn from the grids and disposed of,
        // and the loop ends there.
        if (dropGem(*gem, k * FILL_DELAY, false) == 0) {
            forgetActive(gem.get());
            place(_allGemsMatrix, gem->row(), gem->column(), nullptr);
            place(_settledGemsMatrix, gem->row(), gem->column(), nullptr);
            gem->dispose();
            break;
        }
        _moving = true;
    }
    --_fillPending;
    // The pieces of the drop may all have landed before the last refill ran; the board then
    // looks at itself again, so that its rest is never missed.
    if (_fillPending == 0 && !_checkTimer.isRunning()) {
        scheduleCheck(CHECK_FOR_POPS_DELAY);
    }
}

// The special kinds are tried in a fixed order and the first success wins, so a later rate applies
// to what the earlier ones left: with bombs and muffins both at 10 percent and no collectable due,
// about 9 percent of pieces are muffins. Once the ending has begun, only plain coloured pieces
// come in.
engine::Ref<Gem> Board::makeRefillPiece(int row, int column) {
    using engine::make;
    const int color = drawColor();
    if (!_endingInitiated) {
        const LevelVO& level = _levelVO;
        if (level.mode == "collect" && !_collectablesPool.empty() &&
            countCollectables() < level.collectablesMax && chance(level.collectablesRate)) {
            return make<Collectable>(this, row, column, takeCollectable());
        }
        if (chance(level.bombRate)) {
            engine::Ref<Gem> bomb = make<MovesBomb>(color, level.bombMoves, this, row, column);
            _movesBombs.push_back(bomb);
            return bomb;
        }
        if (chance(level.muffinRate)) {
            hasMuffin = true;
            return make<Muffin>(this, row, column, Muffin::MUFFIN_TYPE);
        }
        if (chance(level.blockersRate)) {
            hasBlockers = true;
            return make<Blocker>(this, row, column, Blocker::DOUBLE_BLOCKER_TYPE);
        }
        if (static_cast<int>(_stoneMakers.size()) < level.stoneMakerMax &&
            chance(level.stoneMakerRate)) {
            auto maker = make<StoneMaker>(color, this, row, column);
            maker->setMatchesLeft(level.stoneMakerMoves);
            maker->setIgnoreNextTurn(true);
            _stoneMakers.push_back(maker);
            hasStones = true;
            return maker;
        }
    }
    return make<Gem>(color, this, row, column);
}

void Board::checkForPops() {
    if (_disposed) {
        return;
    }
    _checkTimer.stop();
    // Collectables leave before the board is judged, so that the test for rest sees their emptied
    // cells.
    letCollectablesOut();
    if (checkBoardStable()) {
        dispatch(BoardEvent::STABLE_BOARD);
    } else {
        checkAtRest();
    }
}

// Handles the rests that checkBoardStable passes over: that test needs the board moving or a
// helper used, and this one needs neither.
void Board::checkAtRest() {
    // A late change (a shot, a stone, a boss's death) may leave the board at rest with input
    // open and with its goal met or no move left; it is judged as any rest is.
    if (_moving || _helperUsed || _locked || _paused || _endingInitiated || _turnEnded ||
        !_playing || _dropTimer.isRunning() || _fillPending > 0 || _pendingSteps > 0 ||
        !BoardUtils::compareGemsMatrix(_settledGemsMatrix)) {
        return;
    }
    offerDetonator();
    if (!checkGameEnding()) {
        checkReshuffle();
        // After a pause (the out-of-moves alert's, say) the hint waits for the player again.
        if (BoardModels::levelInPlay(*this)) {
            startHint();
        }
    }
}

bool Board::letCollectablesOut() {
    bool left = false;
    const int width = rows() == 0 ? 0 : static_cast<int>(_levelData.back().size());
    for (int column = 0; column < width; ++column) {
        // The way out is the lowest cell that exists in the column, not always the bottom row: in
        // 9 rows with the last two cells missing it is row 6.
        int lowest = -1;
        for (int row = rows() - 1; row >= 0 && lowest < 0; --row) {
            lowest = existsAt(row, column) ? row : -1;
        }
        auto* collectable = dynamic_cast<Collectable*>(at(_settledGemsMatrix, lowest, column));
        if (collectable == nullptr) {
            continue;
        }
        left = true;
        if (Context::hasInstance()) {
            Context::dispatcher()->dispatch(
                ScoreEvent::REMOVE_COLLECTABLE,
                {.pos = collectable->pos(), .collectable = collectable->sort()});
        }
        collectable->remove();
        place(_settledGemsMatrix, lowest, column, nullptr);
    }
    return left;
}

bool Board::checkBoardStable() const {
    return BoardUtils::compareGemsMatrix(_settledGemsMatrix) && !_dropTimer.isRunning() &&
           _fillPending == 0 && _pendingSteps == 0 && (_moving || _helperUsed);
}

// Counts claimed cells, so collectables still falling count too and a refill under way keeps to
// the level's maximum. A sort of -1 counts every sort.
int Board::countCollectables(int sort) const {
    int count = 0;
    for (const auto& row : _allGemsMatrix) {
        for (const engine::Ref<Gem>& gem : row) {
            const auto* collectable = dynamic_cast<const Collectable*>(gem.get());
            if (collectable != nullptr && (sort == -1 || collectable->sort() == sort)) {
                ++count;
            }
        }
    }
    return count;
}

void Board::highlightCollectables() {
    for (const auto& row : _settledGemsMatrix) {
        for (const engine::Ref<Gem>& gem : row) {
            if (dynamic_cast<const Collectable*>(gem.get()) != nullptr) {
                gem->highlight();
            }
        }
    }
}

} // namespace fendle
