/*
 * Checks how a layout text turns into a board. Level splits the text into rows at commas and cells
 * at spaces, builds the pieces, and can write the board back as text. The tests read the result by
 * type, colour, state and counter, and through the board's matrices and lists of active pieces.
 * The last ones compare matrices, touch the board's area and switch its mode.
 */
#include <gtest/gtest.h>

#include "Level.h"
#include "fendle/view/game/BoardUtils.h"
#include "fendle/view/game/gems/Boss.h"

namespace fendle {
namespace {

// The order of the rules matters because a token can fit several: "=B3" contains a B but becomes a
// blocker, while "B2" becomes a bomb. Tokens that meet no special rule, such as "X", end as plain
// gems.
TEST(BoardLayout, TheFirstRuleThatACellMeetsMakesItsPiece) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"=B3", "blocker2"},
        {"*s", "stone1"},
        {"S", "stone2"},
        {"$", "stone3"},
        {"C", "chocolateGen"},
        {"c", "chocolate"},
        {"F", "muffin1"},
        {"E", "muffin2"},
        {"G", "muffinsGen"},
        {"B2", "movesBomb"},
        {"U", "burner"},
        {"N", "bomber"},
        {"R", "carusel"},
        {"W5", "rainbow"},
        {"M2", "magician"},
        {"D3", "gingerman"},
        {"T", "monster"},
        {"P1:2", "pancakeMaker"},
        {"1_", "rowBomb"},
        {"2|", "columnBomb"},
        {"3\\", "leftDiagonalBomb"},
        {"4/", "rightDiagonalBomb"},
        {"X", "gem"},
        {"&", "gem"},
    };
    for (const auto& [token, type] : cases) {
        Level level(token);
        EXPECT_EQ(level.typeAt(0, 0), type) << token;
    }
}

TEST(BoardLayout, IceAndCagesComeFromTheCell) {
    Level level("*s #2:3 *#4:2 @5:1 O, 6 6 6 1 2");
    EXPECT_TRUE(level.gemAt(0, 0)->isIced());
    EXPECT_TRUE(level.gemAt(0, 1)->isCaptured());
    EXPECT_EQ(level.gemAt(0, 1)->matchesLeft(), 3);
    // Ice wins over a cage written in the same cell.
    EXPECT_TRUE(level.gemAt(0, 2)->isIced());
    EXPECT_FALSE(level.gemAt(0, 2)->isCaptured());
    EXPECT_TRUE(level.gemAt(0, 3)->floating());
    EXPECT_EQ(level.board().floatingGems().size(), 1U);
    EXPECT_EQ(level.gemAt(0, 4), nullptr);
    // The text comes back in a settled form and not as a copy: "*s" returns as "s*", and "*#4:2"
    // as "*4", its cage and counter gone.
    EXPECT_EQ(level.text(), "s* #2:3 *4 @5:1 O,6 6 6 1 2");
}

TEST(BoardLayout, ACountWithoutAColourDigitGivesTheColour) {
    // No digit stands before the colon, so the number after it serves twice: "P:2" has colour 2
    // and also 2 matches left.
    Level level("#:3 P:2");
    EXPECT_EQ(level.colorAt(0, 0), 3);
    EXPECT_EQ(level.colorAt(0, 1), 2);
    EXPECT_EQ(level.gemAt(0, 1)->matchesLeft(), 2);
}

TEST(BoardLayout, ABossFillsItsSquareWithOnePiece) {
    LevelVO level;
    level.bossHits = 10;
    // A stands at the top left of its two-by-two square. The other three cells are written as O,
    // yet they answer with the boss and not with null.
    Level boss("1 A O 2, 3 O O 4", level);
    Board& board = boss.board();
    Gem* piece = boss.gemAt(0, 1);
    ASSERT_NE(dynamic_cast<Boss*>(piece), nullptr);
    for (const auto& [row, column] : {std::pair{0, 2}, std::pair{1, 1}, std::pair{1, 2}}) {
        EXPECT_EQ(Board::at(board.allGemsMatrix(), row, column), piece);
        EXPECT_EQ(boss.gemAt(row, column), piece);
    }
    EXPECT_TRUE(board.hasBoss);
    // Covered cells are written as O again, so the boss appears once and the text can be read back
    // into the same layout.
    EXPECT_EQ(boss.text(), "1 A O 2,3 O O 4");
}

TEST(BoardLayout, TheListsHoldTheActivePiecesOfTheLayout) {
    // Ten tokens face ten lists, one piece for each. A piece entered twice, or in another's list,
    // would give a size other than 1.
    Level level("R U N @1:1 G, B2 M3 D4 T P5:1");
    const Board& board = level.board();
    for (const GemList* list :
         {&board.carousels(), &board.burners(), &board.bombers(), &board.floatingGems(),
          &board.muffinGens(), &board.movesBombs(), &board.magicians(), &board.gingerbreads(),
          &board.ghosts(), &board.stoneMakers()}) {
        EXPECT_EQ(list->size(), 1U);
    }
    level.board().forgetActive(level.gemAt(0, 0));
    EXPECT_TRUE(board.carousels().empty());
}

TEST(BoardLayout, GingerbreadMenEnterOnlyWhileTheLayoutHoldsFewerThanTheMost) {
    LevelVO level;
    level.gingerbreadsMax = 2;
    level.gingerbreadTurnsDelay = 3;
    // One man is below the limit of 2, so the delay of 3 stands. Two men reach the limit and the
    // delay reads 0.
    EXPECT_EQ(Level("D1 1", level).board().gingerbreadTurnsDelay(), 3);
    EXPECT_EQ(Level("D1 D2", level).board().gingerbreadTurnsDelay(), 0);
}

TEST(BoardLayout, MatricesCompareCellByCell) {
    Level level("1 2, O 3");
    Board& board = level.board();
    GemsMatrix copy = BoardUtils::cloneGemsMatrix();
    // A cell holding null and a cell never written are the same.
    copy[1].clear();
    // Row 1 is "O 3". Only its piece is written back, so column 0 is unwritten in the copy and
    // null on the board.
    Board::place(copy, 1, 1, Board::at(board.allGemsMatrix(), 1, 1));
    EXPECT_TRUE(BoardUtils::compareGemsMatrix(copy));
    Board::place(copy, 0, 0, nullptr);
    EXPECT_FALSE(BoardUtils::compareGemsMatrix(copy));
}

TEST(BoardLayout, TheBoardAnswersEveryTouchInsideItsBounds) {
    Level level("1 O 2");
    Board& board = level.board();
    // One and a half slots across is the middle of column 1, the O cell. The board itself answers
    // there although no piece does.
    EXPECT_EQ(board.hitTest({Gem::GEM_SLOT_SIZE.x * 1.5, 10}), &board);
    EXPECT_EQ(board.hitTest({-5, 10}), nullptr);
}

TEST(BoardLayout, WritingTheModeAgainChangesNothing) {
    Level level("1 2 3");
    Board& board = level.board();
    board.setMode(Board::SMASH_MODE);
    // Compares with the plain texts, so a change to the constants' values fails here.
    EXPECT_EQ(board.mode(), "smash");
    board.setMode(Board::NORMAL_MODE);
    EXPECT_EQ(board.mode(), "normal");
}

} // namespace
} // namespace fendle
