#include "hosts/desktop/DesktopHost.h"

#include <cstdlib>
#include <iostream>

#include <SDL.h>

#include "engine/base/Console.h"
#include "engine/time/Clock.h"
#include "hosts/common/Framebuffer.h"
#include "hosts/desktop/NetworkInterfaces.h"

namespace hosts {
namespace {

constexpr std::int64_t FRAME_MILLISECONDS = 1000 / DesktopHost::FRAMES_PER_SECOND;
constexpr double MILLISECONDS_PER_SECOND = 1000;

/// The time between two frames at the clock's rate, which the game may have set.
std::int64_t frameInterval() {
    const double rate = engine::Clock::current().frameRate();
    return rate > 0 ? static_cast<std::int64_t>(MILLISECONDS_PER_SECOND / rate)
                    : FRAME_MILLISECONDS;
}
constexpr int SCREENSHOT_FAILED = 3;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool hasKeyring() {
    // With no message bus to reach the keyring through, asking it would only wait and fail.
    return std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr;
}

} // namespace

bool DesktopHost::openWithSystem(const std::string& address) {
    return SDL_OpenURL(address.c_str()) == 0;
}

DesktopHost::DesktopHost(const DesktopOptions& options, std::string assetsFolder,
                         const std::string& dataFolder, Opener open)
    : _options(options),
      _files(std::move(assetsFolder), dataFolder),
      _credentials(dataFolder, hasKeyring()),
      _device(DeviceProfile::of(options.device),
              {.open = std::move(open),
               .quit = [this] { _isQuitting = true; },
               .setFullScreen = [this](bool fullScreen) { _window.setFullScreen(fullScreen); }}),
      _notifications(hasKeyring()) {
    _device.setNetworkInterfaces(readNetworkInterfaces());
    if (const auto set = _device.setRatingAddress(environment(RATING_ADDRESS_VARIABLE)); !set) {
        engine::Console::log(std::string(RATING_ADDRESS_VARIABLE) + ": " + set.failure().message);
    }
}

DesktopHost::~DesktopHost() = default;

engine::Social& DesktopHost::social() {
    return _serverSocial ? static_cast<engine::Social&>(*_serverSocial) : _social;
}

engine::Store& DesktopHost::store() {
    return _serverStore ? static_cast<engine::Store&>(*_serverStore) : _purchases;
}

void DesktopHost::useServer(const LocalServer& server) {
    _files.provide(std::string("/assets/") + LocalServer::CONFIGURATION, server.configuration());
    _link = std::make_unique<ServerLink>(_http, server.apiAddress(), server.secret());
    // The simulator is a device without a login service.
    const bool hasLogin = _device.profile().kind != DeviceProfile::Kind::Simulator;
    _serverSocial = std::make_unique<ServerSocial>(*_link, _credentials, PLAYER_NAME, hasLogin);
    _serverSocial->setPages(
        environment(PAGES_ADDRESS_VARIABLE),
        [this](const std::string& address) { return _device.openAddress(address); });
    _serverStore = std::make_unique<ServerStore>(*_link);
    _probes.cancelAll();
    _isProbing = false;
    probeReachability();
    _probes.every(REACHABILITY_PERIOD, [this] { probeReachability(); });
}

void DesktopHost::probeReachability() {
    if (_isProbing || !_link) {
        return;
    }
    _isProbing = true;
    engine::HttpRequest request{.method = "GET",
                                .url = _link->apiAddress() + "/promotions",
                                .timeout = REACHABILITY_TIMEOUT};
    _http.send(
        std::move(request),
        {&_probes, [this](const engine::Result<engine::HttpResponse>& answer) {
             _isProbing = false;
             // Any answer at all, even a refusal, shows that the server is there.
             _device.setReachable(answer || answer.failure().kind == engine::Failure::Kind::Status);
         }});
}

engine::Status DesktopHost::open() {
    return _window.open("Vovuz Azuz", _options.size);
}

std::int64_t DesktopHost::elapsed() const {
    return static_cast<std::int64_t>(SDL_GetTicks64() - _startTicks);
}

std::int64_t DesktopHost::clockTime() const {
    if (_options.steady) {
        // Whole milliseconds a frame, so that every frame is as long.
        return static_cast<std::int64_t>(_framesDrawn) * FRAME_MILLISECONDS;
    }
    return elapsed();
}

int DesktopHost::run(engine::App& app) {
    _startTicks = SDL_GetTicks64();
    app.resize(_window.pixels(), _window.density());
    std::int64_t nextFrame = 0;
    while (!_isQuitting) {
        waitForEvents(app, nextFrame - elapsed());
        engine::Clock::current().advanceTo(clockTime());
        _http.poll();
        showDueNotifications();
        if (elapsed() >= nextFrame && !_isQuitting) {
            // A late frame is not made up for: the next one is a whole frame away.
            nextFrame = std::max(nextFrame + frameInterval(), elapsed());
            if (_isVisible && drawFrame(app)) {
                break;
            }
        }
    }
    return _exitStatus;
}

void DesktopHost::waitForEvents(engine::App& app, std::int64_t milliseconds) {
    SDL_Event event;
    const int timeout = static_cast<int>(std::max<std::int64_t>(milliseconds, 0));
    if (SDL_WaitEventTimeout(&event, timeout) == 0) {
        return;
    }
    do {
        // Timers that fell due meanwhile run before the input that came after them.
        engine::Clock::current().advanceTo(clockTime());
        handle(event, app);
    } while (!_isQuitting && SDL_PollEvent(&event));
}

void DesktopHost::handle(const SDL_Event& event, engine::App& app) {
    switch (_window.handle(event, app)) {
    case DesktopWindow::Change::Closed:
        _isQuitting = true;
        break;
    case DesktopWindow::Change::Resized:
        resize(app);
        break;
    case DesktopWindow::Change::Shown:
        _isVisible = true;
        break;
    case DesktopWindow::Change::Hidden:
        _isVisible = false;
        break;
    case DesktopWindow::Change::Activated:
    case DesktopWindow::Change::Deactivated:
        // A desktop window that the player has only clicked away from is still in front of
        // them; only a hidden one stands for an app gone to the background.
    case DesktopWindow::Change::None:
        break;
    }
    updateActivity(app);
}

void DesktopHost::showDueNotifications() {
    for (const auto& notification : _device.takeDueNotifications()) {
        _notifications.show(notification);
    }
}

void DesktopHost::resize(engine::App& app) {
    app.resize(_window.pixels(), _window.density());
    // A phone of this kind loses its GL objects when it turns, and the app must see it so.
    if (_device.profile().losesGraphics) {
        app.restoreGraphics();
    }
}

void DesktopHost::updateActivity(engine::App& app) {
    if (_isVisible != _isActive) {
        _isActive = _isVisible;
        app.activate(_isActive);
    }
}

bool DesktopHost::drawFrame(engine::App& app) {
    engine::Clock::current().runFrame();
    app.frame();
    _window.showCursor(app.cursor());
    ++_framesDrawn;
    const bool isLast = _options.frames > 0 && _framesDrawn >= _options.frames;
    if (isLast && !_options.screenshot.empty()) {
        const engine::Point size = _window.pixels();
        const auto saved =
            savePng(readFramebuffer(static_cast<int>(size.x), static_cast<int>(size.y)),
                    _options.screenshot);
        if (!saved) {
            std::cerr << "vovuzazuz: cannot save " << _options.screenshot << ": "
                      << saved.failure().message << "\n";
            _exitStatus = SCREENSHOT_FAILED;
        }
    }
    _window.present();
    return isLast;
}

} // namespace hosts
