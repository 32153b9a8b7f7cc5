#pragma once

#include <cmath>

#include "engine/scene/ShadowFilter.h"

namespace engine {

/// A blurred shadow of an object's shape, `distance` away in the direction `angle`, in degrees
/// clockwise from the right.
class DropShadowFilter : public ShadowFilter {
public:
    explicit DropShadowFilter(double distance = 4, double angle = 45, Color color = 0,
                              double strength = 0.5, double blur = 4)
        : ShadowFilter(color, strength, blur, offsetOf(distance, angle)) {}

    void setDirection(double distance, double angle) { setOffset(offsetOf(distance, angle)); }

private:
    static Point offsetOf(double distance, double angle) {
        const double radians = angle * PI / 180;
        return {distance * std::cos(radians), distance * std::sin(radians)};
    }
};

} // namespace engine
