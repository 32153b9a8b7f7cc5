/*
 * Checks how a progress bar turns a value between its limits into the visible part of the meter's
 * picture, and where the moving edge then stands. The pictures are blank, since only sizes and
 * positions are compared. Without tweening a new value shows at once; with it, the value changes
 * only as the driver lets time pass.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "core/ui/LinearProgress.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/Stage.h"
#include "engine/scene/StageDriver.h"

namespace core {
namespace {

using engine::Point;
using engine::Rectangle;

engine::Texture blank(int width, int height) {
    return engine::Texture::fromBitmap(engine::Bitmap(width, height));
}

/// A meter of 100 by 20 (or 20 by 100 upright) over its bar, at (3, 4) inside the bar, in a
/// progress bar placed at (50, 60) of the stage; the limits are 0 and 200.
struct Meter : testing::Test {
    // The long side is 100 units on either axis, so both share the same sums: a value of 50 in 0
    // to 200 shows 25 units.
    engine::Ref<LinearProgress> made(std::string_view axis, bool invert, bool tweened = false) {
        const bool horizontal = axis == LinearProgress::HORIZONTAL_SCALE;
        auto progress = engine::make<LinearProgress>(blank(110, 110),
                                                     horizontal ? blank(100, 20) : blank(20, 100),
                                                     Point{3, 4}, tweened, axis, invert);
        progress->setPosition(50, 60);
        stage->addChild(progress);
        progress->setLimits(0, 200);
        return progress;
    }

    engine::Clock clock;
    engine::Tweener tweener;
    engine::Ref<engine::Stage> stage = engine::make<engine::Stage>(300, 300);
    engine::test::StageDriver time{*stage};
};

TEST_F(Meter, RevealsThePictureAlongItsAxisFromItsAnchor) {
    struct Case {
        std::string_view axis;
        bool invert;
        Rectangle shownOfQuarter; ///< The part of the meter's picture that 50 shows.
        Point edgeOfQuarter;      ///< Where the moving edge stands then, on the stage.
    };
    const auto H = LinearProgress::HORIZONTAL_SCALE;
    const auto V = LinearProgress::VERTICAL_SCALE;
    for (const Case& each : {
             // The meter's corner is at (50 + 3, 60 + 4) = (53, 64) on the stage. A level meter
             // grows from the left and an upright one from the bottom; inverting swaps the end, so
             // the level one then shows its last 25 units and its edge stands at 53 + 75.
             Case{H, false, {0, 0, 25, 20}, {53 + 25, 64}},
             Case{H, true, {75, 0, 25, 20}, {53 + 75, 64}},
             Case{V, false, {0, 75, 20, 25}, {53, 64 + 75}},
             Case{V, true, {0, 0, 20, 25}, {53, 64 + 25}},
         }) {
        auto progress = made(each.axis, each.invert);
        // The product is 0 whichever side has shrunk to nothing, so one check serves both axes.
        EXPECT_EQ(progress->meter()->bounds().width * progress->meter()->bounds().height, 0);

        progress->setValue(50);
        EXPECT_EQ(progress->meter()->texture().bounds(), each.shownOfQuarter) << each.axis;
        EXPECT_EQ(progress->currentPosition(), each.edgeOfQuarter) << each.axis;
        // Revealed in place: the meter covers the part of its full area that the picture shows.
        EXPECT_EQ(progress->meter()->bounds(), each.shownOfQuarter.moved({3, 4})) << each.axis;

        progress->setValue(300);
        EXPECT_EQ(progress->value(), 200);
        // Equal sizes mean that the picture is drawn at its own scale and not stretched.
        EXPECT_EQ(progress->meter()->texture().bounds().size(), progress->meter()->bounds().size());
        progress->removeFromParent(true);
    }
}

TEST_F(Meter, ShowsEqualLimitsFullAndAValueThatIsNoNumberAsTheLowerLimit) {
    auto progress = made(LinearProgress::HORIZONTAL_SCALE, false);
    // Equal limits leave a range of 0, where a plain share would be 0 / 0.
    progress->setLimits(5, 5, 5);
    EXPECT_EQ(progress->meter()->scaleX(), 1);
    EXPECT_EQ(progress->meter()->texture().bounds(), (Rectangle{0, 0, 100, 20}));

    progress->setLimits(0, 200);
    // Ordered comparisons with NaN are false, so a clamp made of them alone could let it through.
    progress->setValue(std::nan(""));
    EXPECT_EQ(progress->value(), 0);
    EXPECT_EQ(progress->meter()->scaleX(), 0);
}

TEST_F(Meter, MeasuresAValueWithoutShowingIt) {
    auto progress = made(LinearProgress::HORIZONTAL_SCALE, false);
    progress->setValue(100);
    // The answer is on the stage, for a full meter, while the value and the scale stay at their
    // half.
    EXPECT_EQ(progress->getValuePosition(200), (Point{53 + 100, 64}));
    EXPECT_EQ(progress->value(), 100);
    EXPECT_EQ(progress->meter()->scaleX(), 0.5);
    // Unlike the edge's position, this one is in the bar's own coordinates.
    EXPECT_EQ(progress->originPosition(), (Point{3, 4}));
}

TEST_F(Meter, TweensToAValueAndLetsALaterTweenEndLast) {
    // Static, so it stays at 0.7 after this test.
    LinearProgress::TWEEN_DURATION = 0.7;
    auto progress = made(LinearProgress::HORIZONTAL_SCALE, false, true);
    int updates = 0;
    progress->setTweenUpdate([&] { ++updates; });
    // Takes effect without a tween: the value is read back before any time has passed.
    progress->setInitialValue(20);
    EXPECT_EQ(progress->value(), 20);

    progress->setValue(200);
    time.seconds(0.3);
    const double halfway = progress->value();
    EXPECT_GT(halfway, 20);
    EXPECT_LT(halfway, 200);
    // The first tween runs from 0 to 0.7 seconds and this one from 0.3 to 1.0. At 0.8 only the
    // second is still running, and at 1.1 both are over, so the value must end at 100 and not at
    // 200.
    progress->setValue(100);
    time.seconds(0.5); // The first has ended at 200; the second goes on towards 100.
    EXPECT_LT(progress->value(), 200);
    time.seconds(0.3);
    EXPECT_EQ(progress->value(), 100);
    // The callback runs during the tweens, not just once at the end of each.
    EXPECT_GT(updates, 10);
}

} // namespace
} // namespace core
