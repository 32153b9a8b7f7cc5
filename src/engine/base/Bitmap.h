#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A picture in memory: rows from the top, four bytes a pixel, red, green, blue and alpha, with the
/// colours premultiplied by alpha.
struct Bitmap {
    static constexpr int BYTES_PER_PIXEL = 4;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Bitmap() = default;
    Bitmap(int pictureWidth, int pictureHeight)
        : width(pictureWidth),
          height(pictureHeight),
          pixels(static_cast<std::size_t>(pictureWidth) * static_cast<std::size_t>(pictureHeight) *
                 BYTES_PER_PIXEL) {}

    bool isEmpty() const { return width <= 0 || height <= 0; }

    std::uint8_t* at(int x, int y) {
        return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) *
                                   BYTES_PER_PIXEL;
    }
    const std::uint8_t* at(int x, int y) const { return const_cast<Bitmap*>(this)->at(x, y); }
};

} // namespace engine
