#pragma once

#include <cmath>

#include "engine/base/Geometry.h"

namespace engine {

/// A two-dimensional affine transformation: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static constexpr Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Matrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }

    /// Scales, then rotates by `rotation` radians, then moves to `position`.
    static Matrix of(Point position, double rotation, double scaleX, double scaleY) {
        const double cosine = std::cos(rotation);
        const double sine = std::sin(rotation);
        return {cosine * scaleX, sine * scaleX, -sine * scaleY,
                cosine * scaleY, position.x,    position.y};
    }

    constexpr Point apply(Point point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }

    /// This transformation followed by `outer`.
    constexpr Matrix then(const Matrix& outer) const {
        return {outer.a * a + outer.c * b,
                outer.b * a + outer.d * b,
                outer.a * c + outer.c * d,
                outer.b * c + outer.d * d,
                outer.a * tx + outer.c * ty + outer.tx,
                outer.b * tx + outer.d * ty + outer.ty};
    }

    /// The transformation that undoes this one; a singular matrix gives the zero scale at the
    /// origin, so that nothing maps onto a point that no input could reach.
    constexpr Matrix inverted() const {
        const double determinant = a * d - b * c;
        if (determinant == 0) {
            return {0, 0, 0, 0, -tx, -ty};
        }
        return {d / determinant,
                -b / determinant,
                -c / determinant,
                a / determinant,
                (c * ty - d * tx) / determinant,
                (b * tx - a * ty) / determinant};
    }

    /// The angle of its x axis, in radians, and the lengths of its two axes.
    double rotation() const { return std::atan2(b, a); }
    double scaleX() const { return std::sqrt(a * a + b * b); }
    double scaleY() const { return std::sqrt(c * c + d * d); }

    /// Whether it maps axis-aligned rectangles onto axis-aligned rectangles.
    constexpr bool keepsAxes() const { return (b == 0 && c == 0) || (a == 0 && d == 0); }

    /// The axis-aligned box around the transformed rectangle.
    Rectangle apply(const Rectangle& rectangle) const;

    bool operator==(const Matrix&) const = default;
};

inline Rectangle Matrix::apply(const Rectangle& rectangle) const {
    const Point corners[] = {apply(rectangle.topLeft()),
                             apply(Point{rectangle.right(), rectangle.y}),
                             apply(Point{rectangle.x, rectangle.bottom()}),
                             apply(Point{rectangle.right(), rectangle.bottom()})};
    Point low = corners[0];
    Point high = corners[0];
    for (const Point& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return Rectangle::between(low, high);
}

} // namespace engine
