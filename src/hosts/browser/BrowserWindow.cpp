/*
 * Owns the WebGL context of the page's canvas and keeps the measures that link page pixels to
 * drawable pixels. `open` comes first and registers the context callbacks with this object's
 * address, so the window must stay where it is. `followPageSize` then refreshes the stored sizes,
 * on which the point conversions rely.
 */
#include "hosts/browser/BrowserWindow.h"

#include <emscripten/emscripten.h>

#include "engine/base/Console.h"
#include "engine/base/Numbers.h"

extern "C" {
void browser_gl_renew_extensions(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle);
void browser_canvas_origin(double* x, double* y);
void browser_set_cursor(const char* style);
}

namespace hosts {

bool BrowserWindow::open(std::function<void()> restored) {
    _restored = std::move(restored);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // The game paints every pixel of every frame, so the page behind never shows through.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    // The defaults include no stencil buffer, so one is asked for here.
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    _context = emscripten_webgl_create_context(CANVAS, &attributes);
    // A valid handle is positive; zero and negative results mean that no context was made.
    if (_context <= 0) {
        return false;
    }
    emscripten_webgl_make_context_current(_context);
    emscripten_set_webglcontextlost_callback(CANVAS, this, EM_FALSE, onLost);
    emscripten_set_webglcontextrestored_callback(CANVAS, this, EM_FALSE, onRestored);
    return true;
}

bool BrowserWindow::followPageSize() {
    engine::Point page;
    emscripten_get_element_css_size(CANVAS, &page.x, &page.y);
    const double density = emscripten_get_device_pixel_ratio();
    // Resizing a canvas clears it, even to the same size, so an unchanged size and density must
    // return before the canvas is touched.
    if (page == _pageSize && density == _density) {
        return false;
    }
    _pageSize = page;
    _density = density;
    // The drawable needs whole pixels: 301 page pixels at a density of 1.25 make 376.25, which
    // becomes 376.
    _pixels = {static_cast<double>(engine::roundToInt(page.x * density)),
               static_cast<double>(engine::roundToInt(page.y * density))};
    emscripten_set_canvas_element_size(CANVAS, engine::toInt(_pixels.x), engine::toInt(_pixels.y));
    return true;
}

engine::Point BrowserWindow::fromCanvas(engine::Point canvas) const {
    // Until a size has been read, or while the canvas has no extent, the division below has
    // nothing to divide by, so the point passes unchanged.
    if (_pageSize.x <= 0 || _pageSize.y <= 0) {
        return canvas;
    }
    // Scaling by the real sizes instead of the density takes rounding into account: with 301 page
    // pixels and 376 drawable ones, the point 301 lands exactly on the edge at 376.
    return {canvas.x * _pixels.x / _pageSize.x, canvas.y * _pixels.y / _pageSize.y};
}

engine::Point BrowserWindow::fromPage(engine::Point page) const {
    engine::Point origin;
    // Asked for on each call and not stored, since scrolling or layout can move the canvas without
    // changing its size.
    browser_canvas_origin(&origin.x, &origin.y);
    return fromCanvas(page - origin);
}

bool BrowserWindow::containsPagePoint(engine::Point page) const {
    engine::Point origin;
    browser_canvas_origin(&origin.x, &origin.y);
    // Compared in page pixels throughout, so neither density nor rounding plays a part.
    return engine::Rectangle{origin.x, origin.y, _pageSize.x, _pageSize.y}.contains(page);
}

EM_BOOL BrowserWindow::onLost(int, const void*, void* window) {
    static_cast<BrowserWindow*>(window)->_isLost = true;
    engine::Console::log("The WebGL context was lost");
    // Taking the event tells the browser that the context should come back.
    return EM_TRUE;
}

EM_BOOL BrowserWindow::onRestored(int, const void*, void* window) {
    auto& self = *static_cast<BrowserWindow*>(window);
    self._isLost = false;
    // The order matters: extensions are renewed on the current context, and the owner makes its
    // objects last, when both are ready.
    emscripten_webgl_make_context_current(self._context);
    browser_gl_renew_extensions(self._context);
    engine::Console::log("The WebGL context is back");
    self._restored();
    return EM_TRUE;
}

void BrowserWindow::showCursor(engine::Cursor cursor) {
    // The remembered cursor starts as the arrow, so asking for an arrow first sends nothing to the
    // page.
    if (cursor == _cursor) {
        return;
    }
    _cursor = cursor;
    browser_set_cursor(cursor == engine::Cursor::Hand     ? "pointer"
                       : cursor == engine::Cursor::Hidden ? "none"
                                                          : "");
}

} // namespace hosts
