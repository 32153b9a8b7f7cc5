#pragma once

#include <optional>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Quad.h"
#include "engine/scene/TouchEvent.h"
#include "engine/scene/WheelEvent.h"
#include "engine/time/Clock.h"

namespace engine {

/// A window onto content larger than itself: lists of a panel, strips of a bar.
///
/// Its content (`content()`, where callers add their items) is clipped to the view and moved by
/// a drag, which goes on gliding after a quick release and slows to a stop. The content never
/// rests beyond its edges: dragged past them it follows at half speed, and once let go it eases
/// back. The mouse wheel scrolls it too. Every move raises `Event::CHANGE`.
///
/// A touch becomes a drag only once it has travelled `DRAG_THRESHOLD`, so that taps reach the
/// items; from then on `claims` tells the items that the touch is the container's, and a button
/// does not act on its release.
class ScrollContainer : public Sprite {
public:
    enum class Axes { Horizontal, Vertical, Both };

    /// How far a touch travels before it moves the content.
    static constexpr double DRAG_THRESHOLD = 8;
    /// The share of a drag that moves content already beyond its edge.
    static constexpr double EDGE_RESISTANCE = 0.5;
    /// How far one notch of the wheel scrolls.
    static constexpr double WHEEL_STEP = 60;
    /// How quickly a glide slows down: its speed falls by e every 1 / this seconds.
    static constexpr double GLIDE_DECELERATION = 3.5;
    /// Below this speed, in units a second, a glide stops.
    static constexpr double MIN_GLIDE_SPEED = 20;
    /// A release after the finger stood still this long does not glide.
    static constexpr double RELEASE_PAUSE = 0.1;
    /// How quickly content beyond its edge comes back: the gap falls by e every 1 / this seconds.
    static constexpr double SETTLE_RATE = 14;

    ScrollContainer(double width, double height);

    /// The container of the scrolled items. Its bounds, from its own origin, give the range.
    Sprite* content() const { return _content; }

    Point viewSize() const { return {_width, _height}; }
    void setViewSize(double width, double height);
    Axes axes() const { return _axes; }
    void setAxes(Axes axes) { _axes = axes; }
    bool isEnabled() const { return _enabled; }
    /// A disabled container ignores drags and the wheel; calls still scroll it.
    void setEnabled(bool enabled);

    /// How far the content is scrolled: the point of the content at the view's top left.
    Point scrollPosition() const;
    /// The largest scroll position on each axis; 0 where the content fits the view.
    Point maxScrollPosition() const;
    /// Scrolls to a position, held within the range, at once or eased over the seconds.
    void scrollTo(Point position, double seconds = 0);
    void scrollBy(Point delta, double seconds = 0) { scrollTo(scrollPosition() + delta, seconds); }
    /// Stops a glide or an eased scroll where it stands, within the range.
    void stopScrolling();

    /// Whether a touch is dragging the content.
    bool isDragging() const { return _dragging; }
    /// Whether the content is dragged, gliding or easing.
    bool isMoving() const { return _dragging || _motion.isPending(); }

    /// Whether a scroll container around the object, or the object itself, is being dragged.
    static bool claims(const DisplayObject* object);

protected:
    void onDispose() override;

private:
    void onTouch(const TouchEvent& event);
    void begin(const Touch& touch);
    void drag(const Touch& touch);
    void release();
    void onWheel(const WheelEvent& event);
    void step(double seconds);
    bool settle(double seconds);

    Point axisMask() const;
    Point clamped(Point position) const;
    Point resisted(Point position) const;
    void show(Point position);

    double _width;
    double _height;
    Axes _axes = Axes::Vertical;
    bool _enabled = true;
    Ref<Quad> _hitArea;
    Ref<Sprite> _content;

    std::optional<int> _touchId;
    Point _touchStart;
    Point _scrollAtStart;
    bool _dragging = false;
    Point _velocity;
    std::int64_t _lastMoveTime = 0;
    Scheduled _motion;
};

} // namespace engine
