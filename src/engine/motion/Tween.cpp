/*
 * Reads numbers of a target through getters, and on each render writes values between a start and
 * an end back through setters. A tween is first made, remembered and set playing; its tracks and
 * path are added afterwards and read their start values then. `begin` reads them again for a tween
 * that had to wait, and `render` then writes whatever is still active. Property keys tie tweens
 * together: through the Tweener, a newer tween makes older ones of the same target give up the
 * numbers it writes.
 */
#include "engine/motion/Tween.h"

#include "engine/base/Numbers.h"
#include "engine/motion/Tweener.h"

namespace engine {
namespace {

constexpr std::uint64_t HASH_OFFSET = 0xcbf29ce484222325;
constexpr std::uint64_t HASH_PRIME = 0x100000001b3;

// Counts up from 1, so a tween made later has the higher order, which is how the Tweener tells
// newer from older.
std::uint64_t nextOrder() {
    static std::uint64_t made = 0;
    return ++made;
}

} // namespace

TweenProperty TweenProperty::named(std::string_view name, std::function<double()> get,
                                   std::function<void(double)> set) {
    // The fixed seed gives equal names equal keys, whatever functions come with them. Keys of
    // member functions start from a seed of their type instead.
    return {hash(HASH_OFFSET, name), std::move(get), std::move(set)};
}

std::uint64_t TweenProperty::hash(std::uint64_t seed, std::string_view bytes) {
    std::uint64_t value = seed;
    for (const char byte : bytes) {
        // The byte goes in before the multiplication, so the order of the bytes matters as well as
        // their values.
        value = (value ^ static_cast<unsigned char>(byte)) * HASH_PRIME;
    }
    return value;
}

Tween::Tween(const Owner* target, double duration, TimeUnit unit, bool isFrom)
    : AnimationSettings(target, unit),
      _target(target),
      _duration(std::max(duration, 0.0)),
      _isFrom(isFrom),
      _order(nextOrder()) {}

std::shared_ptr<Tween> Tween::start(std::shared_ptr<Tween> tween) {
    // The Tweener finds tweens to stop or to take numbers from in this list alone, so each one
    // that starts here has to be entered.
    Tweener::current().remember(tween);
    tween->play();
    return tween;
}

std::shared_ptr<Tween> Tween::to(const Owner* target, double seconds) {
    return start(std::make_shared<Tween>(target, seconds, TimeUnit::Seconds, false));
}

std::shared_ptr<Tween> Tween::from(const Owner* target, double seconds) {
    return start(std::make_shared<Tween>(target, seconds, TimeUnit::Seconds, true));
}

std::shared_ptr<Tween> Tween::toInFrames(const Owner* target, int frames) {
    return start(std::make_shared<Tween>(target, frames, TimeUnit::Frames, false));
}

std::shared_ptr<Tween> Tween::fromInFrames(const Owner* target, int frames) {
    return start(std::make_shared<Tween>(target, frames, TimeUnit::Frames, true));
}

std::shared_ptr<Tween> Tween::delayedCall(const Owner* owner, double seconds,
                                          std::function<void()> function) {
    // With no tracks and no length the tween writes nothing: it waits out its delay and completes.
    auto call = to(owner, 0);
    call->delay(seconds).onComplete(std::move(function));
    return call;
}

std::shared_ptr<Tween> Tween::delayedCallInFrames(const Owner* owner, int frames,
                                                  std::function<void()> function) {
    auto call = toInFrames(owner, 0);
    call->delay(frames).onComplete(std::move(function));
    return call;
}

Tween& Tween::property(TweenProperty property, double value) {
    return addTrack(std::move(property), value, false);
}

Tween& Tween::propertyBy(TweenProperty property, double change) {
    return addTrack(std::move(property), change, true);
}

Tween& Tween::addTrack(TweenProperty property, double value, bool relative) {
    Track& track = _tracks.emplace_back(Track{std::move(property), value, relative});
    if (!_isFrom && isAlive()) {
        capture(track);
    } else if (_isFrom && isAlive()) {
        // The order matters. The present value is read before the start value overwrites it, since
        // it is where the tween has to end, and older tweens let go before the write, so that they
        // do not write over it.
        capture(track);
        takeOver({track.property.key});
        write(track.property, track.start);
    }
    return *this;
}

Tween& Tween::along(PathShape shape, std::vector<Point> points, TweenProperty x, TweenProperty y) {
    // A second call replaces the whole flight, including a rotation set by `turning`.
    _flight = Flight{shape, std::move(points), std::move(x), std::move(y)};
    if (!_isFrom && isAlive()) {
        captureFlight();
    } else if (_isFrom && isAlive()) {
        captureFlight();
        takeOver({_flight->x.key, _flight->y.key});
        renderFlight(0);
    }
    return *this;
}

Tween& Tween::turning(TweenProperty rotation, double offset) {
    // Without an earlier `along` there is no path to turn on, and the call has no effect.
    if (_flight) {
        _flight->rotation = std::move(rotation);
        _flight->rotationOffset = offset;
        if (_isFrom && isAlive()) {
            takeOver({_flight->rotation->key});
            // The position was already shown by `along`; this shows the angle at the same point.
            renderFlight(0);
        }
    }
    return *this;
}

bool Tween::animates(std::uint64_t propertyKey) const {
    for (const Track& track : _tracks) {
        if (track.active && track.property.key == propertyKey) {
            return true;
        }
    }
    return _flight && ((_flight->xActive && _flight->x.key == propertyKey) ||
                       (_flight->yActive && _flight->y.key == propertyKey) ||
                       (_flight->rotation && _flight->rotationActive &&
                        _flight->rotation->key == propertyKey));
}

void Tween::giveUp(const std::vector<std::uint64_t>& propertyKeys) {
    const auto given = [&](std::uint64_t key) {
        return std::find(propertyKeys.begin(), propertyKeys.end(), key) != propertyKeys.end();
    };
    for (Track& track : _tracks) {
        // Flags are only ever switched off here, so a number given up is not taken back when the
        // newer tween ends.
        track.active = track.active && !given(track.property.key);
    }
    if (_flight) {
        _flight->xActive = _flight->xActive && !given(_flight->x.key);
        _flight->yActive = _flight->yActive && !given(_flight->y.key);
        _flight->rotationActive =
            _flight->rotationActive && !(_flight->rotation && given(_flight->rotation->key));
    }
}

std::vector<std::uint64_t> Tween::propertyKeys() const {
    std::vector<std::uint64_t> keys;
    for (const Track& track : _tracks) {
        keys.push_back(track.property.key);
    }
    if (_flight) {
        keys.push_back(_flight->x.key);
        keys.push_back(_flight->y.key);
        if (_flight->rotation) {
            keys.push_back(_flight->rotation->key);
        }
    }
    return keys;
}

void Tween::takeOver(const std::vector<std::uint64_t>& propertyKeys) const {
    Tweener::current().takeOver(*this, propertyKeys);
}

// With the number at 10 and a relative value of 5, a `to` tween runs from 10 to 15 and a `from`
// tween from 15 to 10.
void Tween::capture(Track& track) const {
    const double current = track.property.get();
    const double given = track.relative ? current + track.value : track.value;
    track.start = _isFrom ? given : current;
    track.end = _isFrom ? current : given;
}

void Tween::captureFlight() {
    const Point start{_flight->x.get(), _flight->y.get()};
    // The path begins at the present position for both kinds of tween; `renderFlight` reverses it
    // for a `from` tween.
    _flight->path.emplace(_flight->shape, start, _flight->points);
}

void Tween::write(const TweenProperty& property, double value) const {
    property.set(_rounded ? roundHalfUp(value) : value);
}

bool Tween::startsWhereMade() const {
    // Asked when the tween begins, not when a track is added, because a delay or a parent may be
    // set after that.
    return _isFrom || (!parent() && delayTime() <= 0);
}

void Tween::begin() {
    // Something may have moved the number during the wait. If it was 10 when the track was added
    // and is 30 now, the tween starts from 30.
    if (!startsWhereMade()) {
        for (Track& track : _tracks) {
            capture(track);
        }
        if (_flight) {
            captureFlight();
        }
    }
    // A `from` tween took its numbers over when they were added, as it has been showing its start
    // values since.
    if (!_isFrom) {
        takeOver(propertyKeys());
    }
}

void Tween::render(double time) {
    // Counts a tween of no length as finished, which also avoids dividing by zero.
    const double fraction = _duration > 0 ? time / _duration : 1;
    const double eased = engine::ease(_ease, fraction);
    for (const Track& track : _tracks) {
        if (track.active) {
            write(track.property, interpolate(track.start, track.end, eased));
        }
    }
    if (_flight && _flight->path) {
        renderFlight(eased);
    }
}

void Tween::renderBeforeStart() {
    // A `to` tween that has begun puts its start values back when time is wound back past its
    // start. One that has not begun leaves the numbers alone, as they may still change before its
    // turn.
    if (_isFrom || hasBegun()) {
        render(0);
    }
}

void Tween::scaleTimes(double factor) {
    Animation::scaleTimes(factor);
    _duration *= factor;
}

void Tween::renderFlight(double fraction) const {
    const Flight& flight = *_flight;
    // For a `from` tween a fraction of 0.25 gives the point at 0.75, so it starts at the far end
    // and arrives where the target stood.
    const double along = _isFrom ? 1 - fraction : fraction;
    const Point point = flight.path->at(along);
    if (flight.xActive) {
        write(flight.x, point.x);
    }
    if (flight.yActive) {
        write(flight.y, point.y);
    }
    if (flight.rotation && flight.rotationActive) {
        // Set directly, not through `write`, so `rounded` does not apply to the angle.
        flight.rotation->set(flight.path->angleAt(along) + flight.rotationOffset);
    }
}

} // namespace engine
