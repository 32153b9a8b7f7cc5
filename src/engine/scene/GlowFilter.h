#pragma once

#include "engine/scene/ShadowFilter.h"

namespace engine {

/// A soft halo of one colour around an object's shape.
class GlowFilter : public ShadowFilter {
public:
    explicit GlowFilter(Color color = 0xffff00, double strength = 1, double blur = 4)
        : ShadowFilter(color, strength, blur, {}) {}
};

} // namespace engine
