#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/data/Value.h"

namespace core {

/// A point given by its distance from the origin and its angle in degrees.
struct Polar {
    double r = 0;
    double q = 0;
};

/// Numbers, angles and random draws. Every draw comes from `engine::Random::next()`.
class MathUtil {
public:
    MathUtil() = delete;

    static constexpr double TWO_PI = 2 * engine::PI;
    static constexpr std::string_view ROUND_FLOOR = "floor";
    static constexpr std::string_view ROUND_CEIL = "ceil";
    static constexpr std::string_view ROUND_ROUND = "round";

    /// -1 below 0, 1 above it, and 0 for 0 and not-a-number.
    static int signum(double x);
    /// Each item read as a number, so that a text holding a number counts as that number.
    static double sum(const engine::Value& list);
    /// Not-a-number for an empty list.
    static double average(const engine::Value& list);

    /// 0 and not-a-number give 0.
    static double radiansToDegrees(double x);
    static double degreesToRadians(double x);
    /// The same angle in [-pi, pi].
    static double unwrapRadian(double x);
    /// The same angle in [-180, 180].
    static double unwrapDegrees(double x);

    static double clampNumber(double x, double min = 0, double max = 1);
    /// To a number of decimals, by one of the rounding modes; any other mode keeps x as it is.
    static double roundNumber(double x, int decimals = 2, std::string_view mode = ROUND_FLOOR);

    static double length(double x, double y);
    /// The angle lies in [-90, 90], so a point and its mirror image through the origin share it.
    static Polar toPolar(engine::Point point);
    static engine::Point toCartesian(Polar polar);

    /// Both ends included.
    static int randomInt(int min, int max);
    /// In [min, max).
    static double randomNumber(double min, double max);
    /// The margin keeps the point off the left and top edges only.
    static engine::Point randomPositionRectangle(const engine::Rectangle& rect, double margin = 0);
    /// On the circle, or anywhere inside it when `inside` is set, between two angles in degrees.
    static engine::Point randomPositionCircle(engine::Point centre, double radius,
                                              bool inside = false,
                                              std::array<double, 2> angles = {0, 360});
    /// The point a fraction t of the way from a to b; a random fraction when none is given.
    static engine::Point randomPositionLine(engine::Point a, engine::Point b);
    static engine::Point randomPositionLine(engine::Point a, engine::Point b, double t);
    static bool flipCoin(double chance = 0.5);

    /// Eight lower-case hexadecimal digits, byte by byte: the least significant byte first unless
    /// `bigEndian` is set.
    static std::string toHex(std::uint32_t value, bool bigEndian = false);
};

} // namespace core
