/*
 * Paints rectangles and text meshes into a bitmap in memory, so that tests can read single colours
 * or save a picture. Callers work in units; each drawing call converts them to pixels with the
 * density and ends in `blend`, which mixes one colour into one pixel. The constructor fills the
 * whole bitmap with the background first, so later drawing lands on opaque pixels.
 */
#include "engine/text/TestCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Numbers.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb/stb_image_write.h"

namespace engine::test {

namespace {

constexpr double FULL = 255;

// The shift picks the channel: 16 for red, 8 for green, 0 for blue. For 0x112233 a shift of 8
// gives 0x22.
std::uint8_t channel(Color color, int shift) {
    return static_cast<std::uint8_t>((color >> shift) & 0xFF);
}

} // namespace

TestCanvas::TestCanvas(Point size, double density, Color background)
    : _bitmap(roundToInt(size.x * density), roundToInt(size.y * density)), _density(density) {
    fill({0, 0, size.x, size.y}, background);
}

// Rounds the edges, not the size, so rectangles that share an edge neither overlap nor leave a
// gap. At density 2, x from 1.2 to 3.2 becomes pixels 2 up to but not including 6. Clamping keeps
// the loops inside the bitmap.
TestCanvas::PixelRect TestCanvas::pixelsOf(const Rectangle& area) const {
    const auto clampX = [this](double x) { return std::clamp(roundToInt(x), 0, _bitmap.width); };
    const auto clampY = [this](double y) { return std::clamp(roundToInt(y), 0, _bitmap.height); };
    return {clampX(area.x * _density), clampY(area.y * _density), clampX(area.right() * _density),
            clampY(area.bottom() * _density)};
}

void TestCanvas::fill(const Rectangle& area, Color color) {
    const PixelRect pixels = pixelsOf(area);
    for (int y = pixels.top; y < pixels.bottom; ++y) {
        for (int x = pixels.left; x < pixels.right; ++x) {
            blend(x, y, color, 1);
        }
    }
}

void TestCanvas::outline(const Rectangle& area, Color color) {
    const PixelRect pixels = pixelsOf(area);
    for (int x = pixels.left; x < pixels.right; ++x) {
        // The line lies inside the area, since the right and bottom edges are exclusive. Corners
        // are painted twice, which changes nothing at full alpha.
        blend(x, pixels.top, color, 1);
        blend(x, pixels.bottom - 1, color, 1);
    }
    for (int y = pixels.top; y < pixels.bottom; ++y) {
        blend(pixels.left, y, color, 1);
        blend(pixels.right - 1, y, color, 1);
    }
}

// Layers are painted in their order in the mesh, so later ones cover earlier ones.
void TestCanvas::draw(const TextMesh& mesh, const GlyphAtlas& atlas, Point origin) {
    for (const TextLayer& layer : mesh.layers) {
        for (const GlyphQuad& quad : layer.quads) {
            drawQuad(quad, atlas.page(quad.page), origin, layer.color, layer.alpha);
        }
    }
}

void TestCanvas::drawQuad(const GlyphQuad& quad, const Bitmap& page, Point origin, Color color,
                          double alpha) {
    const PixelRect pixels = pixelsOf(quad.quad.moved(origin));
    // These stay unrounded, unlike `pixels`, so that the texture keeps its true place when the
    // edges were rounded or cut off by the canvas.
    const double width = quad.quad.width * _density;
    const double height = quad.quad.height * _density;
    const double left = (quad.quad.x + origin.x) * _density;
    const double top = (quad.quad.y + origin.y) * _density;
    for (int y = pixels.top; y < pixels.bottom; ++y) {
        // Samples at the middle of the pixel, hence the 0.5. For a quad 4 pixels wide that shows 4
        // columns from column 16 on, its first pixel reads at 16.5, the middle of that column.
        const double v = quad.uv.y + (y + 0.5 - top) / height * quad.uv.height;
        // Rounded edges can reach slightly past the quad, so the row is clamped to the page.
        const int row = std::clamp(toInt(v * page.height), 0, page.height - 1);
        for (int x = pixels.left; x < pixels.right; ++x) {
            const double u = quad.uv.x + (x + 0.5 - left) / width * quad.uv.width;
            const int column = std::clamp(toInt(u * page.width), 0, page.width - 1);
            // Only the page's alpha counts as coverage; the colour comes from the layer.
            blend(x, y, color, alpha * page.at(column, row)[3] / FULL);
        }
    }
}

void TestCanvas::blend(int x, int y, Color color, double alpha) {
    if (x < 0 || y < 0 || x >= _bitmap.width || y >= _bitmap.height || alpha <= 0) {
        return;
    }
    std::uint8_t* pixel = _bitmap.at(x, y);
    const int shifts[] = {16, 8, 0};
    for (int i = 0; i < 3; ++i) {
        // Colour 200 at alpha 0.25 over 100 gives 50 + 75 = 125.
        const double mixed = channel(color, shifts[i]) * alpha + pixel[i] * (1 - alpha);
        pixel[i] = static_cast<std::uint8_t>(roundToInt(mixed));
    }
    pixel[3] = static_cast<std::uint8_t>(roundToInt(FULL * alpha + pixel[3] * (1 - alpha)));
}

Color TestCanvas::colorAt(Point point) const {
    // A point outside the canvas reads the nearest edge pixel.
    const int x = std::clamp(toInt(point.x * _density), 0, _bitmap.width - 1);
    const int y = std::clamp(toInt(point.y * _density), 0, _bitmap.height - 1);
    const std::uint8_t* pixel = _bitmap.at(x, y);
    return static_cast<Color>(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
}

bool TestCanvas::savePng(const std::string& path) const {
    // The last argument is the length of a row in bytes; rows follow each other without padding.
    // The writer returns 0 when it fails.
    return stbi_write_png(path.c_str(), _bitmap.width, _bitmap.height, Bitmap::BYTES_PER_PIXEL,
                          _bitmap.pixels.data(), _bitmap.width * Bitmap::BYTES_PER_PIXEL) != 0;
}

} // namespace engine::test
