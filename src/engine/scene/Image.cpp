/*
 * Stretches a texture over the image's current size, scaling the drawn part and its trimmed
 * margins alike.
 */
#include "engine/scene/Image.h"

#include "engine/render/Painter.h"

namespace engine {

// The base is built before `_texture`, so the size is read before the argument is moved from.
Image::Image(Texture texture)
    : Quad(texture.width(), texture.height()), _texture(std::move(texture)) {}

void Image::render(Painter& painter) const {
    if (!_texture) {
        return;
    }
    const Rectangle size = localBounds();
    const Rectangle drawn = _texture.drawnBounds();
    // A 100 wide texture in a 50 wide image gives 0.5: a part drawn from 10, 80 wide, lands at 5,
    // 40 wide.
    const double scaleX = _texture.width() > 0 ? size.width / _texture.width() : 0;
    const double scaleY = _texture.height() > 0 ? size.height / _texture.height() : 0;
    const Rectangle bounds{drawn.x * scaleX, drawn.y * scaleY, drawn.width * scaleX,
                           drawn.height * scaleY};
    painter.drawQuad(_texture.picture().get(), bounds, _texture.uv(), colors(), alphas());
}

} // namespace engine
