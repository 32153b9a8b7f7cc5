/*
 * Runs delayed calls through TimerUtil against a Clock that the test moves by hand, so no real
 * time has to pass. Each test makes its clock before it queues a call, and the queue is run once
 * the clock has gone 33 further.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/utils/TimerUtil.h"
#include "engine/time/Clock.h"

namespace core {
namespace {

using engine::Clock;
using engine::Owner;

TEST(CallLater, RunsInQueueOrderOnOneTick) {
    Clock clock;
    std::string order;
    TimerUtil::callLater({Owner::forever(), [&] { order += 'a'; }});
    TimerUtil::callLater({Owner::forever(), [&] {
                              order += 'b';
                              // Queued during the tick, so it runs before the timer stops.
                              TimerUtil::callLater({Owner::forever(), [&] { order += 'd'; }});
                          }});
    TimerUtil::callLater({Owner::forever(), [&] { order += 'c'; }});

    clock.advanceTo(32);
    EXPECT_EQ(order, "");
    clock.advanceTo(33);
    EXPECT_EQ(order, "abcd");
}

TEST(CallLater, CancelsOnlyTheCallItNames) {
    Clock clock;
    std::string order;
    const auto first = TimerUtil::callLater({Owner::forever(), [&] { order += 'a'; }});
    const auto second = TimerUtil::callLater({Owner::forever(), [&] { order += 'b'; }});
    EXPECT_EQ(second, first + 1);

    TimerUtil::cancelCall(first);
    clock.advanceTo(33);
    // This call has already run; cancelling it late must have no effect.
    TimerUtil::cancelCall(second);
    EXPECT_EQ(order, "b");
}

TEST(CallLater, WaitsAWholeIntervalOnceTheTimerHasStopped) {
    Clock clock;
    int runs = 0;
    TimerUtil::callLater({Owner::forever(), [&] { ++runs; }});
    clock.advanceTo(33);

    clock.advanceTo(50);
    // The timer stopped after the tick at 33, so the wait starts anew here: 50 + 33 = 83. A timer
    // still running would have ticked at 66.
    TimerUtil::callLater({Owner::forever(), [&] { ++runs; }});
    clock.advanceTo(82);
    EXPECT_EQ(runs, 1);
    clock.advanceTo(83);
    EXPECT_EQ(runs, 2);
}

} // namespace
} // namespace core
