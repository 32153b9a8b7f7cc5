/*
 * Draws a rectangle without a picture, so its corner colours and alphas alone make its look.
 */
#include "engine/scene/Quad.h"

#include "engine/render/Painter.h"

namespace engine {

Quad::Quad(double width, double height, Color color) : _bounds{0, 0, width, height} {
    _colors.fill(color);
}

void Quad::render(Painter& painter) const {
    painter.drawQuad(nullptr, _bounds, {}, _colors, _alphas);
}

} // namespace engine
