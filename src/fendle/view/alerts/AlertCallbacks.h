#pragma once

#include <map>

#include "engine/base/Callback.h"

namespace fendle {

/// Carries a callback to a pop-up that opens by an event: the start parameters hold only a
/// number, and the pop-up takes the callback under that number once.
class AlertCallbacks {
public:
    AlertCallbacks() = delete;

    /// Keeps the callback and gives its number; 0 for an empty callback, which is not kept.
    static int put(engine::Callback<> callback) {
        if (!callback) {
            return 0;
        }
        _pending[++_lastId] = std::move(callback);
        return _lastId;
    }

    /// Hands over the callback of that number, or an empty one.
    static engine::Callback<> take(int id) {
        const auto pending = _pending.find(id);
        if (pending == _pending.end()) {
            return nullptr;
        }
        engine::Callback<> callback = std::move(pending->second);
        _pending.erase(pending);
        return callback;
    }

private:
    static inline std::map<int, engine::Callback<>> _pending;
    static inline int _lastId = 0;
};

} // namespace fendle
