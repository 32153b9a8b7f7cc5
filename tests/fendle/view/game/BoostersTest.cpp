/*
 * Plays the boosters, the idle hint and the rescue of a stuck board on small written layouts. A
 * test arms a booster through the board's mode, presses cells, and moves time forward in steps
 * that stop just before and just after a deadline. It then reads the pieces and the level's log,
 * where a helperUsed line tells that a booster was spent. Most boosters should leave the board at
 * rest and back in its normal mode. The hint and rescue tests call the board's search directly or
 * wait for its timer.
 */
#include <functional>

#include <gtest/gtest.h>

#include "Level.h"
#include "engine/data/Json.h"
#include "fendle/view/game/gems/Boss.h"

namespace fendle {
namespace {

/// The lines of the log that end with the text, as "time text".
std::vector<std::string> heard(const std::vector<std::string>& log, std::string_view text) {
    std::vector<std::string> kept;
    for (const std::string& line : log) {
        // The size test makes sure that a character exists before the match, and that character
        // must be a space. So "combo" finds "280 combo" but would pass over a longer word that
        // merely ends in combo.
        if (line.size() > text.size() && line.ends_with(text) &&
            line[line.size() - text.size() - 1] == ' ') {
            kept.push_back(line);
        }
    }
    return kept;
}

TEST(Boosters, TheSwapExchangesTwoPiecesAnywhereAndStaysArmedWhenOneCannotMove) {
    Level level("1 2 3, 4 5 6, 1 1 1");
    Board& board = level.board();
    // The references keep both pieces alive through the swap, so their addresses can be compared
    // afterwards.
    const engine::Ref<Gem> left = level.gemAt(0, 0);
    const engine::Ref<Gem> right = level.gemAt(0, 2);
    board.setMode(Board::SWITCH_MODE);
    const auto tap = [&level](Level::Cell cell) {
        level.press(cell);
        level.release(cell);
    };
    tap({0, 0});
    EXPECT_EQ(board.selectedGem(), left.get());
    // The second pick is moving: nothing is exchanged and nothing is spent.
    right->updatePosition(1, 2);
    ASSERT_TRUE(right->isMoving());
    tap({0, 2});
    EXPECT_EQ(board.mode(), Board::SWITCH_MODE);
    EXPECT_TRUE(heard(level.log(), "helperUsed switch").empty());
    level.run(1);
    tap({0, 2});
    EXPECT_EQ(board.mode(), Board::NORMAL_MODE);
    EXPECT_EQ(heard(level.log(), "helperUsed switch").size(), 1U);
    // Two cells apart, at 0.12 s a cell.
    level.run(0.2);
    // The trip takes 0.24 s. At 0.2 s the cell still reads as empty because its new piece is on
    // the way, and at 0.3 s both have arrived.
    EXPECT_EQ(level.gemAt(0, 2), nullptr);
    level.run(0.1);
    EXPECT_EQ(level.gemAt(0, 2), left.get());
    EXPECT_EQ(level.gemAt(0, 0), right.get());
    ASSERT_TRUE(level.settle());
    EXPECT_TRUE(heard(level.log(), "endTurn").empty()) << "a booster is not a move";
}

TEST(Boosters, ABoosterArmedOverTheSwapPutsItsPickDown) {
    Level level("1 2 3, 4 5 6, 1 1 1");
    Board& board = level.board();
    const engine::Ref<Gem> first = level.gemAt(0, 0);
    const auto tap = [&level](Level::Cell cell) {
        level.press(cell);
        level.release(cell);
    };
    board.setMode(Board::SWITCH_MODE);
    tap({0, 0});
    // Leaving the swap has to clear both the piece's selected look and the board's pointer to it.
    // A leftover pick would make the next single tap count as the second one.
    board.setMode(Board::SMASH_MODE);
    EXPECT_FALSE(first->selected());
    EXPECT_EQ(board.selectedGem(), nullptr);
    // Armed again later, the swap starts from a new pick: one tap exchanges nothing.
    board.setMode(Board::SWITCH_MODE);
    tap({1, 1});
    EXPECT_EQ(board.mode(), Board::SWITCH_MODE);
    EXPECT_EQ(level.gemAt(0, 0), first.get());
    EXPECT_TRUE(level.gemAt(1, 1)->selected());
    EXPECT_TRUE(heard(level.log(), "helperUsed switch").empty());
}

TEST(Boosters, TheHammerKnocksAPieceOffOrRefusesWhatItCannotBreak) {
    // The collect mode with a list of one gives the "&" cell its collectable, the piece that the
    // hammer must refuse.
    LevelVO collect;
    collect.mode = "collect";
    collect.collect = {1};
    Level level("& 1 2, 3 4 5, 6 6 6", collect);
    Board& board = level.board();
    // Holding a reference lets removed() be read after the board has let go of the piece.
    const engine::Ref<Gem> target = level.gemAt(1, 1);
    board.setMode(Board::SMASH_MODE);
    level.press({0, 0});
    EXPECT_TRUE(board.helperUsed() == false && !board.moving()) << "a collectable is refused";
    // A refusal costs nothing: the booster stays armed, and the next press can use it.
    EXPECT_EQ(board.mode(), Board::SMASH_MODE);
    level.press({1, 1});
    EXPECT_TRUE(board.moving());
    // 1.3 s of the hammer, then 1.5 s of flight before the piece is taken.
    level.run(2.7);
    EXPECT_FALSE(target->removed());
    level.run(0.2);
    EXPECT_TRUE(target->removed());
    EXPECT_EQ(heard(level.log(), "destroyGem").size(), 1U);
    EXPECT_EQ(heard(level.log(), "helperUsed smash").size(), 1U);
    EXPECT_EQ(board.mode(), Board::NORMAL_MODE);
    // The hammer sets this flag although the layout holds no chocolate.
    EXPECT_TRUE(board.moveDestroyedChocolate);
    ASSERT_TRUE(level.settle());
    // The hole is filled again by the time the board settles.
    EXPECT_NE(level.gemAt(1, 1), nullptr);
}

TEST(Boosters, TheHammerClosesWhenItsPieceWasTakenOrReplacedDuringTheSwing) {
    // Taken by something else, whose fall is over before the hammer strikes; or replaced by a
    // stone: either way nothing is left for the blow, and the booster must still close.
    const std::vector<std::pair<std::string, std::function<void(Level&)>>> meanwhile{
        {"taken", [](Level& level) { level.board().obliterateGem(level.gemAt(1, 1)); }},
        {"replaced", [](Level& level) {
             Gem* piece = level.gemAt(1, 1);
             // Both matrices refer to the piece, so both are cleared once it is disposed of. The
             // cell is then empty when the hammer comes down.
             piece->dispose();
             Board::place(level.board().allGemsMatrix(), 1, 1, nullptr);
             Board::place(level.board().settledGemsMatrix(), 1, 1, nullptr);
         }}};
    for (const auto& [name, change] : meanwhile) {
        Level level("1 2 3, 4 5 6, 2 3 4");
        Board& board = level.board();
        board.setMode(Board::SMASH_MODE);
        level.press({1, 1});
        // 0.1 s lies well inside the 1.3 s swing, so the change happens after the target is chosen
        // and before the blow.
        level.run(0.1);
        change(level);
        // A booster that went on waiting for its lost piece would keep the board from settling, or
        // leave helperUsed set.
        EXPECT_TRUE(level.settle()) << name;
        EXPECT_FALSE(board.helperUsed()) << name;
        EXPECT_EQ(board.mode(), Board::NORMAL_MODE) << name;
    }
}

TEST(Boosters, TheHammerOnABossThatSurvivesOpensTheBoardAtOnce) {
    LevelVO boss;
    boss.bossHits = 10;
    Level level("A O 1, O O 2, 3 3 3", boss);
    Context::registerConfig(*engine::Json::read(R"({"HITS_BOSS_BY_HAMMER": 3})"));
    level.board().setMode(Board::SMASH_MODE);
    level.press({0, 0});
    // Just past the 1.3 s swing. A boss that survives does not fly off, so the board need not wait
    // the further 1.5 s.
    level.run(1.4);
    const auto& hit = dynamic_cast<const Boss&>(*level.gemAt(0, 0));
    // The configured hammer takes 3 of the boss's 10 hits, which leaves 1 - 3/10 = 0.7.
    EXPECT_DOUBLE_EQ(hit.health(), 0.7);
    EXPECT_FALSE(level.board().moving());
    EXPECT_FALSE(level.board().helperUsed());
}

TEST(Boosters, TheWandTakesEveryPieceOfTheColourAndWearsCagesDownByTheirNumber) {
    Level level("3 3 #3:15, 3 1 2, 4 5 6");
    Board& board = level.board();
    const engine::Ref<Gem> caged = level.gemAt(0, 2);
    board.setMode(Board::WAND_MODE);
    level.press({1, 0});
    // The wand strikes between 1.3 s and 1.4 s, and nothing is removed before that.
    level.run(1.3);
    EXPECT_FALSE(level.gemAt(0, 0)->removed());
    level.run(0.1);
    // Three free pieces of colour 3 score. The caged one is hit too but does not count here.
    EXPECT_EQ(heard(level.log(), "scoreUseWand").size(), 3U);
    // The cage loses one for each piece of the colour, itself included: four on the board, so 15 -
    // 4 = 11.
    EXPECT_EQ(caged->matchesLeft(), 11);
    EXPECT_FALSE(caged->removed());
    EXPECT_EQ(heard(level.log(), "helperUsed wand").size(), 1U);
    ASSERT_TRUE(level.settle());
    EXPECT_FALSE(board.helperUsed());
}

TEST(Boosters, TheDetonatorFiresEveryBombAndDoesNothingWithoutOne) {
    Level none("1 2 3, 4 5 6");
    none.board().explodeBombs();
    none.run(2);
    // With no bomb on the board the booster is not reported as used, even long after a blast would
    // have come.
    EXPECT_TRUE(heard(none.log(), "helperUsed detonator").empty());

    Level level("1 2 3, 4 5_ 6, 1 2 3");
    level.board().explodeBombs();
    // The blast falls between 0.9 s and 1.1 s after the call.
    level.run(0.9);
    EXPECT_TRUE(heard(level.log(), "stripedBombVictim").empty());
    level.run(0.2);
    EXPECT_EQ(heard(level.log(), "helperUsed detonator").size(), 1U);
    ASSERT_TRUE(level.settle());
    // The row bomb in the middle of row 1 hits the 4 and the 6 beside it, and the rows above and
    // below are spared.
    EXPECT_EQ(heard(level.log(), "stripedBombVictim").size(), 2U);
}

TEST(Hints, AnIdleBoardShowsAChainOfThreeThatATouchHides) {
    Level level("1 2 3 4, 5 1 6 2, 3 4 1 5");
    Context::registerConfig(*engine::Json::read(R"({"HINT_INTERVAL": 5})"));
    level.board().startHint();
    // Stops just short of the 5 s interval. The next 0.2 s carry the clock past it.
    level.run(4.9);
    EXPECT_EQ(level.gemAt(0, 0)->hinted(), 0);
    level.run(0.2);
    const GemList& hinted = level.board().hintedGems();
    ASSERT_EQ(hinted.size(), 3U);
    for (int place = 0; place < 3; ++place) {
        // hinted() holds the place in the chain counted from 1, and 0 means that the piece is not
        // part of a hint.
        EXPECT_EQ(hinted[place]->hinted(), place + 1);
        EXPECT_EQ(hinted[place]->color(), 1);
    }
    // The pressed 5 is not in the hinted chain, so a touch on another piece is enough to end the
    // hint.
    level.press({1, 0});
    EXPECT_EQ(level.gemAt(0, 0)->hinted(), 0);
    EXPECT_TRUE(level.board().hintedGems().empty());
}

TEST(Hints, AChainReachedOnlyThroughAnEarlierNeighbourIsStillFound) {
    // From the 1 at the top left, its first neighbour leads nowhere and its second links on.
    Level level("1 1 2, 3 4 1, 5 6 2");
    Board& board = level.board();
    EXPECT_TRUE(board.hint());
    // The chain runs (0,0), (0,1), (1,2), its last link a diagonal.
    EXPECT_EQ(board.hintedGems().size(), 3U);
    EXPECT_EQ(level.text(), "1 1 2,3 4 1,5 6 2") << "no rescue recoloured it";
}

TEST(Rescue, ABoardWithoutAChainIsRecolouredIntoOneWithoutMovingAnything) {
    Level level("1 1 2, 3 4 5");
    Board& board = level.board();
    // A pair is completed by one piece of its colour; rainbows and pieces stay where they are.
    EXPECT_TRUE(board.hint());
    int ones = 0;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            ones += level.colorAt(row, column) == 1 ? 1 : 0;
        }
    }
    // The layout had two ones, so a third means that one more piece took their colour.
    EXPECT_EQ(ones, 3);
    EXPECT_FALSE(board.helperUsed());
    EXPECT_EQ(level.typeAt(0, 2), "gem");
}

TEST(Rescue, TooFewColouredPiecesEndThePlay) {
    Level level("1 2 s, s s s");
    Board& board = level.board();
    // Clears what was logged while the level was built, so the count covers this check alone.
    level.clearLog();
    board.checkReshuffle();
    EXPECT_EQ(heard(level.log(), "noPossibleMovesAlert").size(), 1U);
    // Colours enough, but no two of them can be chained: play cannot go on either.
    Level apart("1 s 2, s s s, 3 s s");
    // The three coloured pieces stand at (0,0), (0,2) and (2,0), two cells apart at the least, so
    // no recolouring can link them.
    apart.clearLog();
    apart.board().checkReshuffle();
    EXPECT_EQ(heard(apart.log(), "noPossibleMovesAlert").size(), 1U);
}

} // namespace
} // namespace fendle
