/*
 * Supplies the points and axis-aligned boxes that the engine calculates with, as plain values
 * whose operations return new values and change nothing. A rectangle stores its corner and size,
 * and derives its other edges from them. Union and intersection work on edges and go back to a
 * size through `between`, which subtracts without reordering, so crossed corners give a negative
 * size that `isEmpty` recognises.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr double PI = 3.14159265358979323846;

/// A colour as 0xRRGGBB.
using Color = std::uint32_t;

struct Point {
    double x = 0;
    double y = 0;

    double length() const { return std::sqrt(x * x + y * y); }

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(double factor) const { return {x * factor, y * factor}; }
    constexpr Point operator/(double divisor) const { return {x / divisor, y / divisor}; }
    // Compares exactly, so results that differ by a rounding error are unequal.
    bool operator==(const Point&) const = default;
};

inline double distance(Point a, Point b) {
    return (b - a).length();
}

/// The value a fraction `t` of the way from `a` to `b`.
template <class T>
constexpr T interpolate(T a, T b, double t) {
    // `t` is not clamped: from 10 to 20, 0.25 gives 12.5 and 1.5 gives 25.
    return a + (b - a) * t;
}

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static constexpr Rectangle between(Point topLeft, Point bottomRight) {
        return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    }

    constexpr double right() const { return x + width; }
    constexpr double bottom() const { return y + height; }
    constexpr Point topLeft() const { return {x, y}; }
    constexpr Point center() const { return {x + width / 2, y + height / 2}; }
    constexpr Point size() const { return {width, height}; }
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }

    /// The left and top edges are inside, the right and bottom edges are not.
    constexpr bool contains(Point point) const {
        return point.x >= x && point.x < right() && point.y >= y && point.y < bottom();
    }

    constexpr Rectangle moved(Point by) const { return {x + by.x, y + by.y, width, height}; }
    // Every side moves by `by`, so the centre stays: width 10 inflated by 2 becomes 14. A negative
    // amount shrinks.
    constexpr Rectangle inflated(double by) const {
        return {x - by, y - by, width + 2 * by, height + 2 * by};
    }

    /// The smallest rectangle around both, even where one has no area.
    constexpr Rectangle united(const Rectangle& other) const {
        return between({std::min(x, other.x), std::min(y, other.y)},
                       {std::max(right(), other.right()), std::max(bottom(), other.bottom())});
    }

    /// Empty where the two do not overlap.
    constexpr Rectangle intersected(const Rectangle& other) const {
        // Spans 0 to 10 and 15 to 20 give x 15 and width -5. Such negative sizes, and the zero of
        // touching edges, become the one default rectangle.
        const Rectangle overlap =
            between({std::max(x, other.x), std::max(y, other.y)},
                    {std::min(right(), other.right()), std::min(bottom(), other.bottom())});
        return overlap.isEmpty() ? Rectangle{} : overlap;
    }

    bool operator==(const Rectangle&) const = default;
};

} // namespace engine
