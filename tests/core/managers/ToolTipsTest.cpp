/*
 * Moves a pointer over a target on a stage and follows the bubble assigned to it through delay,
 * fade-in, following, fade-out and removal. Time passes only through runFor, so the opacity can be
 * checked at chosen moments.
 */
#include "core/managers/PopUpFixture.h"

namespace core {
namespace {

using engine::make;
using engine::Point;
using engine::Quad;
using Phase = engine::PointerInput::Phase;

/// A target of 100 by 40 at (100, 100) on the screens layer, and a bubble of 50 by 20.
struct ToolTips : PopUps {
    ToolTips() {
        ToolTip::DEFAULT_PARENT = layers.getLayer(LayersManager::TOP_LAYER);
        target->setPosition(100, 100);
        layers.addChild(target, LayersManager::SCREENS_LAYER);
    }

    void pointer(Phase phase, Point at) { stage->pointer({.phase = phase, .position = at}); }

    // Tells whether the bubble is on the top layer, not whether it can be seen: during the delay
    // it is already there with an alpha of 0.
    bool shown() const { return bubble->parent() == layers.getLayer(LayersManager::TOP_LAYER); }
    Point place() const { return {bubble->x(), bubble->y()}; }

    engine::Ref<Quad> target = make<Quad>(100, 40);
    engine::Ref<Quad> bubble = make<Quad>(50, 20);
};

TEST_F(ToolTips, FadeInBesideThePointerAfterAHoverDelay) {
    popUps.assignCutomToolTip(bubble, target);
    EXPECT_FALSE(bubble->touchable());
    pointer(Phase::Hover, {120, 110});
    EXPECT_TRUE(shown());
    // By default the bubble sits 10 right of and 10 below the pointer: (120, 110) gives (130,
    // 120).
    EXPECT_EQ(place(), (Point{130, 120}));
    runFor(690);
    EXPECT_EQ(bubble->alpha(), 0);
    runFor(110);
    EXPECT_NEAR(bubble->alpha(), 0.5, 0.1);
    // Moving within the target shifts the bubble but does not start the delay again, so it is
    // opaque 1100 ms after the first hover.
    pointer(Phase::Hover, {150, 130});
    EXPECT_EQ(place(), (Point{160, 140}));
    runFor(300);
    EXPECT_NEAR(bubble->alpha(), 1, 1e-9);
}

TEST_F(ToolTips, FadeOutWhenThePointerLeavesAndComeBackAfterTheDelay) {
    popUps.assignCutomToolTip(bubble, target, AlignUtil::ALIGN_LEFT_TOP, Point{0, 10});
    pointer(Phase::Hover, {120, 110});
    runFor(1000);
    pointer(Phase::Hover, {400, 400});
    runFor(100);
    EXPECT_NEAR(bubble->alpha(), 0.5, 0.1);
    // Back over the target while it fades out: it follows, and still goes at the end.
    pointer(Phase::Hover, {130, 110});
    // Left of and above the pointer, size and padding are both taken off: 130 - 50 - 0 = 80 and
    // 110 - 20 - 10 = 80.
    EXPECT_EQ(place(), (Point{80, 80}));
    runFor(150);
    EXPECT_FALSE(shown());
    // Fading out only takes the bubble off the layer. It stays assigned, so the next hover brings
    // it back after a full delay.
    EXPECT_EQ(popUps.getToolTip(target), bubble);

    pointer(Phase::Hover, {140, 110});
    EXPECT_TRUE(shown());
    runFor(600);
    EXPECT_EQ(bubble->alpha(), 0);
}

TEST_F(ToolTips, GoAwayWhenTheTargetIsPressedOrLeavesTheStage) {
    popUps.assignCutomToolTip(bubble, target);
    pointer(Phase::Hover, {120, 110});
    runFor(1000);
    pointer(Phase::Began, {120, 110});
    runFor(250);
    EXPECT_FALSE(shown());

    pointer(Phase::Ended, {120, 110});
    pointer(Phase::Hover, {121, 110});
    runFor(1000);
    ASSERT_TRUE(shown());
    // No pointer event follows here; leaving the stage must be enough to send the bubble away.
    target->removeFromParent();
    runFor(250);
    EXPECT_FALSE(shown());
}

TEST_F(ToolTips, StayInsideTheStage) {
    target->setPosition(0, 0);
    target->setSize(760, 650);
    // The bubble is kept within 760 by 650. At the right bottom it stops at 760 - 50 = 710 and 650
    // - 20 = 630. At the left top, 20 - 50 and 15 - 20 fall below zero and become 0. Centred, it
    // is moved back by half its size: 300 - 25 = 275 and 200 - 10 = 190.
    const struct {
        std::string_view align;
        Point pointer;
        Point expected;
    } cases[] = {
        {AlignUtil::ALIGN_RIGHT_BOTTOM, {750, 640}, {710, 630}},
        {AlignUtil::ALIGN_LEFT_TOP, {20, 15}, {0, 0}},
        {AlignUtil::ALIGN_CENTER_MIDDLE, {300, 200}, {275, 190}},
        {AlignUtil::ALIGN_NONE, {300, 200}, {0, 0}},
    };
    for (const auto& example : cases) {
        popUps.assignCutomToolTip(bubble, target, example.align);
        pointer(Phase::Hover, example.pointer);
        EXPECT_EQ(place(), example.expected) << example.align;
    }
}

TEST_F(ToolTips, KeepOneBubbleForATargetAndReplaceItsText) {
    popUps.assignToolTip(std::string("First"), target);
    auto* first = dynamic_cast<ToolTip*>(popUps.getToolTip(target));
    ASSERT_NE(first, nullptr);
    popUps.assignToolTip(std::string("Second"), target);
    EXPECT_EQ(popUps.getToolTip(target), first);
    EXPECT_EQ(std::get<std::string>(first->text()), "Second");

    popUps.assignCutomToolTip(bubble, target);
    // Whatever bubble is replaced or cleared gets disposed, including one handed in by the caller.
    // The fixture's own reference keeps that object readable for the checks below.
    EXPECT_TRUE(first->isDisposed());
    popUps.clearToolTip(target);
    EXPECT_TRUE(bubble->isDisposed());
    EXPECT_EQ(popUps.getToolTip(target), nullptr);
    pointer(Phase::Hover, {120, 110});
    EXPECT_EQ(bubble->parent(), nullptr);
}

} // namespace
} // namespace core
