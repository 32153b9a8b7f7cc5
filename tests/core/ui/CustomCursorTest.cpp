/*
 * Checks how a picture set for a target follows the mouse over it, judged by the picture's parent
 * and position. The fixture puts a board and an empty layer on the stage, and the driver plays
 * hovers, presses, moves and releases on that stage. The layer pointer is static and outlives a
 * test, so the constructor points it at the new layer each time and the destructor takes the
 * board's cursor away.
 */
#include <gmock/gmock.h>

#include "core/ui/CustomCursor.h"
#include "engine/scene/Quad.h"
#include "engine/scene/Stage.h"
#include "engine/scene/StageDriver.h"

namespace core {
namespace {

using engine::Point;

/// A board of 100 by 100 at (50, 50) of the stage, with a top layer for the cursors above it.
struct Cursor : testing::Test {
    Cursor() {
        board->addChild(engine::make<engine::Quad>(100, 100));
        board->setPosition(50, 50);
        stage->addChild(board);
        stage->addChild(top);
        CustomCursor::CURSORS_LAYER = top.get();
    }
    // Runs before the members are destroyed, so the board is still there to be named in the call.
    ~Cursor() override { CustomCursor::removeCustomCursor(board); }

    engine::Clock clock;
    engine::Ref<engine::Stage> stage = engine::make<engine::Stage>(200, 200);
    engine::test::StageDriver hand{*stage};
    engine::Ref<engine::Sprite> board = engine::make<engine::Sprite>();
    engine::Ref<engine::Sprite> top = engine::make<engine::Sprite>();
    engine::Ref<engine::Quad> hammer = engine::make<engine::Quad>(20, 20);
};

TEST_F(Cursor, FollowsTheHoveringMouseAndHidesWhilePressed) {
    // The offset is added to the pointer's place: a hover at (80, 90) puts the picture at (70,
    // 80).
    CustomCursor::setCustomCursor(board, hammer, Point{-10, -10});
    EXPECT_FALSE(hammer->touchable());
    hand.hover({80, 90});
    EXPECT_EQ(hammer->parent(), top.get());
    EXPECT_EQ(hammer->x(), 70);
    EXPECT_EQ(hammer->y(), 80);
    hand.press({80, 90});
    EXPECT_EQ(hammer->parent(), nullptr);
    hand.move({85, 90});
    hand.release({85, 90});
    EXPECT_EQ(hammer->parent(), nullptr);
    // Letting go does not bring the picture back by itself; it takes the next hover.
    hand.hover({100, 100});
    EXPECT_EQ(hammer->parent(), top.get());
    hand.hover({10, 10}); // Off the board.
    EXPECT_EQ(hammer->parent(), nullptr);
}

TEST_F(Cursor, NeverShowsForAFingerAlone) {
    CustomCursor::setCustomCursor(board, hammer);
    hand.press({80, 90}, 2);
    hand.drag({80, 90}, {120, 120}, 3, 2);
    hand.release({120, 120}, 2);
    EXPECT_EQ(hammer->parent(), nullptr);
}

TEST_F(Cursor, KeepsOnePictureForATarget) {
    CustomCursor::setCustomCursor(board, hammer);
    hand.hover({80, 90});
    auto wand = engine::make<engine::Quad>(10, 10);
    CustomCursor::setCustomCursor(board, wand);
    // The second picture replaces the first at once, before the mouse moves again.
    EXPECT_EQ(hammer->parent(), nullptr);
    hand.hover({82, 90});
    EXPECT_EQ(hammer->parent(), nullptr);
    EXPECT_EQ(wand->parent(), top.get());
    CustomCursor::removeCustomCursor(board);
    EXPECT_EQ(wand->parent(), nullptr);
    hand.hover({84, 90});
    EXPECT_EQ(wand->parent(), nullptr);
}

TEST_F(Cursor, StandsInsideItsTargetWithoutALayer) {
    CustomCursor::CURSORS_LAYER = nullptr;
    CustomCursor::setCustomCursor(board, hammer);
    hand.hover({80, 90});
    EXPECT_EQ(hammer->parent(), board.get());
    // The board stands at (50, 50), so the hover at (80, 90) is (30, 40) in its coordinates.
    EXPECT_EQ(hammer->x(), 30);
    EXPECT_EQ(hammer->y(), 40);
}

TEST_F(Cursor, HidesTheHostsPointerOnlyWhenAsked) {
    CustomCursor::setCustomCursor(board, hammer, std::nullopt, true);
    hand.hover({80, 90});
    EXPECT_EQ(stage->cursor(), engine::Cursor::Hidden);
    hand.hover({10, 10});
    EXPECT_EQ(stage->cursor(), engine::Cursor::Arrow);

    // Setting the cursor again without the flag also ends the hiding; the earlier choice is not
    // carried over.
    CustomCursor::setCustomCursor(board, hammer);
    hand.hover({80, 90});
    EXPECT_EQ(stage->cursor(), engine::Cursor::Arrow);
}

} // namespace
} // namespace core
