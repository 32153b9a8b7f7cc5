#pragma once

#include <functional>

#include <emscripten/html5.h>

#include "engine/host/App.h"
#include "hosts/browser/BrowserWindow.h"
#include "hosts/browser/PointerTracker.h"

namespace hosts {

/// Hears the page's mouse, touch, wheel and keyboard and tells the program, in drawable pixels.
///
/// A drag that leaves the canvas is followed on the whole window until the button comes up. Keys
/// are heard on the whole window, and those that the program takes do not scroll the page.
class BrowserInput {
public:
    /// `catchUp` runs before each input reaches the program, to bring its clock to the present.
    BrowserInput(engine::App& app, BrowserWindow& window, std::function<void()> catchUp);

    void listen();

private:
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* input);
    static EM_BOOL onWheel(int type, const EmscriptenWheelEvent* event, void* input);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* input);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* input);

    void mouse(int type, const EmscriptenMouseEvent& event);
    void touch(int type, const EmscriptenTouchEvent& event);
    bool key(int type, const EmscriptenKeyboardEvent& event);
    void send(const PointerTracker::Inputs& inputs);

    engine::App& _app;
    BrowserWindow& _window;
    std::function<void()> _catchUp;
    PointerTracker _pointers;
};

} // namespace hosts
