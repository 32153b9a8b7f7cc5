/*
 * Runs the app inside the browser's event loop. `run` sets everything up and returns, after which
 * the display's refreshes, visibility changes and resizes call back in through static functions
 * that get the program as a plain pointer, so the object must outlive them. Each of these brings
 * the clock up to date before it touches the app. A refresh becomes a frame only when the page is
 * visible, the pacer agrees and no frame limit has been reached.
 */
#include "hosts/browser/BrowserProgram.h"

#include <string>

#include <emscripten/console.h>
#include <emscripten/emscripten.h>

extern "C" {
void browser_report_running();
void browser_report_no_graphics();
}

namespace hosts {
namespace {

/// A frame of the steady clock: whole milliseconds, so that every frame is as long.
constexpr std::int64_t STEADY_FRAME_MILLISECONDS = 1000 / 30;

void writeToConsole(std::string_view line) {
    // The view need not end in a null character, which the console function requires, so it is
    // copied into a string first.
    emscripten_console_log(std::string(line).c_str());
}

} // namespace

BrowserProgram::BrowserProgram()
    : _console(writeToConsole), _startTime(emscripten_get_now()), _clock(emscripten_date_now()) {
    _clock.setFrameRate(FRAMES_PER_SECOND);
}

void BrowserProgram::run(const std::function<std::unique_ptr<engine::App>()>& makeApp) {
    // The callback reads `_app` when it runs, not now; the app does not exist until the canvas has
    // opened, because it may need the context.
    if (!_window.open([this] { _app->restoreGraphics(); })) {
        engine::Console::log("This browser has no WebGL");
        browser_report_no_graphics();
        return;
    }
    _app = makeApp();
    _input = std::make_unique<BrowserInput>(*_app, _window, [this] { catchUp(); });
    _input->listen();
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize);
    // No frame rate given: the display's refreshes drive the loop, and the pacer picks frames.
    emscripten_set_main_loop_arg(onRefresh, this, 0, EM_FALSE);
}

void BrowserProgram::onRefresh(void* program) {
    static_cast<BrowserProgram*>(program)->refresh();
}

EM_BOOL BrowserProgram::onVisibility(int, const EmscriptenVisibilityChangeEvent* event,
                                     void* program) {
    auto& self = *static_cast<BrowserProgram*>(program);
    self.catchUp();
    self._app->activate(!event->hidden);
    return EM_FALSE;
}

EM_BOOL BrowserProgram::onResize(int, const EmscriptenUiEvent*, void* program) {
    auto& self = *static_cast<BrowserProgram*>(program);
    self.catchUp();
    self.followPageSize();
    return EM_FALSE;
}

void BrowserProgram::followPageSize() {
    if (_window.followPageSize()) {
        _app->resize(_window.pixels(), _window.density());
    }
}

void BrowserProgram::runSteadily() {
    _isSteady = true;
}

void BrowserProgram::holdAfter(int frames, std::function<void(int)> held) {
    // The limit counts from the frames already run: after 10 frames, a hold of 5 stops at 15.
    _frameLimit = _framesRun + frames;
    _held = std::move(held);
}

void BrowserProgram::catchUp() {
    if (_isSteady) {
        // The time derives from the frame count alone: 1000 / 30 is cut to 33, so after 2 frames
        // the clock stands at 66 however long they took.
        _clock.advanceTo(static_cast<std::int64_t>(_framesRun) * STEADY_FRAME_MILLISECONDS);
        return;
    }
    _clock.advanceTo(static_cast<std::int64_t>(emscripten_get_now() - _startTime));
}

void BrowserProgram::refresh() {
    catchUp();
    EmscriptenVisibilityChangeEvent visibility;
    emscripten_get_visibility_status(&visibility);
    // The game may have set a rate of its own on the clock.
    _pacer.setFrameRate(_clock.frameRate());
    // The hidden test comes first, because asking the pacer about a due frame already counts that
    // frame as drawn.
    if (visibility.hidden || !_pacer.isDue(emscripten_get_now())) {
        return;
    }
    // Held frames stop here, after the clock was brought up to date but before any of the frame's
    // work.
    if (_frameLimit && _framesRun >= *_frameLimit) {
        return;
    }
    _host.sweep();
    followPageSize();
    _clock.runFrame();
    if (_window.isDrawable()) {
        drawFrame();
    }
    // A frame counts even while the context is lost and nothing is drawn, so the steady clock and
    // the frame limit keep moving.
    ++_framesRun;
    if (_frameLimit && _framesRun == *_frameLimit && _held) {
        _held(_framesRun);
    }
}

void BrowserProgram::drawFrame() {
    _app->frame();
    _window.showCursor(_app->cursor());
    if (!_hasReportedRunning) {
        // Set before the call and never cleared, so the page hears once, after the first frame
        // that was really drawn.
        _hasReportedRunning = true;
        browser_report_running();
    }
}

} // namespace hosts
