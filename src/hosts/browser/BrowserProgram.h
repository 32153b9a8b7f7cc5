#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <emscripten/html5.h>

#include "engine/base/Console.h"
#include "engine/base/Random.h"
#include "engine/host/App.h"
#include "engine/time/Clock.h"
#include "hosts/browser/BrowserHost.h"
#include "hosts/browser/BrowserInput.h"
#include "hosts/browser/BrowserWindow.h"
#include "hosts/browser/FramePacer.h"

namespace hosts {

/// The program in its page: the console, the real clock, chance, the host and the canvas, and the
/// frames that drive the app.
///
/// Frames come with the display's refreshes at 30 a second, and none while the page is hidden.
/// The clock follows real time, and is brought to the present before every input and frame. The
/// drawable follows the canvas at once when the window changes, and at every frame for what
/// else may change it (the page's layout, the zoom, a move to another screen).
class BrowserProgram {
public:
    static constexpr double FRAMES_PER_SECOND = 30;

    BrowserProgram();
    BrowserProgram(const BrowserProgram&) = delete;
    BrowserProgram& operator=(const BrowserProgram&) = delete;

    /// Opens the canvas, makes the app and starts the frames. Without WebGL the page is told, and
    /// nothing starts.
    void run(const std::function<std::unique_ptr<engine::App>()>& makeApp);

    /// For pictures that must repeat: from now on the clock moves one frame's time with each
    /// frame, not with real time.
    void runSteadily();
    /// Runs so many more frames and then holds still, and `held` hears how many frames have run
    /// in all. Input still arrives while frames are held.
    void holdAfter(int frames, std::function<void(int)> held);

private:
    static void onRefresh(void* program);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event,
                                void* program);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* event, void* program);

    void catchUp();
    void followPageSize();
    void refresh();
    void drawFrame();

    engine::Console _console;
    double _startTime;
    engine::Clock _clock;
    engine::Random _random;
    BrowserHost _host;
    BrowserWindow _window;
    FramePacer _pacer{FRAMES_PER_SECOND};
    std::unique_ptr<engine::App> _app;
    std::unique_ptr<BrowserInput> _input;
    bool _hasReportedRunning = false;
    bool _isSteady = false;
    int _framesRun = 0;
    std::optional<int> _frameLimit;
    std::function<void(int)> _held;
};

} // namespace hosts
