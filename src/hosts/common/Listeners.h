#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/Callback.h"

namespace hosts {

/// The callbacks that wait for one kind of report; those whose owners are gone drop out.
template <class... Args>
class Listeners {
public:
    void add(engine::Callback<Args...> callback) { _callbacks.push_back(std::move(callback)); }

    void notify(Args... arguments) {
        std::erase_if(_callbacks, [](const auto& callback) { return !callback; });
        // A listener may add others while it runs, so the list is walked as it stood.
        const auto callbacks = _callbacks;
        for (const auto& callback : callbacks) {
            callback(arguments...);
        }
    }

private:
    std::vector<engine::Callback<Args...>> _callbacks;
};

} // namespace hosts
