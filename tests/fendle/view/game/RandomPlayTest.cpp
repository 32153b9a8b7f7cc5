/*
 * Plays seeded random boards and checks after each settled move that the board's records agree
 * with one another. Each seed gives a layout and a level; a search then finds a playable chain,
 * the level plays it until it rests, and the checker compares the cell matrix, the positions and
 * the lists of special pieces. The layout and the moves so far are gathered in a trace that goes
 * into the failure messages, so a failing game can be replayed by hand.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "Level.h"
#include "fendle/view/game/BoardUtils.h"
#include "fendle/view/game/gems/Boss.h"

namespace fendle {
namespace {

using Cell = Level::Cell;

/// A random layout that mixes every kind of piece: mostly plain pieces, some holes and a boss.
std::string randomLayout(std::mt19937& chance) {
    static const std::vector<std::string> TOKENS{
        "1", "2",  "3",  "4",   "5",    "6", "1",    "2",    "3",  "4",    "5",
        "6", "1_", "2|", "3\\", "4/",   "W", "#1:2", "@2:1", "*3", "*s",   "s",
        "S", "$",  "=",  "F",   "E",    "G", "c",    "C",    "B2", "U",    "N",
        "R", "M3", "D4", "T",   "P5:2", "&", "O",    "-",    "*=", "#|4:3"};
    std::uniform_int_distribution<int> rowsOf(5, 9);
    std::uniform_int_distribution<int> columnsOf(5, 7);
    std::uniform_int_distribution<std::size_t> tokenOf(0, TOKENS.size() - 1);
    std::uniform_int_distribution<int> plain(1, 4);
    const int rows = rowsOf(chance);
    const int columns = columnsOf(chance);
    std::vector<std::vector<std::string>> cells(rows, std::vector<std::string>(columns));
    for (auto& row : cells) {
        for (std::string& cell : row) {
            // Plain pieces of few colours, so that chains exist.
            cell =
                tokenOf(chance) % 3 == 0 ? TOKENS[tokenOf(chance)] : std::to_string(plain(chance));
        }
    }
    // The boss covers two rows and two columns, so its corner stops one short of the last: with 5
    // rows it may be in rows 0 to 3.
    std::uniform_int_distribution<int> bossRow(0, rows - 2);
    std::uniform_int_distribution<int> bossColumn(0, columns - 2);
    // One layout in four gets a boss.
    if (plain(chance) == 1) {
        const int r = bossRow(chance);
        const int c = bossColumn(chance);
        cells[r][c] = "A";
        // The other three cells of the square must be on the board, so whatever was drawn there,
        // holes included, is overwritten.
        cells[r][c + 1] = cells[r + 1][c] = cells[r + 1][c + 1] = "O";
    }
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            text += (c > 0 ? " " : "") + cells[r][c];
        }
        // No comma after the last row, since it would be read as an extra empty row and the layout
        // refused.
        text += r + 1 < rows ? "," : "";
    }
    return text;
}

/// The longest chain from the first piece that starts one, found depth first.
std::vector<Cell> findChain(Level& level) {
    Board& board = level.board();
    std::vector<Cell> best;
    std::vector<Cell> path;
    // Extends the current path by one neighbour at a time. It is a std::function captured by
    // reference so that it can call itself.
    std::function<void(Gem*)> extend = [&](Gem* last) {
        if (path.size() > best.size()) {
            best = path;
        }
        // Six cells are enough. Returning here lets the whole recursion unwind, as the search
        // could otherwise grow steeply on boards of few colours.
        if (best.size() >= 6) {
            return;
        }
        // Looks at all eight neighbours. The offset 0, 0 is the last piece itself, which is
        // already in the path and so counts as used.
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                Gem* next = level.gemAt(last->row() + dr, last->column() + dc);
                const bool used = std::any_of(path.begin(), path.end(), [&](Cell cell) {
                    return cell.row == last->row() + dr && cell.column == last->column() + dc;
                });
                // The used test compares cells, while the path stores a piece's own position.
                // These agree for pieces of one cell, but a boss fills four, so it is left out
                // here.
                if (next != nullptr && !used && last->isMatched(next) &&
                    next->type() != Boss::BOSS_TYPE) {
                    path.push_back({next->row(), next->column()});
                    extend(next);
                    // Undoes the step so that the next neighbour starts from the same path; the
                    // best chain was copied before.
                    path.pop_back();
                }
            }
        }
    };
    // Both loops stop as soon as a start yields three cells, so later starts are not tried even if
    // they would give a longer chain.
    for (int r = 0; r < board.rows() && best.size() < 3; ++r) {
        for (int c = 0; c < board.columns() && best.size() < 3; ++c) {
            Gem* gem = level.gemAt(r, c);
            // Some pieces may not begin a chain, even though the matching above might accept them
            // as neighbours.
            if (gem != nullptr && gem->isMovable() && gem->type() != "collectable1" &&
                gem->type().find("blocker") == std::string::npos) {
                path = {{r, c}};
                extend(gem);
            }
        }
    }
    // An empty result tells the caller that there is no move left.
    return best.size() >= 3 ? best : std::vector<Cell>{};
}

bool inList(const GemList& list, const Gem* gem) {
    return std::find(list.begin(), list.end(), gem) != list.end();
}

/// What must hold whenever the board rests.
void expectConsistent(Level& level, const std::string& trace) {
    Board& board = level.board();
    ASSERT_TRUE(BoardUtils::compareGemsMatrix(board.settledGemsMatrix())) << trace;
    for (const engine::Ref<Gem>& left : board.removingGems()) {
        ADD_FAILURE() << trace << ": " << left->type() << " at " << left->row() << ","
                      << left->column() << " still awaits its pop, removed " << left->removed();
    }
    EXPECT_EQ(board.pendingSteps(), 0) << trace;
    // Counts the cells in which each piece is found: four for a boss, one for anything else. A
    // piece left behind in its old cell would show up as two.
    std::map<const Gem*, int> cells;
    for (int r = 0; r < board.rows(); ++r) {
        for (int c = 0; c < board.columns(); ++c) {
            Gem* gem = level.gemAt(r, c);
            if (gem == nullptr) {
                continue;
            }
            ++cells[gem];
            ASSERT_FALSE(gem->removed()) << trace << " at " << r << "," << c;
            const bool boss = gem->type() == Boss::BOSS_TYPE;
            // A boss with its corner at 2,3 is accepted in rows 2 to 3 and columns 3 to 4. Other
            // pieces must record exactly the cell they are found in.
            const bool here = boss ? r - gem->row() <= 1 && c - gem->column() <= 1 &&
                                         r >= gem->row() && c >= gem->column()
                                   : gem->row() == r && gem->column() == c;
            EXPECT_TRUE(here) << trace << " at " << r << "," << c;
            EXPECT_TRUE(board.existsAt(r, c) || boss) << trace;
        }
    }
    // Pairs each list the board keeps with the condition for belonging to it. A new list of
    // special pieces needs its own entry here to be checked.
    const std::vector<std::pair<const GemList*, std::function<bool(const Gem&)>>> lists{
        {&board.carousels(), [](const Gem& g) { return g.type() == "carusel"; }},
        {&board.burners(), [](const Gem& g) { return g.type() == "burner"; }},
        {&board.bombers(), [](const Gem& g) { return g.type() == "bomber"; }},
        {&board.muffinGens(), [](const Gem& g) { return g.type() == "muffinsGen"; }},
        {&board.gingerbreads(), [](const Gem& g) { return g.type() == "gingerman"; }},
        {&board.ghosts(), [](const Gem& g) { return g.type() == "monster"; }},
        {&board.magicians(), [](const Gem& g) { return g.type() == "magician"; }},
        {&board.movesBombs(), [](const Gem& g) { return g.type() == "movesBomb"; }},
        {&board.stoneMakers(), [](const Gem& g) { return g.type() == "pancakeMaker"; }},
        {&board.floatingGems(), [](const Gem& g) { return g.floating() && g.isCaptured(); }},
    };
    for (const auto& entry : lists) {
        const GemList& list = *entry.first;
        const std::function<bool(const Gem&)>& kind = entry.second;
        std::size_t standing = 0;
        for (const auto& [gem, count] : cells) {
            // Works in both directions: a piece of the kind must be listed, and a listed piece
            // must be of the kind.
            EXPECT_EQ(kind(*gem), inList(list, gem)) << trace << " " << gem->type();
            EXPECT_EQ(count, gem->type() == Boss::BOSS_TYPE ? 4 : 1) << trace;
            standing += kind(*gem) ? 1 : 0;
        }
        // Comparing sizes catches what the lookup cannot, such as a piece listed twice or an entry
        // for a piece no longer on the board.
        EXPECT_EQ(list.size(), standing) << trace;
    }
}

TEST(RandomPlay, EveryMoveOfRandomLayoutsComesToAConsistentRest) {
    constexpr int PLAYS = 60;
    constexpr int MOVES = 6;
    int played = 0;
    for (int seed = 1; seed <= PLAYS; ++seed) {
        std::mt19937 chance(static_cast<unsigned>(seed));
        LevelVO data;
        // The same four colours as the plain pieces of the layout, so that refills keep matching
        // them.
        data.colors = {1, 2, 3, 4};
        data.bossHits = 6;
        data.bombMoves = 5;
        data.bombRate = 3;
        data.muffinRate = 3;
        data.blockersRate = 3;
        data.stoneMakerRate = 3;
        data.stoneMakerMax = 1;
        data.stoneMakerMoves = 4;
        const std::string layout = randomLayout(chance);
        Level level(layout, data, static_cast<std::uint64_t>(seed));
        // The layout is spelled out beside the seed because the standard distributions may draw
        // differently in another library.
        std::string trace = "seed " + std::to_string(seed) + " layout " + layout;
        expectConsistent(level, trace);
        for (int move = 0; move < MOVES; ++move) {
            const std::vector<Cell> chain = findChain(level);
            // An alert of the end of the turn holds the game until the player answers it.
            if (chain.empty() || level.board().paused()) {
                break;
            }
            trace += " |";
            for (const Cell& cell : chain) {
                trace += " " + std::to_string(cell.row) + "," + std::to_string(cell.column);
            }
            const bool rested = level.playAndSettle(chain, 30);
            Board& b = level.board();
            // If the board does not come to rest, the message lists the flags and counters that
            // show what it is still waiting for.
            ASSERT_TRUE(rested) << trace << " moving " << b.moving() << " locked " << b.locked()
                                << " paused " << b.paused() << " helper " << b.helperUsed()
                                << " drop " << b.isDropPending() << " fills " << b.fillPending()
                                << " steps " << b.pendingSteps() << " agree "
                                << BoardUtils::compareGemsMatrix(b.settledGemsMatrix()) << " turn "
                                << b.turnEnded() << " text " << level.text();
            ++played;
            expectConsistent(level, trace);
            // Stops at the first broken move, since later ones would only repeat the damage.
            if (testing::Test::HasFailure()) {
                return;
            }
        }
    }
    // Most layouts give a few moves before no chain is left.
    EXPECT_GT(played, PLAYS * 3);
}

} // namespace
} // namespace fendle
