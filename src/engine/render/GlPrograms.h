#pragma once

namespace engine {

/// The shaders of the device, in the language of OpenGL ES 2. Every program takes the same
/// vertex: position, uv and a premultiplied colour, at these attribute locations. The plain
/// texture program leaves the colour out, which spares a software rasteriser its interpolation
/// at every pixel.
struct GlPrograms {
    static constexpr unsigned POSITION = 0;
    static constexpr unsigned UV = 1;
    static constexpr unsigned COLOR = 2;

    static const char* const VERTEX;
    static const char* const PLAIN_VERTEX;
    static const char* const COLOR_FRAGMENT;
    static const char* const TEXTURE_FRAGMENT;
    static const char* const PLAIN_TEXTURE_FRAGMENT;
    static const char* const COLOR_MATRIX_FRAGMENT;
    static const char* const BLUR_FRAGMENT;

    /// Compiles and links a program, or gives 0 and writes why to the console.
    static unsigned build(const char* vertex, const char* fragment);
};

} // namespace engine
