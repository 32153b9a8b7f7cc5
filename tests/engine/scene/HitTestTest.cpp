#include <gmock/gmock.h>

#include "engine/scene/Quad.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

/// A board of two pieces under a label, as the tests below take it apart.
struct Board : testing::Test {
    Board() {
        stage->addChild(board);
        board->setPosition(100, 100);
        board->addChild(left);
        board->addChild(right);
        right->setPosition(30, 0);
        stage->addChild(label);
        label->setPosition(100, 100);
    }

    DisplayObject* hit(double x, double y) { return stage->hitTest({x, y}); }

    Ref<Stage> stage = make<Stage>(400, 400);
    Ref<Sprite> board = make<Sprite>();
    Ref<Quad> left = make<Quad>(20, 20);
    Ref<Quad> right = make<Quad>(20, 20);
    Ref<Quad> label = make<Quad>(10, 10);
};

TEST_F(Board, FindsTheTopmostObjectAndElseTheStage) {
    EXPECT_EQ(hit(105, 105), label);
    EXPECT_EQ(hit(115, 105), left);
    EXPECT_EQ(hit(135, 105), right);
    EXPECT_EQ(hit(125, 105), stage);
    // The right and bottom edges are outside.
    EXPECT_EQ(hit(150, 105), stage);
}

TEST_F(Board, PassesOverWhatIsScaledToNothing) {
    // A meter at zero, squeezed to no width at its parent's origin, covers no point at all.
    auto meter = make<Quad>(20, 20);
    board->addChild(meter);
    meter->setScaleX(0);
    EXPECT_EQ(hit(115, 105), left);
    EXPECT_EQ(hit(125, 105), stage);
    EXPECT_EQ(hit(300, 300), stage);
}

TEST_F(Board, PassesOverWhatIsUntouchableOrHidden) {
    label->setTouchable(false);
    EXPECT_EQ(hit(105, 105), left);
    left->setVisible(false);
    EXPECT_EQ(hit(105, 105), stage);
    // A transparent object still takes touches, so it can serve as a hit area.
    right->setAlpha(0);
    EXPECT_EQ(hit(135, 105), right);
    board->setTouchable(false);
    EXPECT_EQ(hit(135, 105), stage);
}

TEST_F(Board, ThatAnswersForItsBoundsTakesTheGapsAndKeepsThePieces) {
    board->setHitsWholeBounds(true);
    EXPECT_EQ(hit(115, 105), board);
    EXPECT_EQ(hit(125, 105), board);
    EXPECT_EQ(hit(149, 119), board);
    EXPECT_EQ(hit(150, 105), stage);
    EXPECT_EQ(hit(105, 105), label);
}

TEST_F(Board, ClippedAwayIsNotTouched) {
    board->setClipRect(Rectangle{0, 0, 40, 10});
    EXPECT_EQ(hit(135, 105), right);
    EXPECT_EQ(hit(145, 105), stage);
    EXPECT_EQ(hit(135, 115), stage);
}

TEST_F(Board, FollowsScaleAndRotation) {
    board->setScale(2);
    EXPECT_EQ(hit(175, 105), right);
    board->setRotation(PI / 2);
    // The x axis points down: the right piece lies 60 to 100 below the board's origin.
    EXPECT_EQ(hit(95, 170), right);
    EXPECT_EQ(hit(105, 170), stage);
}

} // namespace
} // namespace engine
