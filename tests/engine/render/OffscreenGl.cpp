/*
 * Sets up an off-screen EGL context in steps, each depending on the one before: display,
 * configuration, pixel buffer, context, then making it current. A step that fails leaves the
 * context empty, which is how isReady reports it. The display is shared by all instances, while
 * surface and context belong to one object and go with it.
 */
#include "engine/render/OffscreenGl.h"

#include <EGL/eglext.h>

namespace engine {
namespace {

EGLDisplay openDisplay() {
    // The function belongs to an EGL extension, so it is looked up at run time and may be absent.
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    return display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) ? display
                                                                                 : EGL_NO_DISPLAY;
}

/// Opened once and never closed: closing unloads the driver, whose last allocations would
/// then read as leaks.
EGLDisplay surfacelessDisplay() {
    // A failed opening is remembered too: later callers get EGL_NO_DISPLAY without another
    // attempt.
    static const EGLDisplay display = openDisplay();
    return display;
}

} // namespace

OffscreenGl::OffscreenGl(int width, int height) {
    _display = surfacelessDisplay();
    if (_display == EGL_NO_DISPLAY) {
        return;
    }
    const EGLint configuration[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES2_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // eglChooseConfig can succeed and still match nothing, so the count is tested as well.
    if (!eglChooseConfig(_display, configuration, &config, 1, &found) || found == 0) {
        return;
    }
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    _surface = eglCreatePbufferSurface(_display, config, size);
    // Selects OpenGL ES as the API for contexts created next on this thread, so it has to come
    // before eglCreateContext.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    _context = eglCreateContext(_display, config, EGL_NO_CONTEXT, version);
    // isReady looks at the context alone, so a missing surface has to show there too.
    if (_surface == EGL_NO_SURFACE || _context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(_display, _surface, _surface, _context)) {
        _context = EGL_NO_CONTEXT;
    }
}

OffscreenGl::~OffscreenGl() {
    if (_display == EGL_NO_DISPLAY) {
        return;
    }
    // EGL puts off destroying a context or surface that is still current, so both are released
    // first.
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (_context != EGL_NO_CONTEXT) {
        eglDestroyContext(_display, _context);
    }
    if (_surface != EGL_NO_SURFACE) {
        eglDestroySurface(_display, _surface);
    }
}

} // namespace engine
