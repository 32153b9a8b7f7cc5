/*
 * Points the painter at its own picture for the length of a draw, then gives the former target
 * back.
 */
#include "engine/scene/RenderTexture.h"

#include <cmath>

#include "engine/render/Painter.h"
#include "engine/scene/DisplayObject.h"

namespace engine {

RenderTexture::RenderTexture(double width, double height, double scale) {
    // Rounded up, so part of a pixel still gets a whole one: 10.2 units at scale 2 make 21. An
    // empty size still gets one pixel.
    const int pixelWidth = std::max(1, static_cast<int>(std::ceil(width * scale)));
    const int pixelHeight = std::max(1, static_cast<int>(std::ceil(height * scale)));
    _texture = Texture::fromPicture(Picture::target(pixelWidth, pixelHeight, scale, false));
}

void RenderTexture::draw(const DisplayObject& object, std::optional<Matrix> matrix, double alpha) {
    if (!Painter::exists()) {
        return;
    }
    Painter& painter = Painter::current();
    // Only the first draw asks for a cleared target, as `clear` does; later ones add to the
    // picture.
    painter.pushTarget(*_texture.picture(), !_drawn);
    painter.state().alpha = alpha;
    object.paintWith(painter, matrix ? *matrix : object.transformationMatrix());
    painter.popTarget();
    _drawn = true;
}

void RenderTexture::clear() {
    if (!Painter::exists()) {
        return;
    }
    Painter& painter = Painter::current();
    painter.pushTarget(*_texture.picture(), true);
    painter.popTarget();
    // The picture is clean already, so the next draw need not clear it.
    _drawn = true;
}

} // namespace engine
