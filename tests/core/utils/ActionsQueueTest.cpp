/*
 * Checks the ways a queue of actions can be run: by hand, all at once, on a timer or on an event.
 * Each step appends its letter to a string, so that string shows which steps ran and in what
 * order, while a counter shows how often the queue reported completion. Timed runs need a clock
 * made before they start and move only when a test advances it.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/utils/ActionsQueue.h"
#include "engine/base/EventDispatcher.h"
#include "engine/time/Clock.h"

namespace core {
namespace {

using engine::Clock;
using engine::Event;
using engine::EventDispatcher;
using engine::Owner;

/// A queue of steps that write their letters into `ran`, and counts its completions.
struct Steps {
    std::string ran;
    int completions = 0;
    ActionsQueue queue{[this] { ++completions; }};

    // The actions hold a pointer to this object, so it must stay where it is while they are
    // queued. The letter is copied into each one.
    void push(std::string letters) {
        for (const char letter : letters) {
            queue.pushAction({Owner::forever(), [this, letter] { ran += letter; }});
        }
    }
};

TEST(ActionsQueue, StepByStepCompletesOnceAfterTheLastStep) {
    Steps steps;
    steps.push("abc");

    steps.queue.executeFirst();
    EXPECT_TRUE(steps.queue.nextAction());
    steps.queue.executeNext();
    EXPECT_EQ(steps.completions, 0);
    steps.queue.executeNext();
    EXPECT_EQ(steps.ran, "abc");
    EXPECT_EQ(steps.completions, 1);
    EXPECT_FALSE(steps.queue.nextAction());
    // The last step is still remembered after the queue has run out.
    EXPECT_TRUE(steps.queue.lastCalledAction());

    // Another call past the end neither runs a step nor completes again.
    steps.queue.executeNext();
    EXPECT_EQ(steps.completions, 1);
}

TEST(ActionsQueue, ReordersAndTakesOutWithoutRunning) {
    Steps steps;
    steps.push("abcd");
    // The queue becomes zabcd, then zabc, abc and finally cba, so the last action is a and the
    // rest run as c, b.
    steps.queue.unshiftAction({Owner::forever(), [&] { steps.ran += 'z'; }});
    steps.queue.popAction();
    steps.queue.shiftAction();
    steps.queue.reverseActions();

    steps.queue.executeLast();
    EXPECT_EQ(steps.ran, "a");
    steps.queue.instantExecution();
    EXPECT_EQ(steps.ran, "acb");
}

TEST(ActionsQueue, InstantExecutionRunsWhatStepsQueueMeanwhile) {
    Steps steps;
    steps.queue.pushAction({Owner::forever(), [&] {
                                steps.ran += 'a';
                                steps.push("b");
                            }});
    // Step b joins while a is running, yet belongs to the same run and shares its one completion.
    steps.queue.instantExecution();
    EXPECT_EQ(steps.ran, "ab");
    EXPECT_EQ(steps.completions, 1);

    // An empty queue has nothing to complete.
    steps.queue.instantExecution();
    EXPECT_EQ(steps.completions, 1);
}

TEST(ActionsQueue, DelayedExecutionRunsOnePerTick) {
    Clock clock;
    Steps steps;
    steps.push("abc");
    steps.queue.delayedExecution(0.5);
    // Queued after the start, so it waits for another run.
    steps.push("d");

    clock.advanceTo(499);
    EXPECT_EQ(steps.ran, "");
    clock.advanceTo(500);
    EXPECT_EQ(steps.ran, "a");
    // One advance over two ticks, at 1000 and 1500, runs both b and c.
    clock.advanceTo(1500);
    EXPECT_EQ(steps.ran, "abc");
    clock.advanceTo(5000);
    EXPECT_EQ(steps.ran, "abc");
    // Steps that have run leave the queue, so only d is left.
    EXPECT_EQ(steps.queue.actionsNo(), 1u);
}

TEST(ActionsQueue, EventExecutionRunsTheFirstAtOnceAndStopsListeningWhenEmpty) {
    EventDispatcher dispatcher;
    Steps steps;
    steps.push("ab");

    steps.queue.eventExecution(&dispatcher, Event::COMPLETE);
    EXPECT_EQ(steps.ran, "a");
    dispatcher.dispatch(Event::COMPLETE);
    EXPECT_EQ(steps.ran, "ab");
    EXPECT_EQ(steps.completions, 1);

    // The emptied queue has dropped its listener, so c stays queued when the event comes again.
    steps.push("c");
    dispatcher.dispatch(Event::COMPLETE);
    EXPECT_EQ(steps.ran, "ab");
}

TEST(ActionsQueue, DestroyEndsARunUnderWay) {
    Clock clock;
    Steps steps;
    steps.push("ab");
    steps.queue.delayedExecution(0.1);
    steps.queue.destroy();
    // A step added after the end does not revive the timed run.
    steps.push("c");
    clock.advanceTo(1000);
    EXPECT_EQ(steps.ran, "");
    EXPECT_EQ(steps.completions, 0);
}

} // namespace
} // namespace core
