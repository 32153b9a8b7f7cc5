/*
 * Keeps the logical size beside the drawable's and converts the host's pixels between them, for
 * hit tests and wheel events in stage units.
 */
#include "engine/scene/Stage.h"

#include <algorithm>

namespace engine {

Stage::Stage(double width, double height) : _width(width), _height(height) {}

void Stage::setStageSize(double width, double height) {
    _width = width;
    _height = height;
}

double Stage::contentScaleFactor() const {
    return _width > 0 && _drawable.x > 0 ? _drawable.x / _width : 1;
}

void Stage::resize(Point pixels, double density) {
    // Stored before the event goes out, so that its listeners read the new size.
    _drawable = pixels;
    _density = density;
    dispatch(StageEvent::RESIZE, {.pixels = pixels, .density = density});
}

Point Stage::toStage(Point pixels) const {
    // A drawable 1600 wide on a stage of 800 gives 2, so pixel 300 is at 150. Without a positive
    // size the scale is 1, which avoids a division by zero.
    const double scaleX = _width > 0 && _drawable.x > 0 ? _drawable.x / _width : 1;
    const double scaleY = _height > 0 && _drawable.y > 0 ? _drawable.y / _height : 1;
    return {pixels.x / scaleX, pixels.y / scaleY};
}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    DisplayObject* hit = DisplayObjectContainer::hitTest(local);
    return hit ? hit : this;
}

Cursor Stage::cursor() {
    if (!_mouse) {
        return Cursor::Arrow;
    }
    if (_pointerHidden) {
        return Cursor::Hidden;
    }
    const Touch* pressed = findTouch(0);
    // While pressed, the touch's target decides the cursor, even if the pointer has since moved
    // off it.
    DisplayObject* under =
        pressed && pressed->phase != TouchPhase::Hover ? pressed->target.get() : hitTest(*_mouse);
    for (DisplayObject* each = under; each; each = each->parent()) {
        if (each->useHandCursor()) {
            return Cursor::Hand;
        }
    }
    return Cursor::Arrow;
}

void Stage::wheel(const WheelInput& input) {
    const Point at = toStage(input.position);
    // The strong reference keeps the target alive while its handlers run.
    const Ref<DisplayObject> target = hitTest(at);
    if (target) {
        target->bubble(WheelEvent::WHEEL, {.globalPosition = at, .notches = input.notches});
    }
}

} // namespace engine
