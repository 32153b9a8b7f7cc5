/*
 * Turns encoded picture bytes into a premultiplied RGBA bitmap. The bytes pass refusePicture
 * before SDL sees them, then SDL decodes them, converts them to one pixel layout, and the rows are
 * copied out and premultiplied. Each failure comes back as a result, and the callback form wraps
 * the immediate one.
 */
#include "hosts/common/SdlImages.h"

#include <cstring>
#include <string>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

#include "hosts/common/Later.h"
#include "hosts/common/PictureSize.h"

namespace hosts {
namespace {

constexpr int OPAQUE = 255;

void premultiply(engine::Bitmap& bitmap) {
    for (std::size_t at = 0; at < bitmap.pixels.size(); at += engine::Bitmap::BYTES_PER_PIXEL) {
        const unsigned alpha = bitmap.pixels[at + 3];
        if (alpha != OPAQUE) {
            for (std::size_t channel = 0; channel < 3; ++channel) {
                auto& value = bitmap.pixels[at + channel];
                // Adding half the divisor rounds to the nearest value: 200 at alpha 128 gives
                // (25600 + 127) / 255 = 100.
                value = static_cast<std::uint8_t>((value * alpha + OPAQUE / 2) / OPAQUE);
            }
        }
    }
}

engine::Failure damaged(std::string message = IMG_GetError()) {
    return {.kind = engine::Failure::Kind::Damaged, .message = std::move(message)};
}

} // namespace

engine::Result<engine::Bitmap> SdlImages::decodeNow(const engine::Bytes& encoded) {
    if (auto refused = refusePicture(encoded)) {
        return *refused;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    // The format is read from the content alone: no name reaches the decoder.
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) {
        return damaged();
    }
    // On a little-endian machine this format lies in memory as R, G, B, A, which puts alpha at
    // byte 3, where premultiply reads it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        return damaged();
    }
    engine::Bitmap bitmap(rgba->w, rgba->h);
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * engine::Bitmap::BYTES_PER_PIXEL;
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad its rows, so the source steps by pitch while only the visible bytes are
        // copied.
        std::memcpy(bitmap.at(0, y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
    }
    SDL_FreeSurface(rgba);
    premultiply(bitmap);
    return bitmap;
}

void SdlImages::decode(engine::Bytes encoded,
                       engine::Callback<const engine::Result<engine::Bitmap>&> done) {
    later(std::move(done), decodeNow(encoded));
}

} // namespace hosts
