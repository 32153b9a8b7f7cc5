#pragma once

#include <array>

#include "engine/base/Geometry.h"

namespace engine {

/// A pass of a filter, drawn with a shader of its own.
struct ShaderEffect {
    enum class Kind { ColorMatrix, Blur };

    Kind kind = Kind::ColorMatrix;
    /// Four rows of five: red, green, blue and alpha from the straight (not premultiplied)
    /// colour, the fifth column an offset in 0..1.
    std::array<float, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    /// Blur: the distance between two taps, in fractions of the source picture.
    Point step;
    /// Blur: when set, the result is this colour (0xRRGGBB) at the blurred alpha times `strength`.
    bool tinted = false;
    Color tint = 0;
    double strength = 1;
};

} // namespace engine
