#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Matrix.h"
#include "engine/base/Object.h"
#include "engine/render/BlendMode.h"

namespace engine {

class DisplayObjectContainer;
class FragmentFilter;
class Painter;
class Stage;

/// Something that the scene draws and that touches reach: the base of every display object.
///
/// Its position, pivot, scale, skew and rotation (in radians) place it in its parent's
/// coordinates, the pivot landing on the position. A parent holds its children; anything else
/// holds a display object weakly, or by `Ref` when it owns it. Disposing of an object takes it
/// out of its parent. A disposed object hears no more events.
class DisplayObject : public Object {
public:
    double x() const { return _x; }
    void setX(double x) { change(_x, x); }
    double y() const { return _y; }
    void setY(double y) { change(_y, y); }
    void setPosition(double x, double y) {
        setX(x);
        setY(y);
    }
    double pivotX() const { return _pivotX; }
    void setPivotX(double pivotX) { change(_pivotX, pivotX); }
    double pivotY() const { return _pivotY; }
    void setPivotY(double pivotY) { change(_pivotY, pivotY); }
    void setPivot(double x, double y) {
        setPivotX(x);
        setPivotY(y);
    }
    double scaleX() const { return _scaleX; }
    void setScaleX(double scaleX) { change(_scaleX, scaleX); }
    double scaleY() const { return _scaleY; }
    void setScaleY(double scaleY) { change(_scaleY, scaleY); }
    void setScale(double scale) {
        setScaleX(scale);
        setScaleY(scale);
    }
    /// In radians, clockwise on the screen.
    double rotation() const { return _rotation; }
    void setRotation(double rotation) { change(_rotation, rotation); }
    double skewX() const { return _skewX; }
    void setSkewX(double skewX) { change(_skewX, skewX); }
    double skewY() const { return _skewY; }
    void setSkewY(double skewY) { change(_skewY, skewY); }

    double alpha() const { return _alpha; }
    void setAlpha(double alpha) { _alpha = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha; }
    bool visible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }
    /// An object that is not touchable, and the children of a container that is not, are passed
    /// over by the hit test.
    bool touchable() const { return _touchable; }
    void setTouchable(bool touchable) { _touchable = touchable; }
    /// Whether the pointer shows a hand over this object and its children.
    bool useHandCursor() const { return _useHandCursor; }
    void setUseHandCursor(bool useHandCursor) { _useHandCursor = useHandCursor; }
    const std::string& name() const { return _name; }
    void setName(std::string_view name) { _name = name; }
    BlendMode blendMode() const { return _blendMode; }
    void setBlendMode(BlendMode mode) { _blendMode = mode; }
    /// Drawn through when set; a filter may be shared by several objects.
    const std::shared_ptr<FragmentFilter>& filter() const { return _filter; }
    void setFilter(std::shared_ptr<FragmentFilter> filter) { _filter = std::move(filter); }

    DisplayObjectContainer* parent() const { return _parent; }
    /// The topmost ancestor, or the object itself.
    DisplayObject* root() const;
    /// The stage the object is on, or none.
    Stage* stage() const;

    /// From the object's coordinates to its parent's.
    const Matrix& transformationMatrix() const;
    /// Takes position, scale, skew and rotation from a matrix, and sets the pivot to zero.
    void setTransformationMatrix(const Matrix& matrix);
    /// From the object's coordinates to those of another object, or to the root's parent
    /// space (the stage's, on a stage) when none is given.
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;

    /// The axis-aligned box around the object in another object's coordinates.
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const;
    /// The box in the parent's coordinates.
    Rectangle bounds() const;
    /// The bounds' size in the parent; setting it scales the object.
    double width() const { return bounds().width; }
    virtual void setWidth(double width);
    double height() const { return bounds().height; }
    virtual void setHeight(double height);

    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    /// The topmost touchable object under a point of this object's coordinates, or none.
    virtual DisplayObject* hitTest(Point local);

    void removeFromParent(bool dispose = false);

    /// Draws the object with its own transformation, alpha, blend mode and filter.
    void paint(Painter& painter) const { paintWith(painter, transformationMatrix()); }
    /// As `paint`, with another matrix in place of its own.
    void paintWith(Painter& painter, const Matrix& matrix) const;
    /// Draws the object's content in its own coordinates under the painter's state.
    virtual void render(Painter& painter) const;

protected:
    /// A leaf's box in its own coordinates.
    virtual Rectangle localBounds() const { return {}; }
    void onDispose() override;

private:
    friend class DisplayObjectContainer;

    void change(double& field, double value) {
        if (field != value) {
            field = value;
            _matrixChanged = true;
        }
    }
    EventDispatcher* eventParent() const override;

    double _x = 0;
    double _y = 0;
    double _pivotX = 0;
    double _pivotY = 0;
    double _scaleX = 1;
    double _scaleY = 1;
    double _rotation = 0;
    double _skewX = 0;
    double _skewY = 0;
    double _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    bool _useHandCursor = false;
    BlendMode _blendMode = BlendMode::Auto;
    std::string _name;
    std::shared_ptr<FragmentFilter> _filter;
    DisplayObjectContainer* _parent = nullptr;
    mutable Matrix _matrix;
    mutable bool _matrixChanged = true;
};

} // namespace engine
