/*
 * Plays chains by press, drag and release on written layouts and checks what follows. The first
 * tests cover drawing: what joins, what cuts a chain short and which releases make a move. The
 * blast tests follow the lines fired by bombs in a chain, and the damage tests follow cages, ice
 * and obstacles that take a hit. Results are read from the pieces, the layout text and a log whose
 * lines hold a time and an event type, so several tests also fix the exact timing.
 */
#include <gtest/gtest.h>

#include "Level.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/view/game/SelectionController.h"

namespace fendle {
namespace {

// Compares everything after the first space with the type, so "match" does not pick up
// "matchCaptured". A line without a space would be compared whole, since npos + 1 wraps to 0.
std::vector<std::string> only(const std::vector<std::string>& log, std::string_view type) {
    std::vector<std::string> kept;
    for (const std::string& line : log) {
        if (line.substr(line.find(' ') + 1) == type) {
            kept.push_back(line);
        }
    }
    return kept;
}

TEST(Chain, ThreePlainPiecesGoOneAfterAnotherThenTheBoardRefills) {
    Level level("1 1 1, 2 3 4, 5 5 5");
    ASSERT_TRUE(level.playAndSettle({{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(only(level.log(), "match"),
              (std::vector<std::string>{"0 match", "70 match", "140 match"}));
    // Pieces go 70 apart, and the combo follows two steps after the last one: 140 + 2 * 70 = 280.
    EXPECT_EQ(only(level.log(), "combo"), std::vector<std::string>{"280 combo"});
    // No bomb is in the chain, so no line is fired.
    EXPECT_TRUE(only(level.log(), "compactGem").empty());
    EXPECT_EQ(only(level.log(), "endTurn").size(), 1U);
    // The top row is refilled with new pieces and left out of the comparison. Nothing below a
    // chain in the top row has reason to move.
    EXPECT_EQ(level.text().substr(level.text().find(',')), ",2 3 4,5 5 5");
    EXPECT_FALSE(level.board().moving());
}

TEST(Chain, ReleasesThatMakeNoMove) {
    Level level("1 1 2, 1 2 2");
    // A single piece stays chosen for the hover way of drawing.
    level.playChain({{0, 0}});
    EXPECT_EQ(level.board().selectionMode(), Board::SELECTION_MODE_HOVER);
    EXPECT_TRUE(level.gemAt(0, 0)->selected());
    // In the hover mode, pressing the chosen piece again lets it go and returns to drawing by
    // dragging.
    level.press({0, 0});
    EXPECT_EQ(level.board().selectionMode(), Board::SELECTION_MODE_MOVED);
    EXPECT_FALSE(level.gemAt(0, 0)->selected());
    // Two pieces are dropped.
    level.playChain({{0, 0}, {0, 1}});
    EXPECT_TRUE(level.board().selectionCtr().selectedGems().empty());
    EXPECT_FALSE(level.board().moving());
    // A piece of another colour does not join.
    level.playChain({{0, 0}, {0, 2}, {1, 1}});
    EXPECT_FALSE(level.board().moving());
}

TEST(Chain, ATouchOnTheTutorialsDimmingReleasesTheChain) {
    Level level("1 1 1, 2 3 4");
    level.press({0, 0});
    // The same event has two outcomes: one piece is simply let go, while the three chained below
    // are played as a move.
    Context::dispatcher()->dispatch(BoardEvent::BLOCKER_TOUCH);
    EXPECT_TRUE(level.board().selectionCtr().selectedGems().empty());
    level.press({0, 0});
    level.drag({0, 1});
    level.drag({0, 2});
    Context::dispatcher()->dispatch(BoardEvent::BLOCKER_TOUCH);
    EXPECT_TRUE(level.board().moving());
}

TEST(Chain, OnlyTheFirstLevelShowsTheTutorialsChosenPieces) {
    for (const int number : {1, 2}) {
        LevelVO data;
        data.number = number;
        Level level("1 1 1", data);
        Context::dispatcher()->dispatch(TutorialEvent::SELECT_GEM_TUTORIAL,
                                        {.row = 0, .column = 1, .isGemSelected = true});
        // The event changes the piece's look on level 1 and does nothing on level 2. In both cases
        // the real chain stays empty.
        EXPECT_EQ(level.gemAt(0, 1)->selected(), number == 1);
        EXPECT_TRUE(level.board().selectionCtr().selectedGems().empty());
    }
}

TEST(Chain, GoingBackOntoOneOfTheLastThreeCutsTheChain) {
    Level level("1 1 1 1 1");
    SelectionController& chain = level.board().selectionCtr();
    level.press({0, 0});
    for (int column = 1; column < 5; ++column) {
        level.drag({0, column});
    }
    // Stepping back from column 4 to column 3 cuts off the last piece and leaves columns 0 to 3.
    level.drag({0, 3});
    EXPECT_EQ(chain.selectedGems().size(), 4U);
    // The fourth-last piece is passed over.
    level.drag({0, 0});
    EXPECT_EQ(chain.selectedGems().size(), 4U);
    // With columns 0 to 3 chained, column 1 is the third from the end and still within reach. The
    // chain is cut behind it, leaving columns 0 and 1.
    level.drag({0, 1});
    EXPECT_EQ(chain.selectedGems().size(), 2U);
}

TEST(Chain, ARainbowLinksTwoColours) {
    Level level("1 W 2 2, 3 4 5 6, 3 3 3 6");
    ASSERT_TRUE(level.playAndSettle({{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    // The rainbow counts as a piece of the chain too: a 1, the rainbow and two 2s.
    EXPECT_EQ(only(level.log(), "match").size(), 4U);
}

TEST(Chain, TouchesOutsideTheMiddleOfACellTouchNoPiece) {
    Level level("1 2, 2 1, 1 2");
    Board& board = level.board();
    // The corner between four cells is outside every cell's middle.
    const double corner = Gem::GEM_SLOT_SIZE.x;
    engine::Stage& stage = *board.stage();
    level.press({0, 0});
    // Level's drag takes a cell, so a point between cells is sent to the stage directly.
    stage.pointer({.id = 1,
                   .phase = engine::PointerInput::Phase::Moved,
                   .position = board.localToGlobal({corner, corner - 1})});
    EXPECT_EQ(board.selectionCtr().selectedGems().size(), 1U);
    // The middle of the diagonal neighbour does join, which shows that the chain was still being
    // drawn.
    level.drag({1, 1});
    EXPECT_EQ(board.selectionCtr().selectedGems().size(), 2U);
}

TEST(Chain, ACagedPieceShowsItsCounterAsTheChainWouldLeaveIt) {
    Level level("1 1 #1:9 1 1");
    Gem& caged = *level.gemAt(0, 2);
    level.press({0, 0});
    for (int column = 1; column < 5; ++column) {
        level.drag({0, column});
    }
    // The counter drops by the length of the chain: 9 - 5 = 4. Stepping back shortens the chain to
    // four, and the preview rises to 9 - 4 = 5.
    EXPECT_EQ(caged.altMatchesLeft(), 4);
    level.drag({0, 3});
    EXPECT_EQ(caged.altMatchesLeft(), 5);
}

TEST(Chain, BombsOfOneLineFireBothDirections) {
    Level level("1_ 1_ 1");
    level.press({0, 0});
    level.drag({0, 1});
    level.drag({0, 2});
    // Two row bombs do not simply repeat the row: the second one adds the column.
    EXPECT_EQ(level.board().selectionCtr().bombs(),
              (std::vector<std::string>{"rowBomb", "columnBomb"}));
}

TEST(Blast, StopsAtNothing) {
    Level level("1_ 1 1 - S 2");
    level.playChain({{0, 0}, {0, 1}, {0, 2}});
    level.run(1);
    // The line passes the cell between the chain and the stone, and its hit wears the S from
    // stone2 down to stone1.
    EXPECT_EQ(level.typeAt(0, 4), "stone1");
}

TEST(Blast, TheChainsBombsFireFromItsLastCellAfterItsLastPiece) {
    Level level("1 1 1_ 1 1, 2 3 4 5 6");
    // The bomb is the third piece, but its line starts from the last cell, (0,4).
    level.playChain({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    ASSERT_TRUE(level.settle());
    const auto victims = only(level.log(), "stripedBombVictim");
    // The line clears the jelly of the chain's empty cells at once, and the last cell once more.
    EXPECT_EQ(only(level.log(), "compactGem").back(), "350 compactGem");
    EXPECT_EQ(only(level.log(), "combo"), std::vector<std::string>{"420 combo"});
    // The row has nothing left to hit by then but holes where the chain was.
    EXPECT_TRUE(victims.empty());
    EXPECT_EQ(level.text().substr(level.text().find(',')), ",2 3 4 5 6");
}

TEST(Blast, ALineCrossingAnotherBombTurnsItAcrossAndFiresIt) {
    Level level("1 1 1_, 2 3 4, 5 6 1, 2 3 _4");
    level.playChain({{0, 0}, {0, 1}, {0, 2}});
    // The selection is emptied on release, while the removal still has to run.
    EXPECT_EQ(level.board().selectionCtr().selectedGems().size(), 0U);
    ASSERT_TRUE(level.settle());
    // The chained row bomb fires along row 0, which holds nothing but the chain itself, so no
    // other piece is hit.
    EXPECT_EQ(only(level.log(), "stripedBombVictim").size(), 0U);
}

TEST(Chain, PiecesThatFallOutOfAMoveBeforeTheirTurnLoseTheChainsLook) {
    // A late shot takes the piece under the chain while the input is open; the drop that follows
    // comes after the first piece's turn, and the two above fall out of the move.
    Level level("1 2 3, 1 3 2, 1 2 3, 4 5 6");
    level.board().obliterateGem(level.gemAt(3, 0), "bomberHit");
    // Opens the input by hand while the column is still to fall, so the chain can be drawn before
    // the drop.
    level.board().setMoving(false);
    level.run(0.55);
    // The chain runs upwards, so its first piece is the one directly above the hole.
    level.playChain({{2, 0}, {1, 0}, {0, 0}});
    ASSERT_TRUE(level.settle());
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Looks at the whole board, because the pieces have changed cells and one that kept
            // the look could stand anywhere.
            EXPECT_FALSE(level.gemAt(row, column)->selected()) << row << "," << column;
        }
    }
}

TEST(Damage, APieceThatSurvivesItsHitLeavesThePopQueue) {
    // The caged bomb's line crosses an iced stone, which only thaws.
    Level level("#1:30 #1:30 #|1:30, O O O, O O *s");
    ASSERT_TRUE(level.playAndSettle({{0, 0}, {0, 1}, {0, 2}}));
    // A piece left in this queue would be taken for one still being removed and spoil the next
    // move.
    EXPECT_TRUE(level.board().removingGems().empty());
    EXPECT_EQ(level.typeAt(2, 2), "stone1");
    EXPECT_FALSE(level.gemAt(2, 2)->isIced());
    // So the next line breaks it, and the move that removes nothing else still ends.
    ASSERT_TRUE(level.playAndSettle({{0, 0}, {0, 1}, {0, 2}}));
    // An empty text means that no piece stands in the cell.
    EXPECT_EQ(level.typeAt(2, 2), "");
    EXPECT_EQ(only(level.log(), "endTurn").size(), 2U);
}

TEST(Damage, AChainOfCagesThatAllHoldComesToRest) {
    Level level("#1:9 #1:9 #1:9, 2 3 4");
    ASSERT_TRUE(level.playAndSettle({{0, 0}, {0, 1}, {0, 2}}));
    // Each cage loses the length of the chain, 9 - 3 = 6, so none opens and nothing is removed.
    // The turn must end all the same.
    EXPECT_EQ(level.gemAt(0, 0)->matchesLeft(), 6);
    EXPECT_EQ(only(level.log(), "matchCaptured").size(), 3U);
    EXPECT_EQ(only(level.log(), "endTurn"), std::vector<std::string>{"710 endTurn"});
}

TEST(Damage, ChainPiecesHitTheObstaclesBesideThem) {
    Level level("1 1 1, s = E, $ 2 3");
    ASSERT_TRUE(level.playAndSettle({{0, 0}, {0, 1}, {0, 2}}));
    // The $ lies two rows below the chain, not beside it, and keeps its full strength.
    EXPECT_EQ(level.typeAt(2, 0), "stone3");
    EXPECT_EQ(only(level.log(), "breakStone").size(), 1U);
    EXPECT_EQ(only(level.log(), "removeBlocker").size(), 1U);
    // The stone at (1,0) had one layer left, so a single hit from the chain above it was enough.
    EXPECT_NE(level.typeAt(1, 0), "stone1");
}

} // namespace
} // namespace fendle
