#pragma once

#include "engine/base/Geometry.h"

struct SDL_Window;

namespace hosts {

/// A GL ES 2 context with no display, through SDL's offscreen video driver.
class OffscreenContext {
public:
    /// Throws when no such context can be made.
    explicit OffscreenContext(engine::Point size);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    engine::Point size() const { return _size; }
    void makeCurrent();

private:
    void release();

    engine::Point _size;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

} // namespace hosts
