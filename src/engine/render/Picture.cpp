/*
 * Builds pictures for the device to draw from, either from decoded pixels or as targets, and gives
 * their texture back when they die.
 */
#include "engine/render/Picture.h"

#include <cassert>

#include "engine/render/GraphicsDevice.h"

namespace engine {

Picture::Picture(Bitmap pixels, int width, int height, double scale, bool isTarget, bool isScratch)
    : _pixels(std::move(pixels)),
      _width(width),
      _height(height),
      _scale(scale > 0 ? scale : 1),
      _isTarget(isTarget),
      _isScratch(isScratch) {}

std::shared_ptr<Picture> Picture::fromBitmap(Bitmap pixels, double scale) {
    // The size is read first, because the move empties `pixels`.
    const int width = pixels.width;
    const int height = pixels.height;
    return std::shared_ptr<Picture>(
        new Picture(std::move(pixels), width, height, scale, false, false));
}

std::shared_ptr<Picture> Picture::target(int width, int height, double scale, bool scratch) {
    return std::shared_ptr<Picture>(new Picture({}, width, height, scale, true, scratch));
}

Picture::~Picture() {
    // A picture may outlive the device; then there is nothing to release.
    if (GraphicsDevice::exists()) {
        GraphicsDevice::current().release(_handle);
    }
}

void Picture::update(Bitmap pixels) {
    assert(pixels.width == _width && pixels.height == _height);
    _pixels = std::move(pixels);
    // The raised revision no longer matches the one in the handle, which marks the GPU's copy as
    // stale.
    ++_revision;
}

} // namespace engine
