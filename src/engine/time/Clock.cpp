/*
 * Runs callbacks at set times and in frames. Timers wait in a heap that Clock::advanceTo works off
 * up to the given time, moving the present from one due time to the next; frame callbacks wait in
 * a list that Clock::runFrame walks. Both own their tasks, while a Scheduled handle only observes
 * one, so cancelling clears the task in place and leaves its entry to be dropped later.
 */
#include "engine/time/Clock.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/base/Numbers.h"
#include "engine/base/Object.h"

namespace engine {
namespace {

constexpr double LONGEST_DELAY = 1e12;

// Negative, zero and NaN delays become 0. The cap keeps the conversion within 64 bits, even for
// infinity: 1e12 seconds are 1e15 milliseconds.
std::int64_t wholeMilliseconds(double seconds) {
    const double delay = seconds > 0 ? std::min(seconds, LONGEST_DELAY) : 0;
    return static_cast<std::int64_t>(roundHalfUp(delay * 1000));
}

} // namespace

struct Scheduled::Task {
    Callback<> action;
    Callback<double> frameAction;
    std::int64_t interval = 0;
    std::int64_t dueFrame = 0;
    bool isAnimation = false;

    bool isPending() const { return action || frameAction; }
    // The action is taken out before it is called, so the task is no longer pending while its
    // callback runs, and a cancel from inside cannot destroy the running callback.
    void runOnce() { std::exchange(action, nullptr)(); }
};

bool Scheduled::isPending() const {
    const auto task = _task.lock();
    return task && task->isPending();
}

void Scheduled::cancel() {
    if (const auto task = _task.lock()) {
        *task = {};
    }
}

bool Clock::Alarm::operator>(const Alarm& other) const {
    return due != other.due ? due > other.due : order > other.order;
}

Clock::Clock(double startDate) : _startDate(startDate) {}

Clock::~Clock() {
    Object::freeUnreferenced();
    // Dropping the tasks also drops what their callbacks hold, hence the second sweep below.
    _alarms.clear();
    _frameTasks.clear();
    Object::freeUnreferenced();
}

Scheduled Clock::after(double seconds, Callback<> callback) {
    return setAlarm(wholeMilliseconds(seconds),
                    std::make_shared<Task>(Task{.action = std::move(callback)}));
}

Scheduled Clock::every(double seconds, Callback<> callback) {
    // An interval of 0 would mark the task as a one-shot, so 0.0004 seconds, which rounds to 0,
    // repeats every millisecond.
    const auto interval = std::max<std::int64_t>(wholeMilliseconds(seconds), 1);
    return setAlarm(interval, std::make_shared<Task>(
                                  Task{.action = std::move(callback), .interval = interval}));
}

Scheduled Clock::afterFrames(int frames, Callback<> callback) {
    return addToFrames({.action = std::move(callback), .dueFrame = _frameCount + frames});
}

Scheduled Clock::everyFrame(Callback<double> callback) {
    return addToFrames({.frameAction = std::move(callback)});
}

Scheduled Clock::animate(Callback<double> callback) {
    return addToFrames({.frameAction = std::move(callback), .isAnimation = true});
}

Scheduled Clock::setAlarm(std::int64_t delay, std::shared_ptr<Task> task) {
    // The handle must be made before the task is moved into the heap.
    Scheduled handle(task);
    _alarms.push_back({_now + delay, _alarmsSet++, std::move(task)});
    std::push_heap(_alarms.begin(), _alarms.end(), std::greater());
    return handle;
}

Scheduled Clock::addToFrames(Task task) {
    return Scheduled(_frameTasks.emplace_back(std::make_shared<Task>(std::move(task))));
}

void Clock::advanceTo(std::int64_t milliseconds) {
    while (!_alarms.empty() && _alarms.front().due <= milliseconds) {
        std::pop_heap(_alarms.begin(), _alarms.end(), std::greater());
        // The alarm leaves the heap before its callback runs, because the callback may set new
        // alarms. This local keeps the task alive meanwhile.
        const Alarm alarm = std::move(_alarms.back());
        _alarms.pop_back();
        _now = std::max(_now, alarm.due);

        Task& task = *alarm.task;
        if (task.interval > 0 && task.isPending()) {
            // Set again before the call, so the callback can cancel its own next run. The next due
            // time counts from this one: with a 1 second interval, advancing from 0 to 3500 runs
            // it at 1000, 2000 and 3000 and leaves 4000 waiting.
            setAlarm(task.interval, alarm.task);
            task.action();
        } else {
            task.runOnce();
        }
        Object::freeUnreferenced();
    }
    _now = std::max(_now, milliseconds);
}

void Clock::runFrame() {
    const double seconds = static_cast<double>(_now - std::exchange(_lastFrameTime, _now)) / 1000;
    ++_frameCount;

    // What a callback adds waits for the next frame.
    const std::size_t count = _frameTasks.size();
    // Walked by index, since a callback may add tasks and make the vector reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        runInFrame(*_frameTasks[i], seconds);
    }
    std::erase_if(_frameTasks, [](const auto& task) { return !task->isPending(); });
    Object::freeUnreferenced();
}

void Clock::runInFrame(Task& task, double seconds) const {
    if (task.action && task.dueFrame <= _frameCount) {
        task.runOnce();
    } else if (_animating || !task.isAnimation) {
        // Tasks from afterFrames that are not due yet, and cancelled ones, also come here with an
        // empty frameAction, so calling an empty Callback has to do nothing.
        task.frameAction(seconds);
    }
}

} // namespace engine
