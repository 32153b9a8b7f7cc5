#pragma once

#include "engine/time/Clock.h"

namespace engine {

/// A slot for one wait: starting it again replaces what it was waiting for.
///
///     Timer _dropTimer{this};
///     _dropTimer.restart(DROP_DELAY, [this] { dropGems(); });
class Timer {
public:
    explicit Timer(const Owner* owner) : _owner(owner) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { stop(); }

    template <class Function>
    void restart(double seconds, Function function) {
        stop();
        _scheduled = Clock::current().after(seconds, {_owner, std::move(function)});
    }

    template <class Function>
    void repeat(double seconds, Function function) {
        stop();
        _scheduled = Clock::current().every(seconds, {_owner, std::move(function)});
    }

    void stop() { _scheduled.cancel(); }
    bool isRunning() const { return _scheduled.isPending(); }

private:
    const Owner* _owner;
    Scheduled _scheduled;
};

} // namespace engine
