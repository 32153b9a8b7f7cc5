/*
 * Copies the drawn frame out of GL and writes pictures as PNG files. Both functions work on
 * tightly packed RGBA rows, four bytes a pixel.
 */
#include "hosts/common/Framebuffer.h"

#include <cstring>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

namespace hosts {

engine::Bitmap readFramebuffer(int width, int height) {
    engine::Bitmap bottomUp(width, height);
    // Keeps GL from padding the rows, which the bitmap has no room for. The setting stays in the
    // context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.pixels.data());
    engine::Bitmap picture(width, height);
    const auto rowBytes = static_cast<std::size_t>(width) * engine::Bitmap::BYTES_PER_PIXEL;
    // GL gives the bottom row first. With a height of 3, row 0 is copied from row 2.
    for (int y = 0; y < height; ++y) {
        std::memcpy(picture.at(0, y), bottomUp.at(0, height - 1 - y), rowBytes);
    }
    return picture;
}

engine::Status savePng(const engine::Bitmap& picture, const std::string& path) {
    // The surface borrows the pixels, so the picture must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture.pixels.data()), picture.width, picture.height, 32,
        picture.width * engine::Bitmap::BYTES_PER_PIXEL, SDL_PIXELFORMAT_ABGR8888);
    const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    // SDL ignores a null surface here, so the failed case needs no branch of its own.
    SDL_FreeSurface(surface);
    if (!saved) {
        return engine::Failure{.kind = engine::Failure::Kind::Refused, .message = SDL_GetError()};
    }
    return {};
}

} // namespace hosts
