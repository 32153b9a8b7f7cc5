/*
 * Lets one content object be dragged, thrown and zoomed within a viewport. Touches, the wheel and
 * `scroll` work out a bounding box in the sheet's coordinates, limit it with `clamp` and turn it
 * into a position with `positionFor`, since zooming moves the content's pivot. A drag keeps its
 * starting point and corner between touch events, and `release` turns its last movement into a
 * throw. Glides are tweens on the content itself, so a new touch, a change of content and disposal
 * each stop them.
 */
#include "core/ui/TouchSheet.h"

#include <algorithm>

#include "engine/base/Numbers.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweener.h"

namespace core {

using engine::DisplayObject;
using engine::Point;
using engine::Rectangle;
using engine::Touch;
using engine::TouchPhase;

namespace {

/// Of the fingers' change in distance, the share that one event zooms by.
constexpr double PINCH_SHARE = 0.1;

bool isTallerThanWide(const DisplayObject& object) {
    return object.height() > object.width();
}

} // namespace

TouchSheet::TouchSheet(DisplayObject* contents, Rectangle viewport, int scrollerTolerance,
                       double zoomTolerance, bool clip)
    : _contents(contents),
      _viewport(viewport),
      _scrollerTolerance(scrollerTolerance),
      _zoomTolerance(zoomTolerance),
      _clip(clip) {
    addChild(contents);
    if (clip) {
        setClipRect(viewport);
    }
    listen(this, engine::TouchEvent::TOUCH,
           [this](const engine::TouchEvent& event) { onTouch(event); });
    listen(this, engine::Event::CHANGE, [this] { roundPosition(); });
    listen(this, engine::WheelEvent::WHEEL,
           [this](const engine::WheelEvent& event) { onWheel(event); });
}

void TouchSheet::scroll(Point delta, bool tweened) {
    if (!_enabled || !_contents) {
        return;
    }
    // The move is limited before it starts, so a glide and a direct move end at the same place.
    const Point target = positionFor(clamp(contentBounds().moved(delta), 2 * _scrollerTolerance));
    if (tweened) {
        glideTo(target, SCROLL_DURATION);
        return;
    }
    _contents->setPosition(target.x, target.y);
    roundPosition();
}

void TouchSheet::autoZoom(Point point, bool tweened) {
    zoomOutAndReset();
    // After the reset the content stands at 0, 0 without a pivot, so the point lies at its own
    // coordinates times the scale. With a viewport 400 wide, a point at 300 and a scale of 2, the
    // move is 200 - 600 = -400, which `scroll` may still cut short.
    if (_lockZoom && _contents) {
        scroll({_viewport.width / 2 - point.x * _contents->scaleX(),
                _viewport.height / 2 - point.y * _contents->scaleY()},
               tweened);
    }
    changed();
}

void TouchSheet::zoomOutAndReset() {
    if (!_contents) {
        return;
    }
    // With the pivot at 0, 0, the position set below is that of the content's own origin.
    _contents->setPivot(0, 0);
    // The shorter side is fitted and the longer one takes the same scale. Content of 500 by 1000
    // in a viewport 400 wide gets a scale of 0.8 and becomes 400 by 800.
    if (isTallerThanWide(*_contents)) {
        _contents->setWidth(_viewport.width);
        _contents->setScaleY(_contents->scaleX());
    } else {
        _contents->setHeight(_viewport.height);
        _contents->setScaleX(_contents->scaleY());
    }
    _contents->setPosition(0, 0);
    changed();
}

void TouchSheet::setContents(DisplayObject* contents) {
    if (_contents) {
        // A glide left running would go on moving the old content and calling back into this
        // sheet.
        engine::Tweener::current().stopTweensOf(_contents);
        removeChild(_contents);
    }
    _contents = contents;
    if (contents) {
        addChild(contents);
    }
}

void TouchSheet::setViewport(const Rectangle& viewport) {
    _viewport = viewport;
    if (_clip) {
        setClipRect(viewport);
    }
    zoomOutAndReset();
}

// Gives the share of the way scrolled on each axis: content 1000 wide, moved left by 150 in a
// viewport 400 wide, gives 150 / 600 = 0.25. The tolerance of `clamp` lets the result go a little
// below 0 or above 1.
Point TouchSheet::scrollPos() const {
    const Rectangle bounds = contentBounds();
    // An axis along which the content has no room to move stands at its start.
    const auto along = [](double offset, double room) { return room != 0 ? offset / room : 0; };
    return {along(_viewport.x - bounds.x, bounds.width - _viewport.width),
            along(_viewport.y - bounds.y, bounds.height - _viewport.height)};
}

void TouchSheet::onDispose() {
    // A glide calls back here, and the content may outlive the sheet.
    if (_contents) {
        engine::Tweener::current().stopTweensOf(_contents);
    }
    _contents = nullptr;
    Sprite::onDispose();
}

void TouchSheet::onTouch(const engine::TouchEvent& event) {
    if (!_enabled || !_contents) {
        return;
    }
    const auto touches = event.getTouches(this);
    // Three or more touches do nothing, and neither do two while the zoom is locked.
    if (touches.size() == 1) {
        onOneTouch(*touches[0]);
    } else if (touches.size() == 2 && !_lockZoom) {
        onTwoTouches(*touches[0], *touches[1]);
    }
}

void TouchSheet::onOneTouch(const Touch& touch) {
    const Point at = touch.getLocation(*this);
    switch (touch.phase) {
    case TouchPhase::Began:
        // A finger catches the content as it glides.
        engine::Tweener::current().stopTweensOf(_contents);
        _dragging = false;
        _touchStart = at;
        _cornerAtStart = contentBounds().topLeft();
        break;
    case TouchPhase::Moved: {
        // The wheel clears the starting point, so the rest of that drag is ignored until a finger
        // goes down anew.
        if (!_touchStart) {
            break;
        }
        const Point delta = at - *_touchStart;
        // Once the finger has gone far enough the drag stays on, even when it comes back close to
        // its start.
        _dragging = _dragging || delta.length() > MIN_DRAG_DISTANCE;
        if (_dragging) {
            _lastMovement = touch.getMovement(*this);
            Rectangle bounds = contentBounds();
            // Counted from the start of the drag and not from the last event. Finger travel beyond
            // the limit is therefore not lost, and the content follows again only when the finger
            // has come back that far.
            bounds.x = _cornerAtStart.x + delta.x;
            bounds.y = _cornerAtStart.y + delta.y;
            // A drag may pull twice as far past the edge as a release allows. With a tolerance of
            // 10, a gap of 20 is drawn back to 10 in `release`.
            place(clamp(bounds, 2 * _scrollerTolerance));
            changed();
        }
        break;
    }
    case TouchPhase::Ended:
        release();
        break;
    default:
        break;
    }
}

void TouchSheet::release() {
    _touchStart.reset();
    _dragging = false;
    Rectangle bounds = contentBounds();
    // A quick last movement is prolonged into a throw; a slow one leaves the content where it is,
    // apart from the clamping.
    if (_lastMovement && _lastMovement->length() > MIN_THROW_DISTANCE) {
        bounds = bounds.moved(*_lastMovement * THROW_FACTOR);
    }
    _lastMovement.reset();
    const Point target = positionFor(clamp(bounds, _scrollerTolerance));
    const Point now{_contents->x(), _contents->y()};
    if (engine::distance(now, target) > MIN_GLIDE_DISTANCE) {
        glideTo(target, THROW_INERTIA_DELAY);
    } else {
        _contents->setPosition(target.x, target.y);
        changed();
    }
}

void TouchSheet::onTwoTouches(const Touch& first, const Touch& second) {
    const Point firstNow = first.getLocation(*this);
    const Point secondNow = second.getLocation(*this);
    const double before =
        engine::distance(first.getPreviousLocation(*this), second.getPreviousLocation(*this));
    // Read before the pivot and position change below, since those change how a location maps into
    // the content.
    const Point firstThen = first.getPreviousLocation(*_contents);
    const Point secondThen = second.getPreviousLocation(*_contents);

    const Point pivot = (firstThen + secondThen) / 2;
    const Point middle = (firstNow + secondNow) / 2;
    // The content's point that lay midway between the fingers becomes the pivot and is put at
    // their new middle. Two fingers thus drag the content as well, and the scaling happens around
    // that point.
    _contents->setPivot(pivot.x, pivot.y);
    _contents->setPosition(middle.x, middle.y);
    place(clamp(contentBounds(), _scrollerTolerance));

    // Fingers that were at one spot give no ratio, and dividing by 0 would spoil the scale.
    if (before > 0) {
        const double ratio = engine::distance(firstNow, secondNow) / before;
        // Only a share of the change is taken: fingers going from 100 to 150 apart give a ratio of
        // 1.5 and a factor of 0.9 + 0.15 = 1.05.
        _contents->setScaleX(_contents->scaleX() * (1 - PINCH_SHARE + PINCH_SHARE * ratio));
        _contents->setScaleY(_contents->scaleX());
    }
    applyZoomLimits();
    // The zoom has changed the size of the bounds, so the earlier clamping no longer holds.
    place(clamp(contentBounds(), _scrollerTolerance));
    changed();
}

void TouchSheet::onWheel(const engine::WheelEvent& event) {
    // While a glide runs the wheel is ignored, as both would set the content's position.
    if (!_enabled || _lockZoom || !_contents || engine::Tweener::current().isTweening(_contents)) {
        return;
    }
    // A zoom makes the corner recorded at the start of a drag out of date, so the drag ends here.
    _touchStart.reset();
    _dragging = false;
    const Point at = globalToLocal(event.globalPosition);
    if (!getBounds(this).contains(at)) {
        return;
    }
    // Pivot and position are the same point in the content's and in the sheet's coordinates, so
    // what lies under the pointer stays there while the scale changes, until the limits below step
    // in.
    const Point pivot = _contents->globalToLocal(event.globalPosition);
    _contents->setPivot(pivot.x, pivot.y);
    _contents->setPosition(at.x, at.y);
    // The delta counts as a percentage: if it were 3, two notches would give a factor of 1.06.
    // Negative notches shrink the content.
    const double factor = 1 + event.notches * WHEEL_DELTA_PER_NOTCH / 100;
    _contents->setScaleX(_contents->scaleX() * factor);
    _contents->setScaleY(_contents->scaleY() * factor);
    applyZoomLimits();
    place(clamp(contentBounds(), _scrollerTolerance));
    changed();
}

Rectangle TouchSheet::contentBounds() const {
    return _contents ? _contents->getBounds(this) : Rectangle{};
}

// Moves the box without resizing it, so that its edges leave a gap of at most the tolerance. For a
// viewport from 0 to 400, a tolerance of 10 and content 1000 wide, x stays between -610 and 10.
// For content too small to meet both edges the later check wins: 300 wide ends at x = 90, held by
// its right edge.
Rectangle TouchSheet::clamp(Rectangle bounds, double tolerance) const {
    if (bounds.x > _viewport.x + tolerance) {
        bounds.x = _viewport.x + tolerance;
    }
    if (bounds.right() < _viewport.right() - tolerance) {
        bounds.x = _viewport.right() - tolerance - bounds.width;
    }
    if (bounds.y > _viewport.y + tolerance) {
        bounds.y = _viewport.y + tolerance;
    }
    if (bounds.bottom() < _viewport.bottom() - tolerance) {
        bounds.y = _viewport.bottom() - tolerance - bounds.height;
    }
    return bounds;
}

// An object's position is where its pivot lies, so the scaled pivot is added to the corner: a
// corner at 20, a pivot at 50 and a scale of 2 give 120. This holds for content that is not
// rotated and whose bounds start at its own origin.
Point TouchSheet::positionFor(const Rectangle& bounds) const {
    return {bounds.x + _contents->pivotX() * _contents->scaleX(),
            bounds.y + _contents->pivotY() * _contents->scaleY()};
}

void TouchSheet::place(const Rectangle& bounds) {
    const Point position = positionFor(bounds);
    _contents->setPosition(position.x, position.y);
}

// Limits the scale by the shorter side and copies it to the other axis, which keeps the
// proportions. With a zoom tolerance of 0.3 the scale stops at 1.3. The lower limit depends on the
// present size: in a viewport 400 wide with margins of 20, a width of 250 gives 400 - 20 - 75 =
// 305 and is raised to it, while 300 gives 290 and is kept.
void TouchSheet::applyZoomLimits() {
    const double most = 1 + _zoomTolerance;
    const double margins = 2 * _scrollerTolerance;
    if (isTallerThanWide(*_contents)) {
        _contents->setScaleX(std::min(_contents->scaleX(), most));
        const double least = _viewport.width - margins - _zoomTolerance * _contents->width();
        if (_contents->width() < least) {
            _contents->setWidth(least);
        }
        _contents->setScaleY(_contents->scaleX());
    } else {
        _contents->setScaleY(std::min(_contents->scaleY(), most));
        const double least = _viewport.height - margins - _zoomTolerance * _contents->height();
        if (_contents->height() < least) {
            _contents->setHeight(least);
        }
        _contents->setScaleX(_contents->scaleY());
    }
}

void TouchSheet::glideTo(Point position, double seconds) {
    auto glide = engine::Tween::to(_contents, seconds);
    glide->property(&DisplayObject::x, &DisplayObject::setX, position.x)
        .property(&DisplayObject::y, &DisplayObject::setY, position.y)
        .onComplete([this] { changed(); });
    // Each step of the glide is rounded too, not just the place where it ends.
    if (ROUND_COORDINATES) {
        glide->onUpdate([this] { roundPosition(); });
    }
}

void TouchSheet::roundPosition() {
    if (ROUND_COORDINATES && _contents) {
        _contents->setPosition(engine::roundHalfUp(_contents->x()),
                               engine::roundHalfUp(_contents->y()));
    }
}

} // namespace core
