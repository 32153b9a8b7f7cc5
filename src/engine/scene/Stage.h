#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/Input.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/StageEvent.h"
#include "engine/scene/TouchEvent.h"
#include "engine/scene/WheelEvent.h"

namespace engine {

/// The root of the scene: its logical size, its background and the host's input.
///
/// The logical stage is stretched over the whole drawable, so that a point of input is its
/// pixel position divided by the content scale. Touches that hit no child hit the stage.
class Stage : public DisplayObjectContainer {
public:
    Stage(double width, double height);

    double stageWidth() const { return _width; }
    double stageHeight() const { return _height; }
    void setStageSize(double width, double height);
    Color color() const { return _color; }
    void setColor(Color color) { _color = color; }

    /// The drawable's size in pixels, and its pixels to a logical point of the device.
    Point drawableSize() const { return _drawable; }
    double density() const { return _density; }
    /// Pixels to a logical unit of the stage.
    double contentScaleFactor() const;
    /// The host's drawable changed. Sends `RESIZE`.
    void resize(Point pixels, double density);

    /// Takes input in the drawable's pixels.
    void pointer(const PointerInput& input);
    void wheel(const WheelInput& input);
    /// What the pointer should look like over what it hovers now.
    Cursor cursor();
    /// Hides the host's pointer over the stage while a picture of the game stands in for it.
    void setPointerHidden(bool hidden) { _pointerHidden = hidden; }
    /// The touches under way, the hovering mouse among them.
    const std::vector<Touch>& touches() const { return _touches; }

    DisplayObject* hitTest(Point local) override;

private:
    Point toStage(Point pixels) const;
    Touch* findTouch(int id);
    void hover(Touch& touch, Point at);
    void begin(const PointerInput& input, Point at);
    void move(Touch& touch, Point at);
    void end(Touch& touch, Point at);
    void leave(int id);
    /// Sends the touches of the moment to a target, the changed touch as it is and the others
    /// as stationary.
    void send(DisplayObject* target, const Touch& changed);

    double _width;
    double _height;
    Color _color = 0;
    Point _drawable;
    double _density = 1;
    std::vector<Touch> _touches;
    /// What each pointer was last over, to tell it when the pointer leaves.
    std::vector<std::pair<int, Weak<DisplayObject>>> _hovered;
    std::optional<Point> _mouse;
    bool _pointerHidden = false;
};

} // namespace engine
