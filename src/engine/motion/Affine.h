#pragma once

#include <cmath>

#include "engine/base/Geometry.h"

namespace engine {

/// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    /// Scales, then rotates (radians), then moves.
    static Affine of(Point position, double rotation, double scaleX, double scaleY) {
        const double cosine = std::cos(rotation);
        const double sine = std::sin(rotation);
        return {cosine * scaleX, sine * scaleX, -sine * scaleY,
                cosine * scaleY, position.x,    position.y};
    }

    /// This transform applied after the other one.
    Affine operator*(const Affine& other) const {
        return {a * other.a + c * other.b,        b * other.a + d * other.b,
                a * other.c + c * other.d,        b * other.c + d * other.d,
                a * other.tx + c * other.ty + tx, b * other.tx + d * other.ty + ty};
    }

    Point apply(Point point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }

    /// The transform that undoes this one; a flat one, which has none, gives itself.
    Affine inverted() const {
        const double determinant = a * d - b * c;
        if (determinant == 0) {
            return *this;
        }
        return {d / determinant,
                -b / determinant,
                -c / determinant,
                a / determinant,
                (c * ty - d * tx) / determinant,
                (b * tx - a * ty) / determinant};
    }

    double rotation() const { return std::atan2(b, a); }
    double scaleX() const { return std::sqrt(a * a + b * b); }
    double scaleY() const { return std::sqrt(c * c + d * d); }
};

} // namespace engine
