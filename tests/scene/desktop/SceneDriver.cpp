/*
 * Counts the scene's frames against a script and acts when a count is reached: it saves a picture,
 * queues a drag, saves another picture and asks the host to quit. Counting begins when the scene
 * calls back that it is ready, so loading time does not shift the pictures. A failed save is
 * remembered for succeeded() and does not stop the run.
 */
#include "SceneDriver.h"

#include <iostream>

#include <SDL.h>

#include "hosts/common/Framebuffer.h"

namespace testscene {
namespace {

/// Moves between the press and the release, as a hand makes them.
constexpr int DRAG_STEPS = 8;

// SDL copies the event into its queue, so a local copy is enough.
void push(SDL_Event event) {
    SDL_PushEvent(&event);
}

SDL_Event mouseMotion(Uint32 window, int x, int y, bool isDown) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window;
    event.motion.state = isDown ? SDL_BUTTON_LMASK : 0;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event mouseButton(Uint32 window, int x, int y, bool isDown) {
    SDL_Event event{};
    event.type = isDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = isDown ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return event;
}

} // namespace

// The callback holds this, so the driver has to stay where it is while the scene may still call.
// Starting in the body means that _isReady has its initial value by then.
SceneDriver::SceneDriver(TestScene& scene, DriverScript script)
    : _scene(scene), _script(std::move(script)) {
    _scene.start([this] { _isReady = true; });
}

void SceneDriver::resize(engine::Point pixels, double density) {
    _pixels = pixels;
    _scene.resize(pixels, density);
}

void SceneDriver::frame() {
    // Drawn first, so that a picture saved below shows the frame just counted.
    _scene.frame();
    if (!_isReady) {
        return;
    }
    ++_frames;
    if (_frames == _script.frames) {
        save(_script.picture);
        if (!_script.drag) {
            finish();
            return;
        }
        drag(*_script.drag);
    }
    // With frames at 60 and framesAfterDrag at 30, the pictures are taken at frames 60 and 90.
    // With 0, this holds in the same call as the drag, before the queued events are handled.
    if (_script.drag && _frames == _script.frames + _script.framesAfterDrag) {
        save(_script.pictureAfterDrag);
        finish();
    }
}

// An empty path means that no picture was asked for, and is no failure.
void SceneDriver::save(const std::string& path) {
    if (path.empty()) {
        return;
    }
    const auto saved = hosts::savePng(
        hosts::readFramebuffer(static_cast<int>(_pixels.x), static_cast<int>(_pixels.y)), path);
    if (!saved) {
        std::cerr << "testscene: cannot save " << path << ": " << saved.failure().message << "\n";
        _succeeded = false;
    }
}

void SceneDriver::drag(const std::array<int, 4>& line) const {
    const Uint32 window = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    const auto at = [&line](int step) {
        // Multiplies before dividing, so that whole numbers still end on the exact point: from 100
        // to 200, step 3 gives 100 + 300 / 8 = 137 and step 8 gives 200.
        return std::array<int, 2>{line[0] + (line[2] - line[0]) * step / DRAG_STEPS,
                                  line[1] + (line[3] - line[1]) * step / DRAG_STEPS};
    };
    const auto start = at(0);
    // Moves to the start with no button held, so the pointer is already there when the press
    // comes.
    push(mouseMotion(window, start[0], start[1], false));
    push(mouseButton(window, start[0], start[1], true));
    for (int step = 1; step <= DRAG_STEPS; ++step) {
        const auto point = at(step);
        push(mouseMotion(window, point[0], point[1], true));
    }
    const auto end = at(DRAG_STEPS);
    push(mouseButton(window, end[0], end[1], false));
}

void SceneDriver::finish() {
    const engine::Point piece = _scene.pieceCentre();
    std::cout << "piece at " << piece.x << " " << piece.y << std::endl;
    // Quits through the event queue, so the host leaves its loop in its usual way, after the
    // events queued earlier.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

} // namespace testscene
