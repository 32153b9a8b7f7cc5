#include <gtest/gtest.h>

#include "Level.h"
#include "fendle/view/game/BoardUtils.h"
#include "playtest/Bot.h"

namespace fendle {
namespace {

TEST(Gravity, PiecesAboveFallStraightAndTheColumnRefills) {
    // Pieces are followed by identity: the board without a chain is recoloured into one.
    Level level("1 2, 3 4, 5 6");
    const engine::Ref<Gem> top = level.gemAt(0, 0);
    const engine::Ref<Gem> middle = level.gemAt(1, 0);
    const engine::Ref<Gem> beside = level.gemAt(2, 1);
    level.removeAt({{2, 0}});
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(level.gemAt(2, 0), middle.get());
    EXPECT_EQ(level.gemAt(1, 0), top.get());
    EXPECT_NE(level.gemAt(0, 0), nullptr);
    EXPECT_NE(level.gemAt(0, 0), top.get());
    EXPECT_EQ(level.gemAt(2, 1), beside.get());
}

TEST(Gravity, ATopRowRemovalFallsNowhereAndRestsAfterTheRefillLands) {
    Level level("1 2 3 4 5 6 1, 2 3 4 5 6 1 2");
    level.removeAt({{0, 0}});
    ASSERT_TRUE(level.settle());
    // Pop at 300, drop at 600, column 0 refills at 670; its piece starts 30 ms later and takes
    // 120 ms to its cell; the check comes 200 ms after it lands.
    EXPECT_EQ(level.log(), (std::vector<std::string>{"1020 endTurn", "1020 stableBoard"}));
}

TEST(Gravity, APieceOnItsWayInRestsOnlyWhenItHasLanded) {
    Level level("1 2 3 4 5 6 1, 2 3 4 5 6 1 2");
    level.removeAt({{0, 0}});
    // The refill's piece is in the air from 700 to 820 ms; a second drop pass finds it there.
    level.run(0.75);
    const engine::Ref<Gem> falling = Board::at(level.board().allGemsMatrix(), 0, 0);
    ASSERT_TRUE(falling != nullptr && falling->isMoving());
    level.board().dropGems();
    EXPECT_EQ(Board::at(level.board().settledGemsMatrix(), 0, 0), nullptr);
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(level.gemAt(0, 0), falling.get());
    EXPECT_EQ(falling->y(), 0);
}

TEST(Gravity, ACellUnderABlockingPieceFillsFromTheSideDownLeftFirst) {
    // The piece of 4 slides down-right under the stone; 5 stays, since 4 took the cell first.
    Level level("1 2 3, 4 s 5, 6 O 1");
    const engine::Ref<Gem> four = level.gemAt(1, 0);
    const engine::Ref<Gem> one = level.gemAt(0, 0);
    const engine::Ref<Gem> five = level.gemAt(1, 2);
    level.removeAt({{0, 1}});
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(level.gemAt(2, 1), four.get());
    EXPECT_EQ(level.gemAt(1, 0), one.get());
    EXPECT_EQ(level.gemAt(1, 2), five.get());
    EXPECT_EQ(level.typeAt(1, 1), "stone1");
}

TEST(Gravity, NoDiagonalSlideIntoACellThatItsOwnColumnWillFill) {
    Level level("1 2, 3 O, 4 5");
    const engine::Ref<Gem> three = level.gemAt(1, 0);
    const engine::Ref<Gem> two = level.gemAt(0, 1);
    level.removeAt({{2, 1}});
    ASSERT_TRUE(level.settle());
    // Column 1 has only empty cells up to its top, so the refill fills it, not the 3 beside.
    EXPECT_EQ(level.gemAt(1, 0), three.get());
    EXPECT_EQ(level.gemAt(2, 1), two.get());
    EXPECT_NE(level.gemAt(1, 1), nullptr);
}

TEST(Gravity, ACellUnderAHoleFillsFromTheSide) {
    Level level("- 1, 2 3, 4 5");
    const engine::Ref<Gem> two = level.gemAt(1, 0);
    const engine::Ref<Gem> one = level.gemAt(0, 1);
    const engine::Ref<Gem> three = level.gemAt(1, 1);
    level.removeAt({{2, 0}});
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(level.gemAt(2, 0), two.get());
    EXPECT_EQ(level.gemAt(1, 0), one.get());
    EXPECT_EQ(level.gemAt(1, 1), three.get());
    EXPECT_NE(level.gemAt(0, 1), nullptr);
}

TEST(Gravity, AColumnBelowAHoleRefillsThroughItsFirstCell) {
    Level level("- -, 1 2");
    const engine::Ref<Gem> two = level.gemAt(1, 1);
    level.removeAt({{1, 0}});
    ASSERT_TRUE(level.settle());
    EXPECT_NE(level.gemAt(1, 0), nullptr);
    EXPECT_EQ(level.gemAt(1, 1), two.get());
    EXPECT_EQ(level.text().substr(0, 4), "- -,");
}

TEST(Gravity, RefillsArePlainWhileTheEndingRuns) {
    LevelVO rates;
    rates.bombRate = 100;
    rates.bombMoves = 5;
    {
        Level level("1 2 3", rates);
        level.removeAt({{0, 0}, {0, 1}});
        ASSERT_TRUE(level.settle());
        EXPECT_EQ(level.typeAt(0, 0), "movesBomb");
        EXPECT_EQ(level.board().movesBombs().size(), 2U);
    }
    Level ending("1 2 3", rates);
    ending.board().setEndingInitiated(true);
    ending.removeAt({{0, 0}});
    ending.run(2);
    EXPECT_EQ(ending.typeAt(0, 0), "gem");
}

TEST(Gravity, ARefilledStoneMakerSkipsItsFirstCountdown) {
    LevelVO rates;
    rates.stoneMakerRate = 100;
    rates.stoneMakerMax = 1;
    rates.stoneMakerMoves = 4;
    Level level("1 2", rates);
    level.removeAt({{0, 0}, {0, 1}});
    ASSERT_TRUE(level.settle());
    ASSERT_EQ(level.board().stoneMakers().size(), 1U);
    // The move's own end of turn passed it over; the next one counts it down.
    Gem& maker = *level.board().stoneMakers().front();
    EXPECT_EQ(maker.matchesLeft(), 4);
    maker.setMatchesLeft(3);
    EXPECT_EQ(maker.matchesLeft(), 3);
}

TEST(Gravity, APieceTakenInMidFallStopsAndEvictsNothing) {
    Level level("1, 2, 3");
    level.removeAt({{2, 0}});
    level.run(0.65);
    Board& board = level.board();
    engine::Ref<Gem> falling = Board::at(board.allGemsMatrix(), 2, 0);
    ASSERT_NE(falling, nullptr);
    ASSERT_TRUE(falling->isMoving());
    // Something else takes the cell the piece is falling to, as a ghost that eats it does.
    auto eater = engine::make<Gem>(4, &board, 2, 0);
    Board::place(board.allGemsMatrix(), 2, 0, eater);
    Board::place(board.settledGemsMatrix(), 2, 0, eater);
    falling->remove(true);
    EXPECT_FALSE(falling->isMoving());
    level.run(1);
    EXPECT_FALSE(eater->isDisposed());
    EXPECT_EQ(level.gemAt(2, 0), eater.get());
}

TEST(Gravity, AGhostThatEatsAFallingPieceStaysAndTheBoardComesToRest) {
    // The stone leaves the ghost one neighbour: the piece falling into the cell beside it.
    Level level("1 2, s 4, T 5");
    const engine::Ref<Gem> ghost = level.gemAt(2, 0);
    level.removeAt({{2, 1}});
    level.run(0.65);
    Board& board = level.board();
    const engine::Ref<Gem> falling = Board::at(board.allGemsMatrix(), 2, 1);
    ASSERT_TRUE(falling != nullptr && falling->isMoving());
    RemovalList exclude;
    BoardUtils::runGhosts(exclude);
    EXPECT_TRUE(falling->removed());
    ASSERT_TRUE(level.settle());
    EXPECT_FALSE(ghost->isDisposed());
    EXPECT_EQ(level.gemAt(2, 0), ghost.get());
    EXPECT_EQ(playtest::checkBoard(board), "");
}

TEST(Gravity, TheBoardIsStableOnlyWhenAMoveIsOpenAndNothingIsPending) {
    Level level("1 1, 1 4");
    Board& board = level.board();
    EXPECT_TRUE(BoardUtils::compareGemsMatrix(board.settledGemsMatrix()));
    EXPECT_FALSE(board.checkBoardStable());
    board.setHelperUsed(true);
    EXPECT_TRUE(board.checkBoardStable());
    board.scheduleDrop(1);
    EXPECT_FALSE(board.checkBoardStable());
}

} // namespace
} // namespace fendle

