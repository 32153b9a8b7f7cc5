#pragma once

#include <optional>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/TouchEvent.h"
#include "engine/scene/WheelEvent.h"

namespace core {

/// Holds one large content object, the world map, inside a viewport, and lets the player drag
/// it, throw it so that it glides on, and, unless the zoom is locked, zoom it with two fingers or
/// the wheel.
///
/// At rest the content never shows more than `scrollerTolerance` of empty space at an edge (twice
/// that while dragged and during `scroll`). It raises `Event::CHANGE` after each move it makes,
/// except a `scroll` that is not tweened, and rounds the content's position whenever it does so
/// under `ROUND_COORDINATES`.
class TouchSheet : public engine::Sprite {
public:
    /// Whether the content's position is kept whole.
    static inline bool ROUND_COORDINATES = true;
    /// Seconds of the glide after a release.
    static inline double THROW_INERTIA_DELAY = 0.45;
    /// How far a touch travels before the content follows it.
    static inline double MIN_DRAG_DISTANCE = 3;
    /// How long the last movement of a touch must be for its release to throw.
    static inline double MIN_THROW_DISTANCE = 5;

    /// A throw aims this many times the last movement further on.
    static constexpr double THROW_FACTOR = 10;
    /// A final position closer than this to the current one is taken without a glide.
    static constexpr double MIN_GLIDE_DISTANCE = 10;
    static constexpr double SCROLL_DURATION = 0.3;
    /// The host's wheel delta for one notch, of which each unit zooms by a hundredth.
    static constexpr double WHEEL_DELTA_PER_NOTCH = 3;

    TouchSheet(engine::DisplayObject* contents, engine::Rectangle viewport,
               int scrollerTolerance = 0, double zoomTolerance = 0, bool clip = false);

    /// Moves the content by the delta, within the doubled tolerance.
    void scroll(engine::Point delta, bool tweened = false);
    /// Resets the zoom and, with the zoom locked, brings the content's point to the viewport's
    /// centre as far as the edges allow.
    void autoZoom(engine::Point point, bool tweened = false);
    /// Fits the content to the viewport across its shorter side and puts it at the origin.
    void zoomOutAndReset();

    engine::DisplayObject* contents() const { return _contents; }
    void setContents(engine::DisplayObject* contents);
    const engine::Rectangle& viewport() const { return _viewport; }
    /// Also resets the zoom.
    void setViewport(const engine::Rectangle& viewport);
    int scrollerTolerance() const { return _scrollerTolerance; }
    void setScrollerTolerance(int tolerance) { _scrollerTolerance = tolerance; }
    double zoomTolerance() const { return _zoomTolerance; }
    void setZoomTolerance(double tolerance) { _zoomTolerance = tolerance; }
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    void setLockZoom(bool locked) { _lockZoom = locked; }

    /// Per axis, 0 with the content's start at the viewport's start and 1 with its end at the
    /// viewport's end; 0 along an axis where the content is exactly as large as the viewport.
    engine::Point scrollPos() const;

protected:
    void onDispose() override;

private:
    void onTouch(const engine::TouchEvent& event);
    void onOneTouch(const engine::Touch& touch);
    void onTwoTouches(const engine::Touch& first, const engine::Touch& second);
    void release();
    void onWheel(const engine::WheelEvent& event);

    engine::Rectangle contentBounds() const;
    engine::Rectangle clamp(engine::Rectangle bounds, double tolerance) const;
    engine::Point positionFor(const engine::Rectangle& bounds) const;
    void place(const engine::Rectangle& bounds);
    void applyZoomLimits();
    void glideTo(engine::Point position, double seconds);
    void roundPosition();
    void changed() { dispatch(engine::Event::CHANGE); }

    engine::Ref<engine::DisplayObject> _contents;
    engine::Rectangle _viewport;
    int _scrollerTolerance;
    double _zoomTolerance;
    bool _clip;
    bool _lockZoom = false;
    bool _enabled = true;

    std::optional<engine::Point> _touchStart;
    engine::Point _cornerAtStart;
    std::optional<engine::Point> _lastMovement;
    bool _dragging = false;
};

} // namespace core
