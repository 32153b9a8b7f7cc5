/*
 * Owns the SDL window with its OpenGL ES context and turns SDL events into calls on the app.
 * `open` comes first, since sizes, drawing and positions depend on the window. `handle` passes
 * input straight to the app and returns only what the host must act on, such as closing or
 * resizing. Mouse and finger positions both reach the app in drawable pixels, and an id tells the
 * pointers apart.
 */
#include "hosts/desktop/DesktopWindow.h"

#include <cmath>

#include <SDL.h>

namespace hosts {

using engine::KeyInput;
using engine::Point;
using Phase = engine::PointerInput::Phase;

namespace {

// Fingers are numbered from 1, so this id never collides with one of theirs.
constexpr int MOUSE = 0;

KeyInput::Key keyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_BACKSPACE:
        return KeyInput::Key::Backspace;
    case SDLK_DELETE:
        return KeyInput::Key::Delete;
    case SDLK_LEFT:
        return KeyInput::Key::Left;
    case SDLK_RIGHT:
        return KeyInput::Key::Right;
    case SDLK_HOME:
        return KeyInput::Key::Home;
    case SDLK_END:
        return KeyInput::Key::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyInput::Key::Enter;
    case SDLK_ESCAPE:
        return KeyInput::Key::Escape;
    case SDLK_TAB:
        return KeyInput::Key::Tab;
    // Letters and other keys still reach the app as Other; the characters typed come separately,
    // as text events.
    default:
        return KeyInput::Key::Other;
    }
}

// Must be called right after the SDL call that failed, before another one can replace the error
// text.
engine::Failure noDisplay(const char* what) {
    return {.kind = engine::Failure::Kind::Unsupported,
            .message = std::string(what) + SDL_GetError()};
}

} // namespace

DesktopWindow::~DesktopWindow() {
    // The context goes before the window it was created for. Each handle is checked because `open`
    // may have stopped half-way.
    if (_hand) {
        SDL_FreeCursor(_hand);
    }
    if (_context) {
        SDL_GL_DeleteContext(_context);
    }
    if (_window) {
        SDL_DestroyWindow(_window);
    }
}

void DesktopWindow::showCursor(engine::Cursor cursor) {
    // The host calls this after each frame, so an unchanged cursor returns before any SDL call.
    if (cursor == _cursor) {
        return;
    }
    _cursor = cursor;
    // The hand is created at its first use and then kept. If SDL cannot supply it, the default
    // cursor is set below.
    if (cursor == engine::Cursor::Hand && !_hand) {
        _hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    }
    SDL_SetCursor(cursor == engine::Cursor::Hand && _hand ? _hand : SDL_GetDefaultCursor());
    SDL_ShowCursor(cursor == engine::Cursor::Hidden ? SDL_DISABLE : SDL_ENABLE);
}

engine::Status DesktopWindow::open(const std::string& title, Point points) {
    // Without these hints SDL also reports a touch as mouse events and a mouse press as touch
    // events, and one press would reach the app twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Held for the whole run, as the headless host does, so that closing the window does not
    // unload the GL driver while it still owns memory.
    static const bool isDriverLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!isDriverLoaded) {
        return noDisplay("no OpenGL ES driver: ");
    }
    // The attributes apply to windows and contexts created afterwards, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(points.x), static_cast<int>(points.y),
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        return noDisplay("cannot open a window: ");
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        return noDisplay("cannot draw with OpenGL ES 2: ");
    }
    // The main loop keeps the pace itself.
    SDL_GL_SetSwapInterval(0);
    // SDL sends text events only while text input is on.
    SDL_StartTextInput();
    return {};
}

Point DesktopWindow::pixels() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return {static_cast<double>(width), static_cast<double>(height)};
}

// Drawable pixels per window point: a window 800 points wide with 1600 pixels gives 2. A width of
// zero gives 1 and avoids the division.
double DesktopWindow::density() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return width > 0 ? pixels().x / width : 1;
}