namespace fendle {
namespace {

TEST(Collectables, LeaveFromTheLowestCellAndTheTurnIsJudgedOnceAtRest) {
    LevelVO collect;
    collect.mode = "collect";
    collect.collect = {1};
    collect.collectablesMax = 1;
    Level level("1 2, & 3, 4 5", collect);
    ASSERT_EQ(level.typeAt(1, 0), "collectable1");
    level.removeAt({{2, 0}});
    ASSERT_TRUE(level.settle());
    // It leaves at the check 200 ms after the last piece of that drop lands; what falls after it
    // rests before the turn is judged, once.
    std::vector<std::string> heard;
    for (const std::string& line : level.log()) {
        if (line.find("stableBoard") == std::string::npos) {
            heard.push_back(line);
        }
    }
    ASSERT_EQ(heard.size(), 2U);
    EXPECT_EQ(heard[0], "1020 removeCollectable");
    EXPECT_EQ(heard[1].substr(heard[1].find(' ')), " endTurn");
    EXPECT_GT(std::stoi(heard[1]), 1020 + 300 + 300);
    EXPECT_EQ(level.board().countCollectables(), 0);
    EXPECT_TRUE(level.board().collectablesPool().empty());
}

TEST(Collectables, NoneEntersWhileTheMostAreOnTheBoard) {
    LevelVO collect;
    collect.mode = "collect";
    collect.collect = {3};
    collect.collectablesMax = 1;
    collect.collectablesRate = 100;
    Level level("1 2 3, 4 5 6, - 1 -", collect);
    level.removeAt({{0, 0}, {0, 2}});
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(level.board().countCollectables(), 1);
    EXPECT_EQ(level.board().collectablesPool().size(), 2U);
}

} // namespace
} // namespace fendle
