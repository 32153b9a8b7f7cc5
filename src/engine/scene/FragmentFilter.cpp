/*
 * The object is drawn into a borrowed picture that covers just the part of the target it can
 * affect, and compose puts that picture back in the same place.
 */
#include "engine/scene/FragmentFilter.h"

#include <cmath>

#include "engine/render/Painter.h"
#include "engine/scene/DisplayObject.h"

namespace engine {
namespace {

/// The box on whole pixels, so that the picture maps onto the target pixel for pixel.
Rectangle onPixels(const Rectangle& box, double scale) {
    // At scale 2, an edge range of 10.3 to 20.1 becomes pixels 20 to 41, which is 10 to 20.5.
    const double left = std::floor(box.x * scale);
    const double top = std::floor(box.y * scale);
    const double right = std::ceil(box.right() * scale);
    const double bottom = std::ceil(box.bottom() * scale);
    return Rectangle::between({left / scale, top / scale}, {right / scale, bottom / scale});
}

} // namespace

void FragmentFilter::render(const DisplayObject& object, Painter& painter) {
    const double scale = painter.targetScale();
    const Rectangle target = Rectangle{{}, {}, painter.targetSize().x, painter.targetSize().y};
    const Rectangle drawn = painter.state().matrix.apply(object.getBounds(&object));
    // Content just off the target still counts, as the padding may carry it into view; anything
    // further out is cut, which bounds the picture's size.
    const Rectangle box =
        onPixels(drawn.inflated(padding()).intersected(target.inflated(padding())), scale);
    if (box.isEmpty()) {
        return;
    }
    const Matrix matrix = painter.state().matrix;
    const int width = static_cast<int>(std::lround(box.width * scale));
    const int height = static_cast<int>(std::lround(box.height * scale));
    auto source = painter.borrowTarget(width, height, scale);
    painter.pushTarget(*source, true);
    painter.state().matrix = matrix.then(Matrix::translation(-box.x, -box.y));
    object.render(painter);
    painter.popTarget();

    painter.pushState();
    // The box is already in the target's coordinates, so the object's matrix must not apply again.
    painter.state().matrix = {};
    // The borrowed picture may be larger than asked for: 100 pixels used out of 128 give 0.78125.
    const Rectangle uv{0, 0, static_cast<double>(width) / source->width(),
                       static_cast<double>(height) / source->height()};
    compose(painter, {*source, uv}, box);
    painter.popState();
    painter.recycle(std::move(source));
}

} // namespace engine
