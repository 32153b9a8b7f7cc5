#pragma once

#include "engine/base/Geometry.h"

namespace engine {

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
