/*
 * Drives a clock by hand and checks when timers, frame callbacks and animations run, by logging
 * calls with the clock's time in milliseconds, while delays are given in seconds.
 */
#include <gmock/gmock.h>

#include "engine/base/Actor.h"
#include "engine/time/Clock.h"
#include "engine/time/Timer.h"

namespace engine {
namespace {

using testing::ElementsAre;

struct TheClock : testing::Test {
    auto note(const std::string& name) {
        return [this, name] { log.push_back(name + "@" + std::to_string(clock.now())); };
    }

    Clock clock;
    Scope scope;
    std::vector<std::string> log;
};

TEST_F(TheClock, RunsTimersByDueTimeThenInTheOrderSet) {
    scope.after(0.21, note("late"));
    // 3 * 0.07 need not equal 0.21 in floating point, yet both timers come due at 210 ms and keep
    // the order in which they were set.
    scope.after(3 * 0.07, note("later"));
    scope.every(0.1, note("tick"));
    scope.after(0.05, [&] { scope.after(0.01, note("nested")); });

    clock.advanceTo(250);
    EXPECT_THAT(log, ElementsAre("nested@60", "tick@100", "tick@200", "late@210", "later@210"));
}

TEST_F(TheClock, ATimerWaitsOnlyForItsLatestStart) {
    Timer timer(&scope);
    timer.restart(0.3, note("first"));
    clock.advanceTo(200);
    // The timer starts anew at 200 ms, so it is due at 500 and the pending run at 300 is dropped.
    timer.repeat(0.3, [&] {
        note("second")();
        timer.stop();
    });

    clock.advanceTo(2000);
    EXPECT_THAT(log, ElementsAre("second@500"));
    EXPECT_FALSE(timer.isRunning());
}

TEST_F(TheClock, CountsFramesAndHoldsAnimationsWhileTheSceneIsStopped) {
    double played = 0;
    double animated = 0;
    scope.everyFrame([&](double seconds) { played += seconds; });
    clock.animate({&scope, [&](double seconds) { animated += seconds; }});
    scope.afterFrames(2, [&] { scope.afterFrames(1, note("third")); });

    for (int frame = 1; frame <= 4; ++frame) {
        // Stopping frame 2 costs the animation its 0.25 s for good: 3 frames give 0.75, while
        // everyFrame gets all 4 and 1.0.
        clock.setAnimating(frame != 2);
        clock.advanceTo(frame * 250);
        clock.runFrame();
    }
    EXPECT_THAT(log, ElementsAre("third@750"));
    EXPECT_EQ(played, 1.0);
    EXPECT_EQ(animated, 0.75);
}

} // namespace
} // namespace engine
