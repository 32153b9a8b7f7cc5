/*
 * Drives a pannable, zoomable sheet with simulated fingers and a wheel, and checks where the map
 * inside it ends up. Each test gets a fresh fixture, sends input through the stage driver or calls
 * the sheet directly, lets frames or seconds pass, then reads the map's position and scale.
 * Positions are the map's top left in the view, so scrolling down means a negative y. Drags leave
 * the finger pressed, and a test that needs the sheet to settle must release it.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "core/ui/TouchSheet.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/Quad.h"
#include "engine/scene/Stage.h"
#include "engine/scene/StageDriver.h"

namespace core {
namespace {

using engine::Point;

/// A map of 200 by 600 in a sheet over the whole stage of 200 by 200, as the map screen makes
/// it: no tolerances, reset to the viewport's width, so at scale 1 and free to move from y 0 up
/// to y -400.
struct Sheet : testing::Test {
    Sheet() {
        stage->addChild(sheet);
        sheet->zoomOutAndReset();
        // Listens only after the reset, so nothing the reset may announce is counted.
        scope.listen(sheet.get(), engine::Event::CHANGE, [this] { ++changes; });
    }

    Point at() const { return {map->x(), map->y()}; }
    void putAt(double x, double y) { map->setPosition(x, y); }

    /// A press at the middle, then upward moves of the given lengths, one a frame.
    void dragUp(const std::vector<double>& steps) {
        // Starts low enough for 100 of upward travel to stay on the stage.
        Point finger{100, 150};
        hand.press(finger);
        for (const double step : steps) {
            finger = finger - Point{0, step};
            hand.move(finger);
            hand.frames(1);
        }
        // Kept so that a test can release exactly where the drag ended, without adding a last
        // movement.
        lastFinger = finger;
    }

    engine::Clock clock;
    engine::Tweener tweener;
    engine::Scope scope;
    engine::Ref<engine::Stage> stage = engine::make<engine::Stage>(200, 200);
    engine::test::StageDriver hand{*stage};
    engine::Ref<engine::Quad> map = engine::make<engine::Quad>(200, 600);
    engine::Ref<TouchSheet> sheet =
        engine::make<TouchSheet>(map, engine::Rectangle{0, 0, 200, 200});
    Point lastFinger;
    int changes = 0;
};

// A move of 2 on both axes, about 2.8 in length, leaves the map alone, while a move of 4 carries
// it by the full 4.
TEST_F(Sheet, FollowsAFingerOnlyBeyondTheDragDistanceAndClampsOnRelease) {
    putAt(0, 8); // Empty space above, close enough to be taken away at once.
    hand.press({100, 100});
    hand.move({102, 102});
    EXPECT_EQ(at(), (Point{0, 8}));
    hand.release({102, 102});
    EXPECT_EQ(at(), (Point{0, 0}));

    hand.press({100, 100});
    hand.move({100, 96});
    EXPECT_EQ(at(), (Point{0, -4}));
}

TEST_F(Sheet, ThrowsByTenTimesTheLastMovementWhenItIsLongEnough) {
    struct Case {
        double lastStep;
        double restingY;
    };
    for (const Case& each : {Case{6, -100 - 60}, Case{5, -100}}) {
        putAt(0, 0);
        // Both cases travel 100 in total, as 40, 40, 14, 6 and 40, 40, 15, 5, so only the last
        // step can make a difference.
        dragUp({40, 40, 20 - each.lastStep, each.lastStep});
        EXPECT_EQ(at().y, -100);
        hand.seconds(0.5); // However long the finger rests, its last movement throws.
        hand.release(lastFinger);
        if (each.lastStep > TouchSheet::MIN_THROW_DISTANCE) {
            hand.frames(3);
            EXPECT_LT(at().y, -100);
            EXPECT_GT(at().y, each.restingY);
            // The map stays on whole coordinates even in mid-throw.
            EXPECT_EQ(at().y, std::round(at().y));
        }
        hand.seconds(TouchSheet::THROW_INERTIA_DELAY);
        EXPECT_EQ(at().y, each.restingY);
    }
}

TEST_F(Sheet, NeverShowsEmptySpaceWithoutTolerance) {
    // Negative lengths drag the finger down, which would open a gap above the map.
    dragUp({-50, -50});
    EXPECT_EQ(at().y, 0);
    hand.release(lastFinger);
    // From -390 a drag of 60 would reach -450, but the lower edge stops it at 200 - 600 = -400.
    putAt(0, -390);
    dragUp({30, 30});
    EXPECT_EQ(at().y, -400);
    hand.release(lastFinger);
    hand.seconds(1);
    EXPECT_EQ(at().y, -400);
}

TEST_F(Sheet, AllowsTwiceTheToleranceWhileDraggingAndOnceAtRest) {
    sheet->setScrollerTolerance(10);
    // A drag of 60 is held at twice 10, and the release lets the map settle back to 10.
    dragUp({-30, -30});
    EXPECT_EQ(at().y, 20);
    hand.release(lastFinger);
    hand.seconds(1);
    EXPECT_EQ(at().y, 10);
}

TEST_F(Sheet, PutsNarrowContentAgainstTheRightEdge) {
    map->setSize(100, 600);
    sheet->setViewport({0, 0, 200, 200}); // A reset keeps the width at 200; shrink it again.
    map->setScale(1);
    // Changing the scale does not move the map by itself; the tap's release makes the sheet settle
    // it at 200 - 100 = 100.
    hand.tap({50, 100});
    hand.seconds(TouchSheet::THROW_INERTIA_DELAY);
    EXPECT_EQ(at().x, 100);
}

TEST_F(Sheet, IgnoresPinchesAndTheWheelWithTheZoomLocked) {
    sheet->setLockZoom(true);
    hand.press({50, 50}, 1);
    hand.press({150, 150}, 2);
    hand.move({20, 20}, 1);
    hand.move({180, 180}, 2);
    hand.wheel({100, 100}, 3);
    EXPECT_EQ(at(), (Point{0, 0}));
    EXPECT_EQ(map->scaleX(), 1);
}

TEST_F(Sheet, ZoomsWithTheWheelAboutThePointerWithinItsLimits) {
    sheet->setZoomTolerance(0.5);
    hand.wheel({100, 100}, 1);
    const double zoomed = 1 + TouchSheet::WHEEL_DELTA_PER_NOTCH / 100;
    EXPECT_DOUBLE_EQ(map->scaleX(), zoomed);
    EXPECT_DOUBLE_EQ(map->scaleY(), zoomed);
    // The point under the pointer stays under it.
    EXPECT_NEAR(map->localToGlobal({100, 100}).x, 100, 1e-9);
    // A hundred notches are cut to 1 plus the tolerance of 0.5, and still announce a single
    // change.
    hand.wheel({100, 100}, 100);
    EXPECT_DOUBLE_EQ(map->scaleX(), 1.5);
    EXPECT_EQ(changes, 2);
}

TEST_F(Sheet, SpreadsTheFingersToZoomIn) {
    sheet->setZoomTolerance(1);
    putAt(0, -200);
    hand.press({50, 100}, 1);
    hand.press({150, 100}, 2);
    // The gap between the fingers grows from 100 to 150.
    hand.move({0, 100}, 1);
    EXPECT_GT(map->scaleX(), 1);
    EXPECT_EQ(map->scaleX(), map->scaleY());
    EXPECT_LE(map->getBounds(sheet).x, 0);
}

TEST_F(Sheet, ScrollsOnRequestWholeAndSilentlyUnlessTweened) {
    sheet->scroll({0, -33.4});
    EXPECT_EQ(at().y, -33);
    EXPECT_EQ(changes, 0);
    sheet->scroll({0, -1000}, true);
    hand.seconds(TouchSheet::SCROLL_DURATION + 0.1);
    EXPECT_EQ(at().y, -400);
    EXPECT_EQ(changes, 1);
}

TEST_F(Sheet, IgnoresDragsAndScrollsWhileDisabledButStillResets) {
    sheet->setEnabled(false);
    dragUp({20, 20});
    hand.release(lastFinger);
    sheet->scroll({0, -50});
    EXPECT_EQ(at().y, 0);
    map->setScale(2);
    sheet->setLockZoom(true);
    // The scale returns to 1, but the map is not centred on the point, which would put it at -200
    // in an enabled sheet.
    sheet->autoZoom({100, 300});
    EXPECT_EQ(map->scaleX(), 1);
    EXPECT_EQ(at().y, 0);
}

TEST_F(Sheet, CentresOnAPointAsFarAsTheEdgesAllow) {
    sheet->setLockZoom(true);
    struct Case {
        double pointY;
        double y;
        double scrollPos;
    };
    // The wanted y is 100 - pointY: -200 fits, 50 is cut to 0 and -490 to -400. The scroll
    // position is that y divided by -400.
    for (const Case& each : {Case{300, -200, 0.5}, Case{50, 0, 0}, Case{590, -400, 1}}) {
        sheet->autoZoom({100, each.pointY});
        EXPECT_EQ(at().y, each.y) << each.pointY;
        EXPECT_DOUBLE_EQ(sheet->scrollPos().y, each.scrollPos) << each.pointY;
        EXPECT_EQ(sheet->scrollPos().x, 0) << "the map is as wide as the view";
    }
}

} // namespace
} // namespace core
