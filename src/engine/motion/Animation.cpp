#include "engine/motion/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/motion/Timeline.h"
#include "engine/motion/Tweener.h"

namespace engine {
namespace {

/// Keeps a pass that ends exactly on a frame from counting as the start of the next one.
constexpr double PASS_TOLERANCE = 1e-9;

} // namespace

void Animation::restart() {
    _elapsed = BEFORE_START;
    _pass = 0;
    _completed = false;
    _reversed = false;
    _paused = false;
    if (!_parent) {
        play();
    }
    moveTo(0);
}

void Animation::finish() {
    if (!isAlive() || _completed) {
        return;
    }
    moveTo(_reversed ? 0 : endOfCourse());
    complete();
}

void Animation::reverse() {
    _reversed = !_reversed;
    if (_completed && !_parent) {
        _completed = false;
        play();
    }
}

bool Animation::isActive() const {
    const Animation& top = root();
    return isAlive() && top.isAlive() && top._running && !top._completed;
}

double Animation::totalDuration() const {
    if (_repeatCount == FOREVER && duration() + _repeatDelay > 0) {
        return std::numeric_limits<double>::infinity();
    }
    const double passes = _repeatCount + 1;
    return _delay + duration() * passes + _repeatDelay * (passes - 1);
}

const Animation& Animation::root() const {
    return _parent ? _parent->root() : *this;
}

void Animation::play() {
    if (!_running) {
        Tweener::current().run(shared_from_this());
    }
}

void Animation::setRepeat(int count, double delay, bool mirrored) {
    _repeatCount = std::max(count, FOREVER);
    _repeatDelay = delay;
    _mirrored = mirrored;
}

void Animation::scaleTimes(double factor) {
    _delay *= factor;
    _repeatDelay *= factor;
}

Animation::Position Animation::positionAt(double elapsed) const {
    const double sinceStart = elapsed - _delay;
    if (sinceStart < 0) {
        return {};
    }
    const double length = duration();
    const double passLength = length + _repeatDelay;
    if (_repeatCount == 0 || passLength <= 0) {
        return {std::min(sinceStart, length), 0, true};
    }
    int pass = static_cast<int>(std::floor(sinceStart / passLength + PASS_TOLERANCE));
    if (_repeatCount != FOREVER) {
        pass = std::min(pass, _repeatCount);
    }
    double time = std::clamp(sinceStart - pass * passLength, 0.0, length);
    if (_mirrored && pass % 2 == 1) {
        time = length - time;
    }
    return {time, pass, true};
}

double Animation::endOfCourse() const {
    const double total = totalDuration();
    return std::isinf(total) ? _delay + duration() : total;
}

void Animation::moveTo(double elapsed) {
    if (!isAlive()) {
        return;
    }
    _elapsed = std::min(elapsed, totalDuration());
    const Position position = positionAt(_elapsed);
    if (!position.begun) {
        renderBeforeStart();
        return;
    }
    if (!_begun) {
        _begun = true;
        begin();
        if (!call(_onStart)) {
            return;
        }
    }
    if (position.pass < _pass) {
        // Played back, as inside a timeline that starts over.
        _pass = position.pass;
    } else if (position.pass > _pass) {
        // What the end of the pass shows is shown, even when a frame skips over it.
        render(_mirrored && _pass % 2 == 1 ? 0 : duration());
        _pass = position.pass;
        if (!call(_onRepeat)) {
            return;
        }
    }
    render(position.time);
    call(_onUpdate);
}

bool Animation::advance(double delta) {
    if (!isAlive() || _completed) {
        return false;
    }
    if (_paused) {
        return true;
    }
    if (_reversed) {
        moveTo(std::max(elapsed() - delta, 0.0));
    } else {
        moveTo(elapsed() + delta);
    }
    if (isAlive() && (_reversed ? _elapsed <= 0 : _elapsed >= totalDuration())) {
        complete();
    }
    return isAlive() && !_completed;
}

void Animation::complete() {
    if (!_completed) {
        _completed = true;
        call(_onComplete);
    }
}

bool Animation::call(const std::function<void()>& callback) {
    if (callback) {
        // The callback may drop the last hold on the animation.
        const auto keep = shared_from_this();
        const auto function = callback;
        function();
    }
    return isAlive();
}

void Animation::adoptUnit(TimeUnit unit, double framesPerSecond) {
    if (unit != _unit) {
        scaleTimes(unit == TimeUnit::Frames ? framesPerSecond : 1 / framesPerSecond);
        _unit = unit;
    }
}

} // namespace engine
