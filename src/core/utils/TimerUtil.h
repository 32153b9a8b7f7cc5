#pragma once

#include <cstdint>

#include "engine/base/Callback.h"

namespace core {

/// The framework's call-later queue: a function handed to it runs at the next tick of one shared
/// timer, so that a handler can finish, and the scene draw, before the follow-up starts.
///
/// Calls run in the order queued; a call queued during a tick runs in that same tick. The timer
/// stops while nothing is pending, so a call queued then waits one whole interval.
class TimerUtil {
public:
    TimerUtil() = delete;

    /// The tick interval in milliseconds.
    static inline int CALL_LATER_DELAY = 33;

    /// Queues the call and gives its id, the first being 1.
    static std::uint32_t callLater(engine::Callback<> call);

    /// Forgets a pending call. An id that is not pending changes nothing.
    static void cancelCall(std::uint32_t id);

private:
    static void tick();
};

} // namespace core
