/*
 * Cuts regions out of a shared picture and converts them between logical units and fractions of
 * the whole picture.
 */
#include "engine/scene/Texture.h"

namespace engine {

Texture Texture::fromBitmap(Bitmap pixels, double scale) {
    return fromPicture(Picture::fromBitmap(std::move(pixels), scale));
}

Texture Texture::fromPicture(std::shared_ptr<Picture> picture) {
    Texture texture;
    if (picture) {
        // Read before `picture` is moved from below. At scale 2, 200 pixels make 100 units.
        texture._region = {0, 0, picture->width() / picture->scale(),
                           picture->height() / picture->scale()};
        texture._picture = std::move(picture);
    }
    return texture;
}

Texture Texture::region(const Rectangle& region, std::optional<Rectangle> frame) const {
    Texture part = *this;
    // Region x 10 of a texture that starts at x 50 becomes 60. The parent's frame is not
    // inherited.
    part._region = region.moved(_region.topLeft());
    part._frame = frame;
    return part;
}

Rectangle Texture::drawnBounds() const {
    if (!_frame) {
        return {0, 0, _region.width, _region.height};
    }
    // A frame x of -3 puts the pixels at 3.
    return {-_frame->x, -_frame->y, _region.width, _region.height};
}

Rectangle Texture::uv() const {
    if (!_picture) {
        return {};
    }
    const double width = _picture->width() / _picture->scale();
    const double height = _picture->height() / _picture->scale();
    return {_region.x / width, _region.y / height, _region.width / width, _region.height / height};
}

} // namespace engine
