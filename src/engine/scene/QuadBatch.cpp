/*
 * Hands the whole list to the painter in one call when there is a texture, and otherwise draws
 * plain quads one by one.
 */
#include "engine/scene/QuadBatch.h"

#include "engine/render/Painter.h"

namespace engine {

void QuadBatch::render(Painter& painter) const {
    if (_texture) {
        painter.drawQuads(*_texture.picture(), _quads);
        return;
    }
    for (const TexturedQuad& quad : _quads) {
        painter.drawQuad(nullptr, quad.bounds, {}, {quad.color, quad.color, quad.color, quad.color},
                         {quad.alpha, quad.alpha, quad.alpha, quad.alpha});
    }
}

Rectangle QuadBatch::localBounds() const {
    if (_quads.empty()) {
        return {};
    }
    // Starts from a real quad; joining that one again in the loop changes nothing.
    Rectangle bounds = _quads.front().bounds;
    for (const TexturedQuad& quad : _quads) {
        bounds = bounds.united(quad.bounds);
    }
    return bounds;
}

} // namespace engine
