/*
 * Placement is kept as separate numbers, from which a matrix is built on demand and cached until
 * one of them changes. Matrices chained up the parents lead from one object's coordinates to
 * another's, and bounds, sizes and point conversions all rest on that chain. Painting folds the
 * object's matrix and alpha into the painter's state, then draws the content directly or through
 * the filter.
 */
#include "engine/scene/DisplayObject.h"

#include <cmath>

#include "engine/render/Painter.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/FragmentFilter.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

Matrix toRootSpace(const DisplayObject* object) {
    Matrix matrix;
    for (; object; object = object->parent()) {
        // The object's own matrix comes first and the root's last, so the result ends in the space
        // around the root, not inside it.
        matrix = matrix.then(object->transformationMatrix());
    }
    return matrix;
}

} // namespace

DisplayObject* DisplayObject::root() const {
    const DisplayObject* object = this;
    while (object->_parent) {
        object = object->_parent;
    }
    return const_cast<DisplayObject*>(object);
}

Stage* DisplayObject::stage() const {
    // Nothing is stored about being on stage: clearing one parent pointer takes a whole subtree
    // off at once.
    return dynamic_cast<Stage*>(root());
}

const Matrix& DisplayObject::transformationMatrix() const {
    if (_matrixChanged) {
        _matrixChanged = false;
        const double a = std::cos(_rotation + _skewY) * _scaleX;
        const double b = std::sin(_rotation + _skewY) * _scaleX;
        const double c = -std::sin(_rotation + _skewX) * _scaleY;
        const double d = std::cos(_rotation + _skewX) * _scaleY;
        // The pivot is carried through scale and rotation, then subtracted, so that it lands on
        // the position. With x = 100, pivotX = 10 and scaleX = 2, tx is 80, and the local x of 10
        // maps to 20 + 80 = 100.
        _matrix = {a, b, c, d, _x - _pivotX * a - _pivotY * c, _y - _pivotX * b - _pivotY * d};
    }
    return _matrix;
}

void DisplayObject::setTransformationMatrix(const Matrix& matrix) {
    _pivotX = 0;
    _pivotY = 0;
    _x = matrix.tx;
    _y = matrix.ty;
    _skewX = std::atan2(-matrix.c, matrix.d);
    _skewY = std::atan2(matrix.b, matrix.a);
    // Divided by the larger of the sine and the cosine, so that a mirrored axis (a skew of a
    // half turn) keeps its length.
    _scaleY = std::abs(std::cos(_skewX)) > std::abs(std::sin(_skewX))
                  ? matrix.d / std::cos(_skewX)
                  : -matrix.c / std::sin(_skewX);
    _scaleX = std::abs(std::cos(_skewY)) > std::abs(std::sin(_skewY)) ? matrix.a / std::cos(_skewY)
                                                                      : matrix.b / std::sin(_skewY);
    constexpr double SAME_ANGLE = 1e-9;
    // Equal skews are a plain rotation: a quarter turn (a = 0, b = 1, c = -1, d = 0) gives pi / 2
    // for both and is stored as the rotation alone.
    if (std::abs(_skewX - _skewY) < SAME_ANGLE) {
        _rotation = _skewX;
        _skewX = 0;
        _skewY = 0;
    } else {
        _rotation = 0;
    }
    _matrixChanged = true;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) {
        return {};
    }
    if (targetSpace && targetSpace == _parent) {
        return transformationMatrix();
    }
    // Up to the root, then down into the target by the inverse of its own way up; the two ways
    // meet only when both objects share a root.
    const Matrix toRoot = toRootSpace(this);
    return targetSpace ? toRoot.then(toRootSpace(targetSpace).inverted()) : toRoot;
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).apply(localBounds());
}

Rectangle DisplayObject::bounds() const {
    // With no parent, the root's parent space is the one its own transformation leads to.
    return getBounds(_parent);
}

void DisplayObject::setWidth(double width) {
    // A scale of 0 hides the natural size, so it is measured at 1 instead.
    if (_scaleX == 0 || std::isnan(_scaleX)) {
        setScaleX(1);
    }
    // An object 100 wide at scale 2 is 50 by nature, so a width of 200 sets the scale to 4. The
    // natural size is taken without sign, so a mirrored object loses its mirroring; one with no
    // width keeps its scale.
    if (const double natural = std::abs(this->width() / _scaleX); natural > 0) {
        setScaleX(width / natural);
    }
}

void DisplayObject::setHeight(double height) {
    if (_scaleY == 0 || std::isnan(_scaleY)) {
        setScaleY(1);
    }
    if (const double natural = std::abs(this->height() / _scaleY); natural > 0) {
        setScaleY(height / natural);
    }
}

Point DisplayObject::localToGlobal(Point local) const {
    return getTransformationMatrix(nullptr).apply(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return getTransformationMatrix(nullptr).inverted().apply(global);
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!_visible || !_touchable) {
        return nullptr;
    }
    return localBounds().contains(local) ? this : nullptr;
}

void DisplayObject::removeFromParent(bool dispose) {
    if (_parent) {
        _parent->removeChild(this, dispose);
    } else if (dispose) {
        this->dispose();
    }
}

void DisplayObject::paintWith(Painter& painter, const Matrix& matrix) const {
    if (!_visible || _alpha <= 0 || _scaleX == 0 || _scaleY == 0) {
        return;
    }
    painter.pushState();
    Painter::State& state = painter.state();
    state.matrix = matrix.then(state.matrix);
    state.alpha *= _alpha;
    painter.blendWith(_blendMode);
    if (_filter) {
        // The filter calls the object's render, not its paint, which would lead back here and
        // apply the matrix and alpha twice.
        _filter->render(*this, painter);
    } else {
        render(painter);
    }
    painter.popState();
}

void DisplayObject::render(Painter&) const {}

void DisplayObject::onDispose() {
    // When the parent is the one disposing, it has already cleared the parent pointer, and this
    // does nothing.
    removeFromParent();
    _filter.reset();
}

EventDispatcher* DisplayObject::eventParent() const {
    return _parent;
}

} // namespace engine
