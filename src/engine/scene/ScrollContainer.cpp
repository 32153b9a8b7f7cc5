/*
 * Scrolls by moving `_content` to minus the scroll position, and `show` is the one place that does
 * so. A touch runs through `begin`, `drag` and `release`, after which `step` is called every frame
 * to glide or to ease back from beyond an edge. Eased scrolls and glides share the handle
 * `_motion`, so a press or a new scroll cancels or replaces whichever is running. The range is
 * measured afresh from the content's bounds each time it is needed, so items may be added or
 * removed at any moment.
 */
#include "engine/scene/ScrollContainer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// The speed of a single move is measured over at least this long, so that two moves in one
/// frame do not read as a flick.
constexpr double MIN_MOVE_SECONDS = 1.0 / 60;
/// How much of a new measure of speed goes into the running one.
constexpr double VELOCITY_SMOOTHING = 0.6;
/// Closer than this to where it belongs, content is put there.
constexpr double SETTLED_GAP = 0.5;

double secondsSince(std::int64_t milliseconds) {
    return static_cast<double>(Clock::current().now() - milliseconds) / 1000;
}

// Fast at first and slow at the end: half of the time covers 0.75 of the way.
double easeOut(double t) {
    return 1 - (1 - t) * (1 - t);
}

} // namespace

ScrollContainer::ScrollContainer(double width, double height)
    : _width(width),
      _height(height),
      _hitArea(make<Quad>(width, height)),
      _content(make<Sprite>()) {
    // Invisible, yet it takes the touches that fall between the items.
    _hitArea->setAlpha(0);
    // Added before the content, so that it lies beneath the items.
    addChild(_hitArea);
    addChild(_content);
    setClipRect(Rectangle{0, 0, width, height});
    listen(this, TouchEvent::TOUCH, [this](const TouchEvent& event) { onTouch(event); });
    listen(this, WheelEvent::WHEEL, [this](const WheelEvent& event) { onWheel(event); });
}

void ScrollContainer::setViewSize(double width, double height) {
    _width = width;
    _height = height;
    _hitArea->setSize(width, height);
    setClipRect(Rectangle{0, 0, width, height});
    // A larger view shortens the range: content 500 high scrolled to 300 in a view of 200 comes
    // back to 100 when the view grows to 400.
    show(clamped(scrollPosition()));
}

void ScrollContainer::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled && _dragging) {
        _touchId.reset();
        // Cleared before `release`, which then sees no flick and drops the speed; content beyond
        // its edge still eases back.
        _dragging = false;
        release();
    }
}

Point ScrollContainer::scrollPosition() const {
    return {-_content->x(), -_content->y()};
}

Point ScrollContainer::maxScrollPosition() const {
    const Rectangle bounds = _content->getBounds(_content);
    const Point mask = axisMask();
    // Content reaching to 500 in a view of 200 can scroll by 300. An axis that does not scroll
    // gets 0, which makes `clamped` hold it at 0.
    return {std::max(0.0, bounds.right() - _width) * mask.x,
            std::max(0.0, bounds.bottom() - _height) * mask.y};
}

void ScrollContainer::scrollTo(Point position, double seconds) {
    _velocity = {};
    const Point target = clamped(position);
    if (seconds <= 0) {
        _motion.cancel();
        show(target);
        return;
    }
    const Point from = scrollPosition();
    double elapsed = 0;
    _motion = everyFrame([this, from, target, seconds, elapsed](double frame) mutable {
        // Capped at the full time, so that the last frame has a `t` of 1 and lands on the target.
        elapsed = std::min(seconds, elapsed + frame);
        const double t = easeOut(elapsed / seconds);
        // Clamped again on each frame, since the content may shrink while the scroll runs.
        show(clamped({interpolate(from.x, target.x, t), interpolate(from.y, target.y, t)}));
        if (elapsed >= seconds) {
            _motion.cancel();
        }
    });
}

void ScrollContainer::stopScrolling() {
    _motion.cancel();
    _velocity = {};
    show(clamped(scrollPosition()));
}

bool ScrollContainer::claims(const DisplayObject* object) {
    for (; object; object = object->parent()) {
        // An idle scroller does not end the walk, as one further out may be the one dragged.
        if (const auto* scroller = dynamic_cast<const ScrollContainer*>(object);
            scroller && scroller->_dragging) {
            return true;
        }
    }
    return false;
}

void ScrollContainer::onDispose() {
    // The motion's callback uses `_content`, so it is cancelled before the reference is dropped.
    _motion.cancel();
    _hitArea = nullptr;
    _content = nullptr;
    Sprite::onDispose();
}

void ScrollContainer::onTouch(const TouchEvent& event) {
    if (!_enabled) {
        return;
    }
    for (const Touch* touch : event.getTouches(this)) {
        // One touch is followed at a time; further fingers are ignored until it ends.
        if (touch->phase == TouchPhase::Began && !_touchId) {
            begin(*touch);
        } else if (_touchId && touch->id == *_touchId) {
            if (touch->phase == TouchPhase::Moved) {
                drag(*touch);
            } else if (touch->phase == TouchPhase::Ended) {
                _touchId.reset();
                release();
            }
        }
    }
}

