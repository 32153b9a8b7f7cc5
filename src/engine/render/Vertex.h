#pragma once

#include <array>
#include <cstdint>

namespace engine {

/// One corner of a drawn quad, in the logical units of the target, with its colour premultiplied.
struct Vertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    std::array<std::uint8_t, 4> color{};
};

} // namespace engine
