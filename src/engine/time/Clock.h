#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Current.h"

namespace engine {

/// Something that waits on the clock. The handle may be dropped, or kept after the wait has ended.
class Scheduled {
public:
    Scheduled() = default;

    bool isPending() const;
    void cancel();

private:
    friend class Clock;
    struct Task;
    explicit Scheduled(std::weak_ptr<Task> task) : _task(std::move(task)) {}

    std::weak_ptr<Task> _task;
};

/// The one clock, which drives timers, frames, tweens and animations.
///
/// It has no time of its own: a host tells it how far real or virtual time has come and when a
/// frame is due. Delays are given in seconds and kept in whole milliseconds. Timers run by due
/// time, then first in, first out; a frame's callbacks run in the order added.
class Clock : public Current<Clock> {
public:
    /// Takes the date at which it starts, in milliseconds since 1970.
    explicit Clock(double startDate = 0);
    ~Clock();

    /// Milliseconds since the clock started.
    std::int64_t now() const { return _now; }
    /// Milliseconds since 1970.
    double date() const { return _startDate + static_cast<double>(_now); }
    /// Follows a change of the system's date, which moves no timer.
    void setDate(double date) { _startDate = date - static_cast<double>(_now); }

    double frameRate() const { return _frameRate; }
    void setFrameRate(double framesPerSecond) { _frameRate = framesPerSecond; }
    std::int64_t frameCount() const { return _frameCount; }

    Scheduled after(double seconds, Callback<> callback);
    Scheduled every(double seconds, Callback<> callback);
    /// Runs in the n-th frame from now, the next frame being the first.
    Scheduled afterFrames(int frames, Callback<> callback);
    /// The callback is given the seconds since the last frame.
    Scheduled everyFrame(Callback<double> callback);

    /// As `everyFrame`, for the scene's frame animations and particles, which stand still while the
    /// scene is stopped.
    Scheduled animate(Callback<double> callback);
    void setAnimating(bool animating) { _animating = animating; }

    /// For hosts: runs the timers that are due by then, each at its own time.
    void advanceTo(std::int64_t milliseconds);
    /// For hosts: runs one frame at the present time.
    void runFrame();

private:
    using Task = Scheduled::Task;

    struct Alarm {
        std::int64_t due;
        std::uint64_t order;
        std::shared_ptr<Task> task;
        bool operator>(const Alarm& other) const;
    };

    Scheduled setAlarm(std::int64_t delay, std::shared_ptr<Task> task);
    Scheduled addToFrames(Task task);
    void runInFrame(Task& task, double seconds) const;

    double _startDate;
    double _frameRate = 30;
    std::int64_t _now = 0;
    std::int64_t _lastFrameTime = 0;
    std::int64_t _frameCount = 0;
    std::uint64_t _alarmsSet = 0;
    bool _animating = true;
    std::vector<Alarm> _alarms; ///< A heap, with the soonest on top.
    std::vector<std::shared_ptr<Task>> _frameTasks;
};

} // namespace engine
