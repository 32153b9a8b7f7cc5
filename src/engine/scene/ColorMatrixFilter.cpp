/*
 * Each adjustment builds a small matrix of its own and hands it to concat, which folds it in
 * behind the changes already held, so the order of the calls matters. However many there are,
 * compose draws the object's picture once with the single matrix that results.
 */
#include "engine/scene/ColorMatrixFilter.h"

#include <cmath>

#include "engine/render/Painter.h"

namespace engine {
namespace {

constexpr float LUMA_RED = 0.299F;
constexpr float LUMA_GREEN = 0.587F;
constexpr float LUMA_BLUE = 0.114F;

float channel(Color color, int shift) {
    return static_cast<float>((color >> shift) & 0xff) / 255.0F;
}

} // namespace

void ColorMatrixFilter::reset() {
    _effect.matrix = ShaderEffect{}.matrix;
}

void ColorMatrixFilter::concat(const Values& values) {
    const Values& current = _effect.matrix;
    Values result{};
    // The new matrix stands on the left, so a colour meets the old one first. Brightness 0.2
    // followed by contrast 1 (s = 2, o = -0.5) leaves an offset of -0.5 + 2 * 0.2 = -0.1; the
    // other order leaves -0.3.
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t column = 0; column < 5; ++column) {
            float sum = column == 4 ? values[row * 5 + 4] : 0;
            for (std::size_t k = 0; k < 4; ++k) {
                sum += values[row * 5 + k] * current[k * 5 + column];
            }
            result[row * 5 + column] = sum;
        }
    }
    _effect.matrix = result;
}

void ColorMatrixFilter::adjustBrightness(double value) {
    const auto v = static_cast<float>(value);
    concat({1, 0, 0, 0, v, 0, 1, 0, 0, v, 0, 0, 1, 0, v, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustSaturation(double value) {
    const auto s = static_cast<float>(value + 1);
    // The luma weights sum to 1, so each colour row does too and greys stay put: a value of 1
    // makes the red row 1.701, -0.587, -0.114.
    const float r = (1 - s) * LUMA_RED;
    const float g = (1 - s) * LUMA_GREEN;
    const float b = (1 - s) * LUMA_BLUE;
    concat({r + s, g, b, 0, 0, r, g + s, b, 0, 0, r, g, b + s, 0, 0, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustContrast(double value) {
    const auto s = static_cast<float>(value + 1);
    // Keeps the middle, 0.5, in place: a value of 0.5 gives s = 1.5 and o = -0.25, and 0.5 * 1.5 -
    // 0.25 is 0.5 again.
    const float o = (1 - s) / 2;
    concat({s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustHue(double value) {
    const auto angle = static_cast<float>(value * PI);
    // In every colour row the sine factors cancel, as in 0.143 + 0.140 - 0.283 = 0; change one and
    // greys take on a colour.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    constexpr float R = LUMA_RED;
    constexpr float G = LUMA_GREEN;
    constexpr float B = LUMA_BLUE;
    // Turns the colour about the grey axis, keeping its luminance.
    concat({R + c * (1 - R) - s * R,
            G - c * G - s * G,
            B - c * B + s * (1 - B),
            0,
            0,
            R - c * R + s * 0.143F,
            G + c * (1 - G) + s * 0.140F,
            B - c * B - s * 0.283F,
            0,
            0,
            R - c * R - s * (1 - R),
            G - c * G + s * G,
            B + c * (1 - B) + s * B,
            0,
            0,
            0,
            0,
            0,
            1,
            0});
}

void ColorMatrixFilter::tint(Color color, double amount) {
    const auto a = static_cast<float>(amount);
    // The share of the original that stays: none at amount 1, and at 0 the matrix is the identity.
    const float q = 1 - a;
    const float r = a * channel(color, 16);
    const float g = a * channel(color, 8);
    const float b = a * channel(color, 0);
    concat({q + r * LUMA_RED,
            r * LUMA_GREEN,
            r * LUMA_BLUE,
            0,
            0,
            g * LUMA_RED,
            q + g * LUMA_GREEN,
            g * LUMA_BLUE,
            0,
            0,
            b * LUMA_RED,
            b * LUMA_GREEN,
            q + b * LUMA_BLUE,
            0,
            0,
            0,
            0,
            0,
            1,
            0});
}

void ColorMatrixFilter::compose(Painter& painter, const FilterInput& input,
                                const Rectangle& bounds) {
    painter.drawEffect(input.picture, input.uv, bounds, _effect);
}

} // namespace engine
