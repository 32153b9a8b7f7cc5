/*
 * Turns the browser's mouse, wheel, touch and key events into the program's input. The static
 * callbacks get this object back as their user data and work on it. Mouse and touch positions are
 * converted for the window and go through the pointer tracker, which decides what the program
 * hears, while wheel and keys go to the program directly. What a callback returns tells the
 * browser whether to hold back its own action for the event.
 */
#include "hosts/browser/BrowserInput.h"

#include "hosts/browser/BrowserKeys.h"

namespace hosts {
namespace {

const char* const WINDOW = EMSCRIPTEN_EVENT_TARGET_WINDOW;

// Relative to the visible page, because moves and releases are heard on the window and may fall
// outside the canvas.
engine::Point pagePoint(const EmscriptenMouseEvent& event) {
    return {static_cast<double>(event.clientX), static_cast<double>(event.clientY)};
}

// Relative to the canvas, on which the touch callbacks are registered, so this goes through
// fromCanvas and not fromPage.
engine::Point canvasPoint(const EmscriptenTouchPoint& touch) {
    return {static_cast<double>(touch.targetX), static_cast<double>(touch.targetY)};
}

} // namespace

BrowserInput::BrowserInput(engine::App& app, BrowserWindow& window, std::function<void()> catchUp)
    : _app(app), _window(window), _catchUp(std::move(catchUp)) {}

// The browser keeps the bare pointer to this object, which must therefore stay at its address
// while events can arrive.
void BrowserInput::listen() {
    const char* canvas = BrowserWindow::CANVAS;
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(WINDOW, this, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(WINDOW, this, EM_FALSE, onMouse);
    emscripten_set_mouseleave_callback(canvas, this, EM_FALSE, onMouse);
    emscripten_set_wheel_callback(canvas, this, EM_FALSE, onWheel);
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_keydown_callback(WINDOW, this, EM_FALSE, onKey);
    emscripten_set_keyup_callback(WINDOW, this, EM_FALSE, onKey);
}

EM_BOOL BrowserInput::onMouse(int type, const EmscriptenMouseEvent* event, void* input) {
    static_cast<BrowserInput*>(input)->mouse(type, *event);
    // The page may still act on the mouse, but a press on the canvas selects no text.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

void BrowserInput::mouse(int type, const EmscriptenMouseEvent& event) {
    const engine::Point page = pagePoint(event);
    const engine::Point position = _window.fromPage(page);
    // Moves and releases come from anywhere in the window, so the tracker must be told whether
    // they lie on the canvas. Presses and leaves come from the canvas itself.
    const bool inside = _window.containsPagePoint(page);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        send(_pointers.mouseDown(position));
        break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        send(_pointers.mouseMove(position, inside));
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        send(_pointers.mouseUp(position, inside));
        break;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
        send(_pointers.mouseLeave(position));
        break;
    default:
        break;
    }
}

EM_BOOL BrowserInput::onWheel(int, const EmscriptenWheelEvent* event, void* input) {
    auto& self = *static_cast<BrowserInput*>(input);
    self._catchUp();
    // The delta is in pixels, lines or pages depending on its mode, so both are needed to count
    // notches.
    self._app.wheel({
        .position = self._window.fromPage(pagePoint(event->mouse)),
        .notches = browser_keys::wheelNotches(event->deltaY, static_cast<int>(event->deltaMode)),
    });
    // The wheel turns the game's lists, not the page.
    return EM_TRUE;
}

EM_BOOL BrowserInput::onTouch(int type, const EmscriptenTouchEvent* event, void* input) {
    static_cast<BrowserInput*>(input)->touch(type, *event);
    // Taken, so that the browser makes up no mouse events and does not scroll.
    return EM_TRUE;
}

void BrowserInput::touch(int type, const EmscriptenTouchEvent& event) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& finger = event.touches[i];
        // The event also lists fingers that did not change. When a second finger lands beside a
        // resting one, both are listed, and without this check the first would start again.
        if (!finger.isChanged) {
            continue;
        }
        const engine::Point position = _window.fromCanvas(canvasPoint(finger));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            send(_pointers.touchStart(finger.identifier, position));
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            send(_pointers.touchMove(finger.identifier, position));
        } else {
            // A cancelled touch lands here too, so the tracker lets go of its finger just as when
            // it is lifted.
            send(_pointers.touchEnd(finger.identifier, position));
        }
    }
}

EM_BOOL BrowserInput::onKey(int type, const EmscriptenKeyboardEvent* event, void* input) {
    return static_cast<BrowserInput*>(input)->key(type, *event) ? EM_TRUE : EM_FALSE;
}

// Returns whether the program took the key. Named keys are taken on press and release, text on the
// press alone: pressing "a" sends the text and gives true, its release gives false.
bool BrowserInput::key(int type, const EmscriptenKeyboardEvent& event) {
    const bool isDown = type == EMSCRIPTEN_EVENT_KEYDOWN;
    const engine::KeyInput::Key key = browser_keys::keyOf(event.key);
    // Runs even for a key that is then left to the browser.
    _catchUp();
    if (key != engine::KeyInput::Key::Other) {
        _app.key({.key = key, .isDown = isDown});
        return true;
    }
    const bool shortcutHeld = event.ctrlKey || event.metaKey || event.altKey;
    if (const auto text = browser_keys::typedText(event.key, shortcutHeld); text && isDown) {
        _app.text({.text = *text});
        return true;
    }
    return false;
}

// The clock is brought up to date before each input, so an event that yields none leaves it alone.
void BrowserInput::send(const PointerTracker::Inputs& inputs) {
    for (const engine::PointerInput& input : inputs) {
        _catchUp();
        _app.pointer(input);
    }
}

} // namespace hosts
