/*
 * Premultiplies a picture's pixels in place, four bytes at a time with alpha last. Opaque pixels
 * are passed over, since multiplying by 255/255 changes nothing, and the alpha byte itself is
 * kept.
 */
#include "hosts/browser/Premultiply.h"

#include <cstdint>

namespace hosts {
namespace {

constexpr int OPAQUE = 255;
constexpr int ALPHA = 3;

// A colour of 3 at alpha 128 gives (384 + 127) / 255 = 2, where plain division would give 1.
std::uint8_t scaled(std::uint8_t colour, int alpha) {
    // Adding half of the divisor first rounds to the nearest value.
    return static_cast<std::uint8_t>((colour * alpha + OPAQUE / 2) / OPAQUE);
}

} // namespace

void premultiply(engine::Bitmap& bitmap) {
    // The bound asks for the alpha byte, so an empty picture runs no step.
    for (std::size_t i = 0; i + ALPHA < bitmap.pixels.size();
         i += engine::Bitmap::BYTES_PER_PIXEL) {
        const int alpha = bitmap.pixels[i + ALPHA];
        if (alpha == OPAQUE) {
            continue;
        }
        for (int channel = 0; channel < ALPHA; ++channel) {
            bitmap.pixels[i + channel] = scaled(bitmap.pixels[i + channel], alpha);
        }
    }
}

} // namespace hosts
