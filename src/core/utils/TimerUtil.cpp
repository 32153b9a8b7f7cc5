/*
 * Runs queued calls from one shared repeating timer: queueing a call starts the timer if it is not
 * pending, and a tick empties the queue, then cancels it.
 */
#include "core/utils/TimerUtil.h"

#include <deque>
#include <utility>

#include "engine/time/Clock.h"

namespace core {
namespace {

struct PendingCall {
    std::uint32_t id;
    engine::Callback<> call;
};

struct CallLaterQueue {
    std::deque<PendingCall> calls;
    std::uint32_t lastId = 0;
    engine::Scheduled timer;
};

CallLaterQueue& queue() {
    static CallLaterQueue instance;
    return instance;
}

} // namespace

std::uint32_t TimerUtil::callLater(engine::Callback<> call) {
    CallLaterQueue& pending = queue();
    const std::uint32_t id = ++pending.lastId;
    pending.calls.push_back({id, std::move(call)});
    if (!pending.timer.isPending()) {
        // The 1000.0 keeps the division in floating point: 33 gives 0.033 seconds, where
        // whole-number division would give 0.
        pending.timer = engine::Clock::current().every(CALL_LATER_DELAY / 1000.0,
                                                       {engine::Owner::forever(), [] { tick(); }});
    }
    return id;
}

void TimerUtil::cancelCall(std::uint32_t id) {
    std::erase_if(queue().calls, [id](const PendingCall& pending) { return pending.id == id; });
}

void TimerUtil::tick() {
    CallLaterQueue& pending = queue();
    // The queue is read afresh on each pass, so a running call can still cancel those behind it.
    while (!pending.calls.empty()) {
        const PendingCall next = std::move(pending.calls.front());
        pending.calls.pop_front();
        next.call();
    }
    pending.timer.cancel();
}

} // namespace core
