/*
 * Builds timelines from tweens, calls and labels and reads the moved numbers at chosen times of
 * the virtual clock. Tweens are appended one after another or at an offset, and the timeline then
 * moves them as one animation that can repeat, mirror, reverse, pause and grow. The tweens of the
 * dot are linear, so an expected value follows straight from the time. The log notes the frame in
 * which something was reported, which may come later than the moment it fell due.
 */
#include "MotionFixture.h"
#include "engine/motion/Timeline.h"

namespace engine {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

struct Timelines : MotionTest {
    Tween& moveX(double to, double seconds = 1) {
        return Tween::to(dot, seconds)->property(&Dot::x, &Dot::setX, to).ease(Ease::Linear);
    }
    Tween& moveY(double to, double seconds = 1) {
        return Tween::to(dot, seconds)->property(&Dot::y, &Dot::setY, to).ease(Ease::Linear);
    }

    // Runs a single frame at each of the times, with none between them, so the times must rise and
    // a large gap is one large step.
    std::vector<double> xsAt(std::initializer_list<std::int64_t> times) {
        std::vector<double> xs;
        for (const std::int64_t time : times) {
            frameAt(time);
            xs.push_back(dot->x());
        }
        return xs;
    }

    Scope scope;
};

TEST_F(Timelines, PlayInSequenceAndOverlapAtOffsets) {
    auto timeline = Timeline::make(&scope);
    timeline->append(moveX(100).onComplete(note("x")))
        .append(moveY(100), -0.5)
        .appendCall(note("call"))
        .append(moveX(0, 0.5))
        .onComplete(note("timeline"));
    // x runs from 0 to 1 s and y, moved back by 0.5, from 0.5 to 1.5. The call falls at 1.5 and
    // the last half second ends at 2.
    EXPECT_DOUBLE_EQ(timeline->duration(), 2);

    frameAt(750);
    EXPECT_DOUBLE_EQ(dot->x(), 75);
    EXPECT_DOUBLE_EQ(dot->y(), 25);
    frameAt(1500);
    EXPECT_EQ(dot->y(), 100);
    // The last tween starts from where the first one left the number.
    frameAt(1750);
    EXPECT_DOUBLE_EQ(dot->x(), 50);
    frameAt(2500);
    EXPECT_EQ(dot->x(), 0);
    // The first tween ends at 1 s and the timeline at 2 s, but both are noted at the next frame
    // that runs, 1500 and 2500.
    EXPECT_THAT(log, ElementsAre("x@1500", "call@1500", "timeline@2500"));
}

TEST_F(Timelines, ShowTheStartOfTheirFromTweensAtOnce) {
    dot->setAlpha(1);
    auto timeline = Timeline::make(&scope);
    timeline->append(moveX(100))
        .append(Tween::from(dot, 1)->property(&Dot::alpha, &Dot::setAlpha, 0).ease(Ease::Linear));
    // The tween starts a second later, yet its first value is in place before any frame has run.
    EXPECT_EQ(dot->alpha(), 0);
    frameAt(500);
    EXPECT_EQ(dot->alpha(), 0);
    frameAt(1500);
    EXPECT_EQ(dot->alpha(), 0.5);
    frameAt(2000);
    EXPECT_EQ(dot->alpha(), 1);
}

TEST_F(Timelines, CountFramesAndConvertWhatIsGivenInSeconds) {
    auto timeline = Timeline::make(&scope, TimeUnit::Frames);
    // The chain before insertCall is evaluated ahead of its arguments, as C++17 guarantees, so the
    // label is already set when labelTime asks for it.
    timeline->append(Tween::toInFrames(dot, 3)->property(&Dot::x, &Dot::setX, 3).ease(Ease::Linear))
        .appendLabel("turn")
        .append(moveY(10, 0.1))
        .insertCall(note("at the turn"), timeline->labelTime("turn"));
    // Three frames and 0.1 s, which becomes three more at 30 frames a second.
    EXPECT_EQ(timeline->duration(), 6);

    std::vector<double> xs;
    std::vector<double> ys;
    for (int frame = 1; frame <= 6; ++frame) {
        // The frames lie half a second apart, but progress goes by their count and not by the
        // clock.
        frameAt(frame * 500);
        xs.push_back(dot->x());
        ys.push_back(dot->y());
    }
    EXPECT_THAT(xs, ElementsAre(1, 2, 3, 3, 3, 3));
    EXPECT_THAT(ys, Pointwise(DoubleNear(1e-9), {0.0, 0.0, 0.0, 10.0 / 3, 20.0 / 3, 10.0}));
    EXPECT_THAT(log, ElementsAre("at the turn@1500"));
}

TEST_F(Timelines, GrowWhenAppendedToWhilePlaying) {
    auto timeline = Timeline::make(&scope);
    timeline->append(moveX(100)).onComplete(note("done"));
    frameAt(500);
    // Moves the end from 1 s to 2 s, so the frame at 1000 must not complete the timeline.
    timeline->append(moveX(200));
    frameAt(1000);
    EXPECT_THAT(log, ElementsAre());
    frameAt(1500);
    EXPECT_DOUBLE_EQ(dot->x(), 150);
    frameAt(2000);
    EXPECT_THAT(log, ElementsAre("done@2000"));
}

TEST_F(Timelines, RepeatWithAPauseFromTheFirstValues) {
    auto timeline = Timeline::make(&scope);
    timeline->append(moveX(100)).append(moveX(200)).repeat(1, 0.5).onComplete(note("done"));
    timeline->onRepeat(note("repeat"));
    // A pass takes 2 s and the pause 0.5 s. At 2250 the last value still stands; at 2750 the
    // second pass is 0.25 s in and x, back at its first value of 0, has reached 25.
    EXPECT_THAT(xsAt({1500, 2250, 2750, 3000, 4000, 4500, 5000}),
                ElementsAre(150, 200, 25, 50, 150, 200, 200));
    EXPECT_THAT(log, ElementsAre("repeat@2750", "done@4500"));
}

TEST_F(Timelines, MirroredRepeatsPlayTheirChildrenBackwards) {
    auto timeline = Timeline::make(&scope);
    timeline->append(moveX(100)).append(moveX(200)).mirror(1);
    EXPECT_THAT(xsAt({500, 1500, 2500, 3500, 4000}), ElementsAre(50, 150, 150, 50, 0));
}

TEST_F(Timelines, RepeatChildrenThatRepeatThemselves) {
    double glow = 0;
    int legs = 0;
    auto pulse = Tween::to(&scope, 0.3);
    pulse
        ->property(TweenProperty::named(
                       "glow", [&] { return glow; }, [&](double value) { glow = value; }),
                   0.2)
        .ease(Ease::Linear)
        .mirror(7)
        .onRepeat([&] { ++legs; });
    Timeline::make(&scope)->append(pulse).repeat(Animation::FOREVER, 1);

    std::vector<double> glows;
    std::vector<int> legCounts;
    // Eight legs of 0.3 s make 2.4 s, and with the pause of 1 s a round takes 3.4 s. Thus 3000
    // lies in the pause, and 3550 is 0.15 s into the next round, half way up to 0.2.
    const std::vector<std::int64_t> samples{150, 450, 2400, 3000, 3550, 3850};
    for (std::int64_t time = 50; time <= samples.back(); time += 50) {
        frameAt(time);
        if (std::find(samples.begin(), samples.end(), time) != samples.end()) {
            glows.push_back(glow);
            legCounts.push_back(legs);
        }
    }
    EXPECT_THAT(glows, Pointwise(DoubleNear(1e-9), {0.1, 0.1, 0.0, 0.0, 0.1, 0.1}));
    EXPECT_THAT(legCounts, ElementsAre(0, 1, 7, 7, 7, 8));
}

TEST_F(Timelines, PlayBackwardsPauseAndRestart) {
    auto timeline = Timeline::make(&scope);
    timeline->append(moveX(100)).append(moveX(200)).onComplete(note("done"));
    frameAt(1500);
    timeline->reverse();
    EXPECT_THAT(xsAt({2000, 2250}), ElementsAre(100, 75));
    timeline->pause();
    EXPECT_THAT(xsAt({2750}), ElementsAre(75));
    timeline->resume();
    EXPECT_THAT(xsAt({3500}), ElementsAre(0));
    EXPECT_THAT(log, ElementsAre("done@3500"));

    // Restarting also turns the direction forwards again: half a second later x is at 50.
    timeline->restart();
    EXPECT_THAT(xsAt({4000, 5250}), ElementsAre(50, 175));
}

TEST_F(Timelines, EndWithTheirOwnerAndSkipTweensWhoseTargetIsGone) {
    auto timeline = Timeline::make(&scope);
    timeline->append(moveX(100)).appendCall(note("call"));
    auto other = Timeline::make(&scope);
    // A tween without properties serves as a wait of one second.
    other->append(Tween::to(&scope, 1)).appendCall(note("other"));
    frameAt(500);
    dot->dispose();
    frameAt(1500);
    EXPECT_DOUBLE_EQ(dot->x(), 50);
    EXPECT_THAT(log, ElementsAre("call@1500", "other@1500"));

    auto third = Timeline::make(&scope);
    third->append(Tween::to(&scope, 1)).appendCall(note("third"));
    scope.cancelAll();
    frameAt(3000);
    EXPECT_EQ(log.size(), 2);
}

TEST_F(Timelines, AreStoppedByTheirTargetsOnceBegun) {
    auto timeline = Timeline::make(&scope);
    timeline->append(moveX(100)).append(moveY(100)).appendCall(note("end"));
    frameAt(500);
    EXPECT_TRUE(tweener.isTweening(dot));
    tweener.stopTweensOf(dot);
    EXPECT_FALSE(tweener.isTweening(dot));
    frameAt(2500);
    EXPECT_EQ(dot->x(), 50);
    // The tween of y had not begun when the dot's tweens were stopped, but its timeline had, so it
    // is stopped with the rest. The timeline itself runs its full time and still makes its call.
    EXPECT_EQ(dot->y(), 0);
    EXPECT_THAT(log, ElementsAre("end@2500"));
}

} // namespace
} // namespace engine
