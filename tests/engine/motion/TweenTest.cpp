/*
 * Moves the numbers of a dot with single tweens on a virtual clock and checks the values, the
 * callbacks and what the tweener still holds. A test makes its tweens, runs frames at chosen times
 * in milliseconds and compares; frameAt jumps straight to a time, so nothing happens in between.
 * Where two tweens meet on one number, the tests settle which of them moves it and from what
 * value. The last two tests measure paths directly, without a clock.
 */
#include <cmath>

#include "MotionFixture.h"

namespace engine {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

using Tweens = MotionTest;

TEST_F(Tweens, MoveTheirNumbersAlongTheCurveAndCompleteOnce) {
    Tween::to(dot, 1)->property(&Dot::x, &Dot::setX, 100).ease(Ease::Linear).onComplete(note("x"));
    // At 250 ms the default curve gives 1 - 0.75² = 0.4375, hence 43.75 below.
    Tween::to(dot, 1)->property(&Dot::y, &Dot::setY, 100).onComplete(note("y"));

    std::vector<double> xs;
    std::vector<double> ys;
    for (const std::int64_t time : {250, 500, 1000, 1500}) {
        frameAt(time);
        xs.push_back(dot->x());
        ys.push_back(dot->y());
    }
    EXPECT_THAT(xs, ElementsAre(25, 50, 100, 100));
    // Without a named curve a tween eases out quadratically.
    EXPECT_THAT(ys, ElementsAre(43.75, 75, 100, 100));
    // The frame at 1500 comes after the end and must not report it a second time.
    EXPECT_THAT(log, ElementsAre("x@1000", "y@1000"));
    EXPECT_FALSE(tweener.isTweening(dot));
    EXPECT_EQ(tweener.runningCount(), 0);
}

TEST_F(Tweens, InFramesCountFramesWhateverTheTime) {
    Tween::toInFrames(dot, 4)->property(&Dot::x, &Dot::setX, 8).ease(Ease::Linear);
    std::vector<double> xs;
    // The gaps are uneven on purpose: each frame adds a quarter of 8, whether 1 ms or 699 ms have
    // passed.
    for (const std::int64_t time : {5, 200, 201, 900}) {
        frameAt(time);
        xs.push_back(dot->x());
    }
    EXPECT_THAT(xs, ElementsAre(2, 4, 6, 8));
}

TEST_F(Tweens, StartWhenMadeEvenBetweenFrames) {
    frameAt(100);
    clock.advanceTo(150);
    Tween::to(dot, 1)->property(&Dot::x, &Dot::setX, 100).ease(Ease::Linear);
    frameAt(200);
    // The tween counts from 150, when it was made, so 50 ms have passed. Counted from the last
    // frame it would be at 10, from the next one at 0.
    EXPECT_DOUBLE_EQ(dot->x(), 5);
}

TEST_F(Tweens, TakeOverOnlyTheNumbersTheyShare) {
    Tween::to(dot, 1)
        ->property(&Dot::x, &Dot::setX, 100)
        .property(&Dot::y, &Dot::setY, 100)
        .ease(Ease::Linear)
        .onComplete(note("older"));
    frameAt(500);
    // Takes x over at 50 and heads for 0, which gives 37.5 after a quarter of its time. The older
    // tween keeps y and still completes at its own time.
    Tween::to(dot, 1)->property(&Dot::x, &Dot::setX, 0).ease(Ease::Linear);

    frameAt(750);
    EXPECT_DOUBLE_EQ(dot->x(), 37.5);
    EXPECT_DOUBLE_EQ(dot->y(), 75);
    frameAt(1000);
    EXPECT_DOUBLE_EQ(dot->x(), 25);
    EXPECT_DOUBLE_EQ(dot->y(), 100);
    EXPECT_THAT(log, ElementsAre("older@1000"));
}

TEST_F(Tweens, TakeOverWhenTheirDelayEndsNotBefore) {
    Tween::to(dot, 1)->property(&Dot::x, &Dot::setX, 100).ease(Ease::Linear);
    Tween::to(dot, 1)->property(&Dot::x, &Dot::setX, -100).ease(Ease::Linear).delay(0.5);
    frameAt(250);
    EXPECT_DOUBLE_EQ(dot->x(), 25);
    // This frame falls where the delay ends. The first tween has brought x to 50, and the second
    // takes that as its start; half way to -100 it stands at -25.
    frameAt(500);
    frameAt(1000);
    EXPECT_DOUBLE_EQ(dot->x(), 50 + (-100 - 50) * 0.5);
}

TEST_F(Tweens, FromTweensShowTheirStartAtOnceAlsoDuringTheirDelay) {
    dot->setX(40);
    Tween::from(dot, 1)->property(&Dot::alpha, &Dot::setAlpha, 0).delay(0.5).ease(Ease::Linear);
    // The offset is applied to the value held now: 40 - 40 = 0 is the start, and the tween runs
    // back up to 40.
    Tween::from(dot, 1)->propertyBy(&Dot::x, &Dot::setX, -40).ease(Ease::Linear);
    EXPECT_EQ(dot->alpha(), 0);
    EXPECT_EQ(dot->x(), 0);

    frameAt(250);
    EXPECT_EQ(dot->alpha(), 0);
    EXPECT_DOUBLE_EQ(dot->x(), 10);
    frameAt(1000);
    EXPECT_DOUBLE_EQ(dot->alpha(), 0.5);
    frameAt(1500);
    EXPECT_EQ(dot->alpha(), 1);
    EXPECT_EQ(dot->x(), 40);
}

TEST_F(Tweens, MirroredRepeatsGoBackAndForthWithTheirPauses) {
    Tween::to(dot, 1)
        ->property(&Dot::x, &Dot::setX, 10)
        .ease(Ease::Linear)
        .mirror(2, 0.5)
        .onRepeat(note("repeat"))
        .onComplete(note("done"));
    std::vector<double> xs;
    for (const std::int64_t time : {500, 1000, 1250, 2000, 2500, 2750, 3000, 3750, 4000, 4500}) {
        frameAt(time);
        xs.push_back(dot->x());
    }
    // Three legs of 1 s with two pauses of 0.5 s make 4 s. The way back runs from 1.5 to 2.5 s, so
    // 1250 still shows 10, 2000 is half way down and 2750 waits at 0.
    EXPECT_THAT(xs, ElementsAre(5, 10, 10, 5, 0, 0, 0, 7.5, 10, 10));
    // The first turn is due at 1500, in the frameless gap between 1250 and 2000, and is noted at
    // 2000.
    EXPECT_THAT(log, ElementsAre("repeat@2000", "repeat@3000", "done@4000"));
}

TEST_F(Tweens, PlainRepeatsStartOverAndForeverNeverEnds) {
    Tween::to(dot, 1)->property(&Dot::x, &Dot::setX, 10).ease(Ease::Linear).repeat(1);
    Tween::to(dot, 1)
        ->property(&Dot::y, &Dot::setY, 10)
        .ease(Ease::Linear)
        .repeat(Animation::FOREVER);
    frameAt(1500);
    EXPECT_DOUBLE_EQ(dot->x(), 5);
    // One step across many rounds: the tween repeated once rests at its end, while the endless one
    // is exactly between two rounds and shows 2.5 a quarter of a second later.
    frameAt(60'000);
    EXPECT_DOUBLE_EQ(dot->x(), 10);
    frameAt(60'250);
    EXPECT_DOUBLE_EQ(dot->y(), 2.5);
    EXPECT_TRUE(tweener.isTweening(dot));
}

TEST_F(Tweens, PlayBackwardsToTheirStartAndCompleteThere) {
    auto tween = Tween::to(dot, 1);
    tween->property(&Dot::x, &Dot::setX, 100).ease(Ease::Linear).onComplete(note("done"));
    frameAt(600);
    tween->reverse();
    frameAt(800);
    EXPECT_DOUBLE_EQ(dot->x(), 40);
    frameAt(1400);
    EXPECT_EQ(dot->x(), 0);
    // The start is reached at 1200, and the next frame, at 1400, reports it.
    EXPECT_THAT(log, ElementsAre("done@1400"));

    // Turned again once completed, it plays forwards from where it stands.
    tween->reverse();
    frameAt(1900);
    EXPECT_DOUBLE_EQ(dot->x(), 50);
}

TEST_F(Tweens, PauseResumeRestartAndJumpToTheirEnd) {
    auto tween = Tween::to(dot, 1);
    tween->property(&Dot::x, &Dot::setX, 100).ease(Ease::Linear).onComplete(note("done"));
    frameAt(200);
    tween->pause();
    frameAt(700);
    EXPECT_DOUBLE_EQ(dot->x(), 20);
    // A paused tween does not count as tweening, although it can be resumed. The 500 ms spent
    // paused are left out, so 100 ms after resuming x is at 30.
    EXPECT_FALSE(tweener.isTweening(dot));
    tween->resume();
    frameAt(800);
    EXPECT_DOUBLE_EQ(dot->x(), 30);

    tween->restart();
    // Restarting sets the first value at once, without waiting for a frame.
    EXPECT_EQ(dot->x(), 0);
    frameAt(900);
    EXPECT_DOUBLE_EQ(dot->x(), 10);

    tween->finish();
    // Finishing sets the last value and calls back at once, at the clock's current 900, and the
    // later frame must not call again.
    EXPECT_EQ(dot->x(), 100);
    EXPECT_THAT(log, ElementsAre("done@900"));
    frameAt(2000);
    EXPECT_THAT(log, ElementsAre("done@900"));
}

TEST_F(Tweens, EndWithTheirTargetAndNeverCallBackAfterIt) {
    int updates = 0;
    Tween::to(dot, 1)
        ->property(&Dot::x, &Dot::setX, 100)
        .onUpdate([&] { ++updates; })
        .onComplete(note("done"));
    // The dot owns this call as well, so disposing of the dot cancels it.
    Tween::delayedCall(dot, 2, note("later"));
    frameAt(500);
    const double reached = dot->x();
    dot->dispose();

    frameAt(3000);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(dot->x(), reached);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(tweener.isTweening(dot));
    EXPECT_EQ(tweener.runningCount(), 0);
}

TEST_F(Tweens, LetTheirTargetBeDisposedOfAndDroppedInTheirOwnCallback) {
    // The callback below empties the fixture's own handle, so a weak one is needed to make the
    // second tween and to look at the dot afterwards.
    Weak<Dot> weak = dot;
    int updates = 0;
    Tween::to(dot, 1)->property(&Dot::x, &Dot::setX, 100).onUpdate([&] {
        ++updates;
        dot.dispose();
    });
    Tween::to(weak, 1)->property(&Dot::y, &Dot::setY, 100).onUpdate(note("other"));
    frameAt(100);
    frameAt(200);
    EXPECT_EQ(updates, 1);
    // The second tween would have been updated in the same frame, but the first callback has
    // already disposed of their shared target.
    EXPECT_TRUE(log.empty());
    // Neither of the tweens keeps the dot alive once its handle is gone.
    EXPECT_EQ(weak.get(), nullptr);
}

TEST_F(Tweens, StopOnlyThoseUnderWay) {
    Tween::to(dot, 1)->property(&Dot::x, &Dot::setX, 100).onComplete(note("under way"));
    Tween::to(dot, 1)->property(&Dot::y, &Dot::setY, 100).delay(1).onComplete(note("waiting"));
    frameAt(500);
    EXPECT_TRUE(tweener.isTweening(dot));

    // The tween of y is still in its delay, so it is spared: it starts at 1000 and completes at
    // 2000.
    tweener.stopTweensOf(dot);
    const double stoppedAt = dot->x();
    frameAt(2000);
    EXPECT_EQ(dot->x(), stoppedAt);
    EXPECT_EQ(dot->y(), 100);
    EXPECT_THAT(log, ElementsAre("waiting@2000"));
    EXPECT_FALSE(tweener.isTweening(dot));
}

TEST_F(Tweens, RoundOnlyWhenAsked) {
    Tween::to(dot, 1)->property(&Dot::x, &Dot::setX, 10).ease(Ease::Linear).rounded();
    Tween::to(dot, 1)->property(&Dot::y, &Dot::setY, 10).ease(Ease::Linear);
    frameAt(250);
    // 2.5 goes up to 3, where rounding halves to the even number would give 2.
    EXPECT_EQ(dot->x(), 3);
    EXPECT_EQ(dot->y(), 2.5);
}

TEST_F(Tweens, TweenAnyNumberThroughNamedFunctions) {
    double glow = 1;
    // Makes a new property with new functions at each call. The second tween must still take glow
    // over from the first: it goes from 2 towards 0 and stands at 1, where the first alone would
    // have reached 3.
    const auto property = [&] {
        return TweenProperty::named(
            "glow", [&] { return glow; }, [&](double value) { glow = value; });
    };
    Tween::to(dot, 1)->propertyBy(property(), 2).ease(Ease::Linear);
    frameAt(500);
    EXPECT_DOUBLE_EQ(glow, 2);
    Tween::to(dot, 1)->property(property(), 0).ease(Ease::Linear);
    frameAt(1000);
    EXPECT_DOUBLE_EQ(glow, 1);
}

TEST_F(Tweens, CallLaterOnBehalfOfAnOwner) {
    Scope scope;
    Tween::delayedCall(&scope, 0.5, note("seconds"));
    Tween::delayedCallInFrames(&scope, 3, note("frames"));
    frameAt(100);
    frameAt(200);
    frameAt(300);
    frameAt(400);
    frameAt(500);
    // The third frame falls at 300, ahead of the half second, so the call made later comes first.
    EXPECT_THAT(log, ElementsAre("frames@300", "seconds@500"));

    Tween::delayedCall(&scope, 0.5, note("cancelled"));
    scope.cancelAll();
    frameAt(2000);
    EXPECT_EQ(log.size(), 2);
}

TEST_F(Tweens, FlyAlongCurvesAndTurnWithThem) {
    Tween::to(dot, 1)
        ->along(PathShape::Quadratic, {{50, 100}, {100, 0}}, dot->xProperty(), dot->yProperty())
        .turning(TweenProperty::of(dot.get(), &Dot::rotation, &Dot::setRotation))
        .ease(Ease::Linear);
    // The curve starts at (0, 0), where the dot stands, with (50, 100) as its control point. Half
    // way, y is 0.5 * 100 = 50, the top of the arc, where it runs level and the rotation is 0.
    frameAt(500);
    EXPECT_NEAR(dot->x(), 50, 1e-6);
    EXPECT_NEAR(dot->y(), 50, 1e-6);
    EXPECT_NEAR(dot->rotation(), 0, 1e-6);
    frameAt(1000);
    EXPECT_THAT((std::vector{dot->x(), dot->y()}), Pointwise(DoubleNear(1e-9), {100.0, 0.0}));
    // At the end the arc heads down and to the right, back to the axis.
    EXPECT_NEAR(dot->rotation(), std::atan2(-100, 50), 1e-6);
}

TEST_F(Tweens, FlyFromAPathEndingWhereTheTargetStands) {
    Tween::from(dot, 1)
        ->along(PathShape::Cubic, {{0, 10}, {0, 20}, {0, 30}}, dot->xProperty(), dot->yProperty())
        .ease(Ease::Linear);
    // The path starts at the dot's place but is flown from its far end, so y jumps to 30 at once
    // and comes back to 0.
    EXPECT_NEAR(dot->y(), 30, 1e-9);
    frameAt(500);
    EXPECT_NEAR(dot->y(), 15, 1e-6);
    frameAt(1000);
    EXPECT_NEAR(dot->y(), 0, 1e-9);
}

TEST(Paths, PassThroughTheirPointsAtAnEvenSpeed) {
    const std::vector<Point> points{{100, 0}, {100, 100}, {0, 100}};
    const Path path(PathShape::Through, {0, 0}, points);
    for (const Point point : points) {
        double nearest = 1e9;
        // The path is sampled at 2001 places, which seldom hit a point exactly, so coming within
        // 0.5 counts as passing through.
        for (int i = 0; i <= 2000; ++i) {
            nearest = std::min(nearest, distance(path.at(i / 2000.0), point));
        }
        EXPECT_LT(nearest, 0.5);
    }
    // Equal fractions of the way cover equal lengths.
    const double first = distance(path.at(0), path.at(0.01));
    const double middle = distance(path.at(0.5), path.at(0.51));
    EXPECT_NEAR(first, middle, 0.05 * first);
    EXPECT_EQ(path.at(1), (Point{0, 100}));
}

TEST(Paths, OfTooFewPointsStandStill) {
    // A cubic piece takes three points after its start. With two there is no piece to fly, so the
    // path stays at (5, 6) with no length.
    const Path path(PathShape::Cubic, {5, 6}, {{1, 1}, {2, 2}});
    EXPECT_NEAR(distance(path.at(0.5), {5, 6}), 0, 1e-9);
    EXPECT_NEAR(path.length(), 0, 1e-9);
}

} // namespace
} // namespace engine
