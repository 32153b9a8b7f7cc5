#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/Owner.h"

namespace engine {

/// A function to be called later on behalf of an owner, written `{this, [this] { ... }}`.
///
/// Calling it does nothing when it is empty or its owner is gone. The function may take the
/// arguments or none at all, and may replace or destroy the callback while it runs.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Function>
    Callback(const Owner* owner, Function function) : _lifetime(owner->lifetime()) {
        if constexpr (std::is_invocable_v<Function&, Args...>) {
            _function = std::make_shared<Stored>(std::move(function));
        } else {
            _function = std::make_shared<Stored>(
                [function = std::move(function)](Args...) mutable { function(); });
        }
    }

    /// Whether calling it would do anything.
    explicit operator bool() const { return _lifetime.isAlive(); }

    void operator()(Args... arguments) const {
        if (*this) {
            const auto running = _function;
            (*running)(std::forward<Args>(arguments)...);
        }
    }

    const Lifetime& lifetime() const { return _lifetime; }

private:
    using Stored = std::function<void(Args...)>;

    Lifetime _lifetime;
    std::shared_ptr<Stored> _function;
};

} // namespace engine
