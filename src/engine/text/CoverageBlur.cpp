/*
 * Softens a glyph's coverage by repeated box blurs, for edges that spread beyond the glyph.
 * `blurCoverage` copies the glyph into a larger, empty field, runs `blurPass` over rows and then
 * columns, and scales the result back to bytes.
 */
#include "engine/text/CoverageBlur.h"

#include <algorithm>

#include "engine/base/Numbers.h"

namespace engine {

namespace {

constexpr double FULL = 255;

/// One box blur along a row or column of `count` values, `stride` apart.
void blurLine(double* values, int count, int stride, int radius, std::vector<double>& scratch) {
    // The originals are kept here, since the running sum still needs values that the loop has
    // already overwritten.
    scratch.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        scratch[static_cast<std::size_t>(i)] = values[i * stride];
    }
    const double width = 2 * radius + 1;
    double sum = 0;
    for (int i = 0; i < std::min(radius, count); ++i) {
        sum += scratch[static_cast<std::size_t>(i)];
    }
    // The sum slides along, so the cost does not grow with the radius. Values beyond the ends
    // count as 0: with radius 1, 0, 90, 0 becomes 30, 30, 30.
    for (int i = 0; i < count; ++i) {
        if (i + radius < count) {
            sum += scratch[static_cast<std::size_t>(i + radius)];
        }
        if (i - radius - 1 >= 0) {
            sum -= scratch[static_cast<std::size_t>(i - radius - 1)];
        }
        values[i * stride] = sum / width;
    }
}

void blurPass(std::vector<double>& values, int width, int height, int radius) {
    std::vector<double> scratch;
    for (int y = 0; y < height; ++y) {
        blurLine(values.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                 width, 1, radius, scratch);
    }
    for (int x = 0; x < width; ++x) {
        blurLine(values.data() + x, height, width, radius, scratch);
    }
}

} // namespace

GlyphCoverage blurCoverage(const GlyphCoverage& glyph, int radius, int passes, double strength) {
    if (glyph.isEmpty()) {
        return {};
    }
    // Each pass spreads by `radius`, so radius 2 with 3 passes needs 6 on every side, and a 10 by
    // 10 glyph becomes 22 by 22. Negative arguments add no margin.
    const int margin = std::max(radius, 0) * std::max(passes, 0);
    GlyphCoverage soft{.left = glyph.left - margin,
                       .top = glyph.top - margin,
                       .width = glyph.width + 2 * margin,
                       .height = glyph.height + 2 * margin};
    const auto at = [&soft](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(soft.width) +
               static_cast<std::size_t>(x);
    };
    std::vector<double> values(at(0, soft.height));
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            values[at(x + margin, y + margin)] =
                glyph.alpha[static_cast<std::size_t>(y * glyph.width + x)];
        }
    }
    for (int pass = 0; pass < passes && radius > 0; ++pass) {
        blurPass(values, soft.width, soft.height, radius);
    }
    soft.alpha.resize(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A strength above 1 can pass the top of a byte, so the value is capped before the cast.
        soft.alpha[i] = static_cast<std::uint8_t>(roundToInt(std::min(values[i] * strength, FULL)));
    }
    return soft;
}

} // namespace engine
