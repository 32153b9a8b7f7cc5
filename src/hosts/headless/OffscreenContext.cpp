#include "hosts/headless/OffscreenContext.h"

#include <stdexcept>
#include <string>

#include <SDL.h>

namespace hosts {
namespace {

int whole(double value) {
    return static_cast<int>(value);
}

} // namespace

OffscreenContext::OffscreenContext(engine::Point size) : _size(size) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("no offscreen video: ") + SDL_GetError());
    }
    // Loaded once more than any window needs, so that the driver stays for the whole run.
    static const bool isDriverLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!isDriverLoaded) {
        throw std::runtime_error(std::string("no GL driver: ") + SDL_GetError());
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    _window = SDL_CreateWindow("headless", 0, 0, whole(size.x), whole(size.y),
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    _context = _window ? SDL_GL_CreateContext(_window) : nullptr;
    if (!_context) {
        const std::string error = SDL_GetError();
        release();
        throw std::runtime_error("no offscreen GL context: " + error);
    }
}

OffscreenContext::~OffscreenContext() {
    release();
}

void OffscreenContext::release() {
    if (_context) {
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    // The video system stays up with its driver, since some drivers do not survive being
    // loaded a second time in one process.
}

void OffscreenContext::makeCurrent() {
    SDL_GL_MakeCurrent(_window, _context);
}

} // namespace hosts
