/*
 * Computes with numbers and angles and draws random values, keeping no state of its own. Angles
 * are degrees at the interface of the polar and circle methods and become radians only around the
 * trigonometric calls. The random positions build on the same pieces: a point on a circle is a
 * drawn distance and angle passed through toCartesian.
 */
#include "core/utils/MathUtil.h"

#include <cmath>

#include "engine/base/Numbers.h"
#include "engine/base/Random.h"

namespace core {
namespace {

constexpr double FULL_TURN = 360;
constexpr double HALF_TURN = 180;
constexpr int BYTES_IN_WORD = 4;
constexpr int BITS_IN_BYTE = 8;
constexpr std::string_view HEX_DIGITS = "0123456789abcdef";

// fmod keeps the sign of x and leaves less than one full turn, so a single correction is enough.
// In degrees, 270 becomes -90, -270 becomes 90, and 540 leaves 180, which stays because exactly
// half a turn is not corrected.
double unwrap(double x, double turn) {
    const double rest = std::fmod(x, turn);
    if (rest > turn / 2) {
        return rest - turn;
    }
    return rest < -turn / 2 ? rest + turn : rest;
}

} // namespace

int MathUtil::signum(double x) {
    if (x < 0) {
        return -1;
    }
    return x > 0 ? 1 : 0;
}

double MathUtil::sum(const engine::Value& list) {
    double total = 0;
    for (const engine::Value& item : list.items()) {
        total += item.asNumber();
    }
    return total;
}

double MathUtil::average(const engine::Value& list) {
    const std::size_t count = list.items().size();
    return count == 0 ? engine::NOT_A_NUMBER : sum(list) / static_cast<double>(count);
}

double MathUtil::radiansToDegrees(double x) {
    return std::isnan(x) ? 0 : x * HALF_TURN / engine::PI;
}

double MathUtil::degreesToRadians(double x) {
    return std::isnan(x) ? 0 : x * engine::PI / HALF_TURN;
}

double MathUtil::unwrapRadian(double x) {
    return unwrap(x, TWO_PI);
}

double MathUtil::unwrapDegrees(double x) {
    return unwrap(x, FULL_TURN);
}

double MathUtil::clampNumber(double x, double min, double max) {
    if (x < min) {
        return min;
    }
    return x > max ? max : x;
}

double MathUtil::roundNumber(double x, int decimals, std::string_view mode) {
    const double scale = std::pow(10.0, decimals);
    // Floor and ceil go by value, not towards zero: with two decimals, -1.231 gives -1.24 by floor
    // and -1.23 by ceil.
    if (mode == ROUND_FLOOR) {
        return std::floor(x * scale) / scale;
    }
    if (mode == ROUND_CEIL) {
        return std::ceil(x * scale) / scale;
    }
    if (mode == ROUND_ROUND) {
        return engine::roundHalfUp(x * scale) / scale;
    }
    return x;
}

double MathUtil::length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

Polar MathUtil::toPolar(engine::Point point) {
    const double r = length(point.x, point.y);
    // The origin is answered first, as 0 / 0 has no angle. With only x at 0 the quotient is
    // infinite and atan gives 90 or -90 degrees.
    if (point.x == 0 && point.y == 0) {
        return {r, 0};
    }
    return {r, radiansToDegrees(std::atan(point.y / point.x))};
}

engine::Point MathUtil::toCartesian(Polar polar) {
    const double angle = degreesToRadians(polar.q);
    return {polar.r * std::cos(angle), polar.r * std::sin(angle)};
}

int MathUtil::randomInt(int min, int max) {
    // The span is computed as a double so that max + 1 cannot overflow an int. For 1 to 6 it is 6,
    // and a draw of 0.99 gives 6.94, hence 6. floor is needed for negative ranges: from -2 to 2, a
    // draw of 0.1 gives -1.5, which must become -2, not -1.
    const double span = static_cast<double>(max) + 1 - min;
    return engine::toInt(std::floor(engine::Random::next() * span + min));
}

double MathUtil::randomNumber(double min, double max) {
    return engine::Random::next() * (max - min) + min;
}

engine::Point MathUtil::randomPositionRectangle(const engine::Rectangle& rect, double margin) {
    const double x = rect.x + margin + engine::Random::next() * (rect.width - margin);
    const double y = rect.y + margin + engine::Random::next() * (rect.height - margin);
    return {x, y};
}

engine::Point MathUtil::randomPositionCircle(engine::Point centre, double radius, bool inside,
                                             std::array<double, 2> angles) {
    const double distance = inside ? randomNumber(0, radius) : radius;
    const double angle = randomNumber(angles[0], angles[1]);
    return centre + toCartesian({distance, angle});
}

engine::Point MathUtil::randomPositionLine(engine::Point a, engine::Point b) {
    return randomPositionLine(a, b, engine::Random::next());
}

engine::Point MathUtil::randomPositionLine(engine::Point a, engine::Point b, double t) {
    // t is not clamped: from (0, 0) to (10, 20), 0.25 gives (2.5, 5) and 2 gives (20, 40), beyond
    // b.
    return a == b ? a : a + (b - a) * t;
}

bool MathUtil::flipCoin(double chance) {
    return engine::Random::next() <= chance;
}

std::string MathUtil::toHex(std::uint32_t value, bool bigEndian) {
    std::string text;
    for (int byte = 0; byte < BYTES_IN_WORD; ++byte) {
        // Only the order of the bytes changes, never the two digits within one: 0x12345678 gives
        // "78563412", or "12345678" with bigEndian.
        const int shift = (bigEndian ? BYTES_IN_WORD - 1 - byte : byte) * BITS_IN_BYTE;
        const std::uint32_t bits = (value >> shift) & 0xff;
        text += HEX_DIGITS[bits >> 4];
        text += HEX_DIGITS[bits & 0xf];
    }
    return text;
}

} // namespace core
