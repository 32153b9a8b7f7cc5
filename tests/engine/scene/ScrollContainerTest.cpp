/*
 * Checks how a scroll container turns presses, drags, flicks and wheel turns into a scroll
 * position, and when it leaves them to its items or to the stage. The driver sends input through
 * the stage and steps the clock, so glides, springs and easing run in virtual time. A test usually
 * presses, drags past the threshold, releases and lets some time pass before it asks where the
 * list came to rest.
 */
#include <gmock/gmock.h>

#include "engine/scene/ScrollContainer.h"
#include "engine/scene/StageDriver.h"

namespace engine {
namespace {

constexpr double ROW = 40;
constexpr int ROWS = 10;

/// A list of ten rows of 40 units in a view of 100 by 100 at (20, 20) of the stage, so that
/// it scrolls from 0 to 300.
struct Scrolling : testing::Test {
    Scrolling() {
        stage->addChild(list);
        list->setPosition(20, 20);
        for (int row = 0; row < ROWS; ++row) {
            Ref<Quad> item = make<Quad>(100, ROW, 0x336699);
            // Row n covers n * 40 to n * 40 + 40 of the content; on the stage, unscrolled, that is
            // 20 further down.
            item->setY(row * ROW);
            list->content()->addChild(item);
            rows.push_back(item);
        }
        scope.listen(list.get(), Event::CHANGE, [this] { ++changes; });
    }

    double scrolled() const { return list->scrollPosition().y; }

    /// A press at the middle of the view, dragged up by `distance` over `steps` frames.
    void dragUp(double distance, int steps) {
        // The finger stays down: the caller releases it at (70, 100 - distance), either at once
        // for a flick or after a pause.
        hand.press({70, 100});
        hand.drag({70, 100}, {70, 100 - distance}, steps);
    }

