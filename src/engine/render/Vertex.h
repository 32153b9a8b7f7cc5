#pragma once

#include <array>
#include <cstdint>

#include "engine/base/Geometry.h"

namespace engine {

/// One corner of a drawn quad, in the logical units of the target, with its colour premultiplied.
struct Vertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    std::array<std::uint8_t, 4> color{};
};

/// A textured quad of a list that one display object draws from one picture, such as the glyphs
/// of a text: where it goes in the object's coordinates, which part of the picture it shows (in
/// fractions of the picture's size) and its colour.
struct TexturedQuad {
    Rectangle bounds;
    Rectangle uv;
    Color color = 0xffffff;
    double alpha = 1;
};

} // namespace engine