void ScrollContainer::begin(const Touch& touch) {
    _motion.cancel();
    // The content may have changed since it last moved.
    show(clamped(scrollPosition()));
    _touchId = touch.id;
    // Measured in the container, which stays still, and not in the content, which moves under the
    // finger.
    _touchStart = touch.getLocation(*this);
    _scrollAtStart = scrollPosition();
    _velocity = {};
    _lastMoveTime = Clock::current().now();
}

void ScrollContainer::drag(const Touch& touch) {
    const Point mask = axisMask();
    const Point at = touch.getLocation(*this);
    const Point travelled = at - _touchStart;
    if (!_dragging) {
        // Travel along a locked axis does not count: in a vertical list a move of (30, 5) measures
        // 5 and stays a tap.
        if (Point{travelled.x * mask.x, travelled.y * mask.y}.length() <= DRAG_THRESHOLD) {
            return;
        }
        // Start from here, so that the content does not jump by the threshold.
        _dragging = true;
        _touchStart = at;
        _scrollAtStart = scrollPosition();
        _lastMoveTime = Clock::current().now();
        return;
    }
    const Point before = scrollPosition();
    show(resisted(_scrollAtStart - (at - _touchStart)));
    // A move of 10 units after 2 ms reads as 600 units a second with the minimum time, not as
    // 5000.
    const double seconds = std::max(MIN_MOVE_SECONDS, secondsSince(_lastMoveTime));
    const Point speed = (scrollPosition() - before) / seconds;
    _velocity = interpolate(_velocity, speed, VELOCITY_SMOOTHING);
    _lastMoveTime = Clock::current().now();
}

void ScrollContainer::release() {
    const bool flicked = _dragging && secondsSince(_lastMoveTime) < RELEASE_PAUSE;
    _dragging = false;
    if (!flicked) {
        _velocity = {};
    }
    // Started even without speed, since `step` also brings back content let go beyond its edge,
    // and cancels itself once there is nothing to do.
    _motion = everyFrame([this](double seconds) { step(seconds); });
}

void ScrollContainer::onWheel(const WheelEvent& event) {
    if (!_enabled || _dragging) {
        return;
    }
    const Point max = maxScrollPosition();
    // With nothing to scroll the event is left to travel on, so a scroller further out can take
    // it.
    if (max.x == 0 && max.y == 0) {
        show({});
        return;
    }
    event.stopPropagation();
    const double by = -event.notches * WHEEL_STEP;
    // The wheel moves the vertical axis where it has a range, and the horizontal one otherwise.
    scrollBy(max.y > 0 ? Point{0, by} : Point{by, 0});
}

void ScrollContainer::step(double seconds) {
    const Point now = scrollPosition();
    if (clamped(now) != now) {
        // Beyond an edge nothing glides; the content comes back.
        _velocity = {};
        if (settle(seconds)) {
            _motion.cancel();
        }
        return;
    }
    if (_velocity.length() < MIN_GLIDE_SPEED) {
        _velocity = {};
        _motion.cancel();
        return;
    }
    const Point next = now + _velocity * seconds;
    // Each axis is held apart, so a glide that meets the right edge may still run on downwards.
    const Point held = clamped(next);
    // A glide stops at the edge it runs into.
    _velocity = {held.x == next.x ? _velocity.x : 0, held.y == next.y ? _velocity.y : 0};
    // The exponential makes the slowing independent of the frame rate: over 0.05 seconds a speed
    // of 600 falls to about 504.
    _velocity = _velocity * std::exp(-GLIDE_DECELERATION * seconds);
    show(held);
}

bool ScrollContainer::settle(double seconds) {
    const Point now = scrollPosition();
    const Point target = clamped(now);
    const Point gap = target - now;
    // The easing below only ever closes a share of the gap, so without this jump it would not
    // arrive.
    if (gap.length() < SETTLED_GAP) {
        show(target);
        return true;
    }
    show(now + gap * (1 - std::exp(-SETTLE_RATE * seconds)));
    return false;
}

Point ScrollContainer::axisMask() const {
    return {_axes == Axes::Vertical ? 0.0 : 1.0, _axes == Axes::Horizontal ? 0.0 : 1.0};
}

Point ScrollContainer::clamped(Point position) const {
    const Point max = maxScrollPosition();
    // The maximum is at least 0, as `std::clamp` needs its bounds in order.
    return {std::clamp(position.x, 0.0, max.x), std::clamp(position.y, 0.0, max.y)};
}

Point ScrollContainer::resisted(Point position) const {
    const Point mask = axisMask();
    const Point held = clamped(position);
    // At -40 the nearest edge is 0 and 40 lies beyond it, so the content shows at -20.
    const Point beyond = position - held;
    return Point{held.x + beyond.x * EDGE_RESISTANCE * mask.x,
                 held.y + beyond.y * EDGE_RESISTANCE * mask.y};
}

void ScrollContainer::show(Point position) {
    // No change raises no event, so callers may clamp and show freely.
    if (position == scrollPosition()) {
        return;
    }
    _content->setPosition(-position.x, -position.y);
    dispatch(Event::CHANGE);
}

} // namespace engine
