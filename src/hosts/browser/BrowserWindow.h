#pragma once

#include <functional>

#include <emscripten/html5.h>

#include "engine/base/Geometry.h"
#include "engine/host/Input.h"

namespace hosts {

/// The page's canvas and the WebGL 1 context that the game draws with.
///
/// The drawable follows the canvas's size on the page at the device's pixel ratio, so that the
/// game is sharp on dense screens. A lost context is kept and, once the browser gives it back,
/// made current again with its extensions; the owner is told, to make its objects anew.
class BrowserWindow {
public:
    /// The selector of the canvas on the page.
    static constexpr const char* CANVAS = "#canvas";

    /// False when the browser has no WebGL.
    bool open(std::function<void()> restored);

    /// Reads the canvas's size on the page; true when the drawable changed with it.
    bool followPageSize();
    engine::Point pixels() const { return _pixels; }
    double density() const { return _density; }

    /// Whether drawing goes anywhere: not while the context is lost.
    bool isDrawable() const { return !_isLost; }

    /// A point given in page pixels from the page's top left, in drawable pixels.
    engine::Point fromPage(engine::Point page) const;
    /// A point given in page pixels from the canvas's top left, in drawable pixels.
    engine::Point fromCanvas(engine::Point canvas) const;
    bool containsPagePoint(engine::Point page) const;

    /// Shows the pointer over the canvas. Only a change reaches the page, so that the page's own
    /// "handCursor" keeps its pointer until the program asks for another.
    void showCursor(engine::Cursor cursor);

private:
    static EM_BOOL onLost(int type, const void* reserved, void* window);
    static EM_BOOL onRestored(int type, const void* reserved, void* window);

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
    std::function<void()> _restored;
    bool _isLost = false;
    engine::Point _pageSize;
    engine::Point _pixels;
    double _density = 1;
    engine::Cursor _cursor = engine::Cursor::Arrow;
};

} // namespace hosts
