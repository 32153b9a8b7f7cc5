#pragma once

#include <EGL/egl.h>

namespace engine {

/// An OpenGL ES 2 context with a small pixel buffer as its screen, made with EGL on Mesa's
/// surfaceless platform, so that tests draw with no display. A machine without it has
/// `isReady` false, and the tests that need it are skipped.
class OffscreenGl {
public:
    OffscreenGl(int width, int height);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool isReady() const { return _context != EGL_NO_CONTEXT; }

private:
    EGLDisplay _display = EGL_NO_DISPLAY;
    EGLSurface _surface = EGL_NO_SURFACE;
    EGLContext _context = EGL_NO_CONTEXT;
};

} // namespace engine
