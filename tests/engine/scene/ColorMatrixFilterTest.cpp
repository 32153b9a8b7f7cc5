/*
 * Works out on the processor what a colour matrix filter does to one sample colour per case and
 * compares it with a value known beforehand. A table entry adjusts a fresh filter, filtered()
 * multiplies the colour by the matrix that results, and the single test walks the table.
 */
#include <gmock/gmock.h>

#include "engine/scene/ColorMatrixFilter.h"

namespace engine {
namespace {

using Rgba = std::array<double, 4>;

/// What the shader does to one straight colour.
Rgba filtered(const ColorMatrixFilter& filter, Rgba color) {
    const auto& m = filter.matrix();
    Rgba result{};
    for (std::size_t row = 0; row < 4; ++row) {
        // The matrix has four rows of five numbers. The fifth is a plain offset on the same 0 to 1
        // scale as the colours, so the sum starts from it.
        double sum = m[row * 5 + 4];
        for (std::size_t column = 0; column < 4; ++column) {
            sum += m[row * 5 + column] * color[column];
        }
        // Results are cut to the range, as when 0.95 brightened by 0.1 gives 1 and not 1.05.
        result[row] = std::clamp(sum, 0.0, 1.0);
    }
    return result;
}

struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*adjust)(ColorMatrixFilter&);
    Rgba before;
    Rgba after;
};

const Case CASES[] = {
    {"nothing", [](ColorMatrixFilter&) {}, {0.2, 0.4, 0.6, 0.5}, {0.2, 0.4, 0.6, 0.5}},
    {"brightness adds to each channel",
     [](ColorMatrixFilter& f) { f.adjustBrightness(0.1); },
     {0.2, 0.4, 0.95, 1},
     {0.3, 0.5, 1, 1}},
    {"greyscale keeps the luminance",
     [](ColorMatrixFilter& f) { f.greyscale(); },
     {1, 0, 0, 1},
     {0.299, 0.299, 0.299, 1}},
    {"saturation doubles the distance from grey",
     [](ColorMatrixFilter& f) { f.adjustSaturation(1); },
     {0.6, 0.5, 0.5, 1},
     {0.6 + 0.1 * (1 - 0.299), 0.5 - 0.1 * 0.299, 0.5 - 0.1 * 0.299, 1}},
    {"no contrast is middle grey",
     [](ColorMatrixFilter& f) { f.adjustContrast(-1); },
     {0.9, 0.1, 0.3, 1},
     {0.5, 0.5, 0.5, 1}},
    {"a half turn of hue leaves grey alone",
     [](ColorMatrixFilter& f) { f.adjustHue(1); },
     {0.4, 0.4, 0.4, 0.7},
     {0.4, 0.4, 0.4, 0.7}},
    {"a full tint shows the tint at the luminance",
     [](ColorMatrixFilter& f) { f.tint(0x00ff00); },
     {1, 1, 1, 1},
     {0, 1, 0, 1}},
    {"changes add up in order",
     [](ColorMatrixFilter& f) {
         // Pure blue has a luminance of 0.114, and the brightness lifts that to 0.614 in the three
         // colour channels.
         f.greyscale();
         f.adjustBrightness(0.5);
     },
     {0, 0, 1, 1},
     {0.614, 0.614, 0.614, 1}},
    {"a reset forgets them",
     [](ColorMatrixFilter& f) {
         f.tint(0xff0000);
         f.reset();
     },
     {0.1, 0.2, 0.3, 1},
     {0.1, 0.2, 0.3, 1}},
};

TEST(ColorMatrices, ChangeColoursAsTheirHelpersSay) {
    for (const Case& each : CASES) {
        // Names the case in a failure message, since the cases share one loop.
        SCOPED_TRACE(each.name);
        ColorMatrixFilter filter;
        each.adjust(filter);
        const Rgba after = filtered(filter, each.before);
        for (std::size_t channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(after[channel], each.after[channel], 1e-3) << "channel " << channel;
        }
    }
}

} // namespace
} // namespace engine