bool DesktopWindow::isVisible() const {
    const auto flags = SDL_GetWindowFlags(_window);
    return (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void DesktopWindow::setFullScreen(bool fullScreen) {
    // The desktop variant covers the screen at its present resolution instead of switching the
    // video mode.
    SDL_SetWindowFullscreen(_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void DesktopWindow::present() {
    SDL_GL_SwapWindow(_window);
}

Point DesktopWindow::pixelsOfPoints(int x, int y) const {
    // Mouse positions come in window points. At density 2 the point (400, 300) becomes the pixel
    // (800, 600).
    const double scale = density();
    return {x * scale, y * scale};
}

DesktopWindow::Change DesktopWindow::handle(const SDL_Event& event, engine::App& app) {
    switch (event.type) {
    case SDL_QUIT:
        return Change::Closed;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
            // The pointer has left the window, so no position is given. `handleWindowEvent` then
            // returns None for this event.
            app.pointer({.id = MOUSE, .phase = Phase::Left, .position = {}});
        }
        return handleWindowEvent(event);
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        handleMouse(event, app);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event, app);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event, app);
        break;
    case SDL_TEXTINPUT:
        app.text({.text = event.text.text});
        break;
    default:
        break;
    }
    return Change::None;
}

DesktopWindow::Change DesktopWindow::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    // SDL sends this for size changes made by the program too, not only for those made by the
    // user, so switching to full screen is covered.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return Change::Resized;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        return Change::Shown;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        return Change::Hidden;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return Change::Activated;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return Change::Deactivated;
    case SDL_WINDOWEVENT_CLOSE:
        return Change::Closed;
    default:
        return Change::None;
    }
}

void DesktopWindow::handleMouse(const SDL_Event& event, engine::App& app) {
    if (event.type == SDL_MOUSEWHEEL) {
        int x = 0;
        int y = 0;
        // The position is asked of SDL, as the one for the wheel is not taken from the event.
        SDL_GetMouseState(&x, &y);
        // A flipped device reports the opposite sign, so -1 becomes 1 and the app sees one
        // convention.
        const double notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                   ? -event.wheel.preciseY
                                   : event.wheel.preciseY;
        app.wheel({.position = pixelsOfPoints(x, y), .notches = notches});
        return;
    }
    // Motion and button events have `which` at the same place, so this one check drops mouse
    // events made from touches for both.
    if (event.motion.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    if (event.type == SDL_MOUSEMOTION) {
        // Only the left button sets `_isMouseDown`, so moving with just the right one held is
        // still Hover.
        app.pointer({.id = MOUSE,
                     .phase = _isMouseDown ? Phase::Moved : Phase::Hover,
                     .position = pixelsOfPoints(event.motion.x, event.motion.y)});
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    // Set before the call below, which picks its phase from the new value.
    _isMouseDown = event.type == SDL_MOUSEBUTTONDOWN;
    app.pointer({.id = MOUSE,
                 .phase = _isMouseDown ? Phase::Began : Phase::Ended,
                 .position = pixelsOfPoints(event.button.x, event.button.y)});
}

// Maps SDL's finger id to a small number that stays the same until the finger lifts. Zero means a
// finger whose press was not seen, and the caller drops its event.
int DesktopWindow::fingerNumber(long long finger, bool isDown) {
    const auto found = _fingers.find(finger);
    if (found != _fingers.end()) {
        return found->second;
    }
    if (!isDown) {
        return 0;
    }
    // The smallest number that no finger on the screen has, after the mouse's.
    int number = 1;
    // Each pass tests one number against all fingers and goes up by one if it is taken. With 1 and
    // 3 in use, 1 is taken, 2 is free, and the loop ends at 2.
    for (bool isTaken = true; isTaken; isTaken && ++number) {
        isTaken = false;
        for (const auto& [other, otherNumber] : _fingers) {
            isTaken = isTaken || otherNumber == number;
        }
    }
    _fingers[finger] = number;
    return number;
}

void DesktopWindow::handleFinger(const SDL_Event& event, engine::App& app) {
    const Point size = pixels();
    const Phase phase = event.type == SDL_FINGERDOWN ? Phase::Began
                        : event.type == SDL_FINGERUP ? Phase::Ended
                                                     : Phase::Moved;
    const int number = fingerNumber(event.tfinger.fingerId, phase == Phase::Began);
    if (number == 0) {
        return;
    }
    if (phase == Phase::Ended) {
        // Frees the number for the next finger; the local copy still labels this last event.
        _fingers.erase(event.tfinger.fingerId);
    }
    // SDL gives touch positions as fractions of the window, so 0.25 across 1600 pixels is 400.
    app.pointer({.id = number,
                 .phase = phase,
                 .position = {event.tfinger.x * size.x, event.tfinger.y * size.y}});
}

void DesktopWindow::handleKey(const SDL_Event& event, engine::App& app) const {
    // A held key repeats as further SDL_KEYDOWN events, and each is passed on with `isDown` true.
    app.key({.key = keyOf(event.key.keysym.sym), .isDown = event.type == SDL_KEYDOWN});
}

} // namespace hosts