    Clock clock;
    Scope scope;
    Ref<Stage> stage = make<Stage>(200, 200);
    // Must follow `stage`, which it resizes when it is built. It counts its frames from zero and
    // sets the clock from that count, so nothing else here moves the clock.
    test::StageDriver hand{*stage};
    Ref<ScrollContainer> list = make<ScrollContainer>(100, 100);
    std::vector<Ref<Quad>> rows;
    int changes = 0;
};

TEST_F(Scrolling, LetsTapsThroughToItsItemsAndClipsTheRest) {
    std::vector<TouchPhase> phases;
    scope.listen(rows[1].get(), TouchEvent::TOUCH, [&](const TouchEvent& event) {
        phases.push_back(event.getTouch(rows[1])->phase);
    });
    hand.press({70, 70});
    // Exactly the threshold is still a tap: the drag has to go beyond it before the list takes
    // over.
    hand.drag({70, 70}, {70, 70 - ScrollContainer::DRAG_THRESHOLD}, 2);
    hand.release({70, 70 - ScrollContainer::DRAG_THRESHOLD});
    hand.seconds(1);
    EXPECT_THAT(phases, testing::ElementsAre(TouchPhase::Began, TouchPhase::Moved,
                                             TouchPhase::Moved, TouchPhase::Ended));
    EXPECT_EQ(scrolled(), 0);
    EXPECT_EQ(changes, 0);
    // Row 3 lies at 120..160 of the content, below the view: it cannot be touched there.
    EXPECT_EQ(stage->hitTest({70, 150}), stage.get());
}

TEST_F(Scrolling, FollowsASlowDragAndStaysWhereItIsLetGo) {
    hand.press({70, 115});
    // These 10 units start the drag but do not scroll; the next 60 do, one for one.
    hand.drag({70, 115}, {70, 105}, 1); // Past the threshold: from here on the content follows.
    hand.drag({70, 105}, {70, 45}, 6);
    EXPECT_TRUE(list->isDragging());
    EXPECT_TRUE(ScrollContainer::claims(rows[2]));
    EXPECT_DOUBLE_EQ(scrolled(), 60);
    // Holding still before the release leaves no speed for a glide.
    hand.seconds(0.5);
    hand.release({70, 45});
    hand.seconds(1);
    EXPECT_DOUBLE_EQ(scrolled(), 60);
    EXPECT_FALSE(list->isMoving());
    EXPECT_FALSE(ScrollContainer::claims(rows[2]));
}

TEST_F(Scrolling, GlidesOnAfterAFlickAndComesToRest) {
    // 15 units a frame and a release right after the last move, so the list still has speed when
    // it is let go.
    dragUp(60, 4);
    const double atRelease = scrolled();
    hand.release({70, 40});
    hand.frames(3);
    const double early = scrolled() - atRelease;
    hand.seconds(3);
    const double rest = scrolled();
    EXPECT_GT(early, 0);
    EXPECT_GT(rest, atRelease + early);
    EXPECT_LE(rest, 300);
    EXPECT_FALSE(list->isMoving());
    const int changesAtRest = changes;
    hand.seconds(1);
    EXPECT_EQ(changes, changesAtRest);
}

TEST_F(Scrolling, StopsAGlideAtTheEndOfTheContent) {
    list->scrollTo({0, 250});
    dragUp(90, 3);
    hand.release({70, 10});
    hand.seconds(2);
    EXPECT_DOUBLE_EQ(scrolled(), 300);
    // The last row ends at 400 of the content, and 400 - 300 = 100 is the lower edge of the view.
    EXPECT_EQ(rows.back()->getBounds(list).bottom(), 100);
}

TEST_F(Scrolling, ResistsAndSpringsBackPastItsEdges) {
    struct Case {
        double start;
        double pull; ///< Upward finger travel after the threshold, negative for downward.
        double edge;
    };
    // Pulls down from the top and up from the bottom, so both cases leave the range at once.
    for (const Case& each : {Case{0, -60, 0}, Case{300, 60, 300}}) {
        list->scrollTo({0, each.start});
        hand.press({70, 70});
        const double sign = each.pull > 0 ? 1 : -1;
        // One unit past the threshold in a single step, so that `pull` alone counts. From the top,
        // a pull of -60 must give -60 times the resistance.
        const Point pastThreshold{70, 70 - sign * (ScrollContainer::DRAG_THRESHOLD + 1)};
        hand.drag({70, 70}, pastThreshold, 1);
        hand.drag(pastThreshold, pastThreshold - Point{0, each.pull}, 6);
        EXPECT_DOUBLE_EQ(scrolled(), each.edge + each.pull * ScrollContainer::EDGE_RESISTANCE);
        hand.release(pastThreshold - Point{0, each.pull});
        hand.seconds(1);
        EXPECT_DOUBLE_EQ(scrolled(), each.edge);
        EXPECT_FALSE(list->isMoving());
    }
}

TEST_F(Scrolling, TurnsWithTheWheelWithinItsRange) {
    // A negative turn scrolls towards the end. No frame runs in this test, so the wheel has to act
    // at once.
    hand.wheel({70, 70}, -2);
    EXPECT_DOUBLE_EQ(scrolled(), 2 * ScrollContainer::WHEEL_STEP);
    hand.wheel({70, 70}, -10);
    EXPECT_DOUBLE_EQ(scrolled(), 300);
    hand.wheel({70, 70}, 1);
    EXPECT_DOUBLE_EQ(scrolled(), 300 - ScrollContainer::WHEEL_STEP);

    list->setEnabled(false);
    hand.wheel({70, 70}, 1);
    EXPECT_DOUBLE_EQ(scrolled(), 300 - ScrollContainer::WHEEL_STEP);
}

TEST_F(Scrolling, LeavesTheWheelToOthersWhenAllOfItShows) {
    int heardAbove = 0;
    scope.listen(stage.get(), WheelEvent::WHEEL, [&] { ++heardAbove; });
    hand.wheel({70, 70}, -1);
    EXPECT_EQ(heardAbove, 0);
    // Content that shrank is put back within its range at the next turn.
    list->content()->removeChildren(2);
    // Two rows are 80 units high in a view of 100, so nothing is left to scroll and the turn rises
    // to the stage.
    hand.wheel({70, 70}, -1);
    EXPECT_EQ(heardAbove, 1);
    EXPECT_EQ(scrolled(), 0);
}

TEST_F(Scrolling, EasesToAPositionAndHoldsItInRange) {
    // The target of 500 lies beyond the range and is held to 300. Three frames are a tenth of a
    // second, well inside the easing.
    list->scrollTo({0, 500}, 0.5);
    hand.frames(3);
    EXPECT_GT(scrolled(), 0);
    EXPECT_LT(scrolled(), 300);
    hand.seconds(0.5);
    EXPECT_DOUBLE_EQ(scrolled(), 300);
    // A press stops an easing scroll where it stands.
    list->scrollTo({0, 0}, 0.5);
    hand.frames(3);
    hand.press({70, 70});
    const double held = scrolled();
    hand.seconds(1);
    EXPECT_DOUBLE_EQ(scrolled(), held);
}

TEST_F(Scrolling, ScrollsSidewaysOnlyWhenAskedTo) {
    // Makes the content 300 wide, so there are 200 units to scroll sideways if the axes allow it.
    list->content()->addChild(make<Quad>(300, 10));
    hand.press({100, 70});
    hand.drag({100, 70}, {40, 20}, 6);
    EXPECT_EQ(list->scrollPosition().x, 0);
    hand.release({40, 20});
    list->setAxes(ScrollContainer::Axes::Horizontal);
    hand.press({100, 70});
    // The same slanted path, 60 to the left and 50 up; now the upward part must have no effect.
    hand.drag({100, 70}, {40, 20}, 6);
    EXPECT_GT(list->scrollPosition().x, 0);
    EXPECT_EQ(scrolled(), 0);
}

} // namespace
} // namespace engine
