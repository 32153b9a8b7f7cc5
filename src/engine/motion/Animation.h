#pragma once

#include <functional>
#include <limits>
#include <memory>

#include "engine/base/Owner.h"

namespace engine {

class Timeline;
class Tweener;

/// How an animation counts time: in seconds, or in the host's display frames.
enum class TimeUnit { Seconds, Frames };

/// Something that plays over time on the tween runner: a tween, a delayed call or a timeline.
///
/// Its course is an optional delay, then one pass of `duration()`, repeated `repeatCount` times
/// with a pause between passes; mirrored repeats run every second pass backwards. It belongs to an
/// owner and ends, without another callback, when that owner is disposed of or destroyed, also in
/// the middle of one of its own callbacks. Played backwards, it runs back to its beginning and
/// completes there.
class Animation : public std::enable_shared_from_this<Animation> {
public:
    static constexpr int FOREVER = -1;

    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;
    virtual ~Animation() = default;

    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }

    /// Plays it again from the beginning of its delay, forwards.
    void restart();
    /// Jumps to where its course ends in the present direction, and completes.
    void finish();
    /// Turns the direction of play; a completed animation plays back from its end.
    void reverse();
    bool isReversed() const { return _reversed; }
    /// Stops it where it stands, without completing.
    void kill() { _killed = true; }

    /// Whether it is alive and waiting or playing, directly on the runner or inside a timeline.
    bool isActive() const;
    bool isCompleted() const { return _completed; }
    bool isAlive() const { return !_killed && _lifetime.isAlive(); }

    TimeUnit unit() const { return _unit; }
    /// One pass, without delay and repeats.
    virtual double duration() const = 0;
    /// The whole course; without end when it repeats forever.
    double totalDuration() const;
    /// Where it stands in its course, from 0 at the start of its delay.
    double elapsed() const { return _elapsed < 0 ? 0 : _elapsed; }

protected:
    Animation(const Owner* owner, TimeUnit unit) : _lifetime(owner->lifetime()), _unit(unit) {}

    /// Starts it on the runner.
    void play();

    void setDelay(double delay) { _delay = delay; }
    void setRepeat(int count, double delay, bool mirrored);

    /// At the start of the first pass, before it is drawn.
    virtual void begin() {}
    /// Shows the animation at a time within one pass, from 0 to `duration()`.
    virtual void render(double time) = 0;
    /// Shows it before its start; by default it leaves everything as it stands.
    virtual void renderBeforeStart() {}
    /// Changes the unit of its times, by the number of new units in one old one.
    virtual void scaleTimes(double factor);

    const Timeline* parent() const { return _parent; }
    double delayTime() const { return _delay; }
    /// The animation on the runner that plays this one.
    const Animation& root() const;
    bool hasBegun() const { return _begun; }

    std::function<void()> _onStart;
    std::function<void()> _onUpdate;
    std::function<void()> _onRepeat;
    std::function<void()> _onComplete;

private:
    friend class Timeline;
    friend class Tweener;

    static constexpr double BEFORE_START = -1;

    struct Position {
        double time = 0;
        int pass = 0;
        bool begun = false;
    };

    Position positionAt(double elapsed) const;
    double endOfCourse() const;

    /// Moves to a point of its course, negative for before its start, and draws it there.
    void moveTo(double elapsed);
    /// For the runner: moves on by a stretch of time; gives whether it still plays.
    bool advance(double delta);
    void complete();
    /// Calls one of its callbacks; gives whether it is still alive afterwards.
    bool call(const std::function<void()>& callback);
    void adoptUnit(TimeUnit unit, double framesPerSecond);

    Lifetime _lifetime;
    TimeUnit _unit;
    Timeline* _parent = nullptr;
    double _delay = 0;
    int _repeatCount = 0;
    double _repeatDelay = 0;
    bool _mirrored = false;

    double _elapsed = BEFORE_START;
    int _pass = 0;
    bool _begun = false;
    bool _completed = false;
    bool _reversed = false;
    bool _paused = false;
    bool _killed = false;
    bool _running = false; ///< On the runner's list.
};

/// The settings that every kind of animation shares, for chaining on the kind itself:
///
///     tween->delay(0.5).repeat(Animation::FOREVER, 1).onComplete([this] { hide(); });
template <class Kind>
class AnimationSettings : public Animation {
public:
    Kind& delay(double delay) {
        setDelay(delay);
        return self();
    }
    /// Plays it `count` more times, or forever for `FOREVER`.
    Kind& repeat(int count, double repeatDelay = 0) {
        setRepeat(count, repeatDelay, false);
        return self();
    }
    /// As `repeat`, with every second pass played backwards.
    Kind& mirror(int count, double repeatDelay = 0) {
        setRepeat(count, repeatDelay, true);
        return self();
    }
    Kind& onStart(std::function<void()> function) { return set(_onStart, std::move(function)); }
    Kind& onUpdate(std::function<void()> function) { return set(_onUpdate, std::move(function)); }
    Kind& onRepeat(std::function<void()> function) { return set(_onRepeat, std::move(function)); }
    Kind& onComplete(std::function<void()> function) {
        return set(_onComplete, std::move(function));
    }

protected:
    using Animation::Animation;

private:
    Kind& self() { return static_cast<Kind&>(*this); }
    Kind& set(std::function<void()>& slot, std::function<void()> function) {
        slot = std::move(function);
        return self();
    }
};

} // namespace engine
