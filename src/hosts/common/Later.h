#pragma once

#include <tuple>
#include <utility>

#include "engine/base/Callback.h"
#include "engine/time/Clock.h"

namespace hosts {

/// Calls back at the clock's next step, never inside the call that asked, so that a caller
/// always sees the same order whether an answer was ready at once or not.
template <class... Args, class... Values>
void later(engine::Callback<Args...> callback, Values&&... values) {
    engine::Clock::current().after(
        0, {engine::Owner::forever(), [callback = std::move(callback),
                                       values = std::make_tuple(std::forward<Values>(values)...)] {
                std::apply([&](const auto&... arguments) { callback(arguments...); }, values);
            }});
}

} // namespace hosts
