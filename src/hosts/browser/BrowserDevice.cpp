/*
 * Answers the program's questions about the browser by calling the page's script and Emscripten.
 * Full screen changes take a longer path: the first watcher installs one handler on the document,
 * and that handler reads the current state and passes it to the whole list of listeners. The
 * handler holds a bare pointer to the device, so the device must stay at its address while events
 * can arrive.
 */
#include "hosts/browser/BrowserDevice.h"

#include <cstdlib>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

extern "C" {
char* browser_user_agent();
void browser_open_address(const char* address);
int browser_is_full_screen();
void browser_set_full_screen(int on);
}

namespace hosts {
namespace {

/// The dots per inch of a page pixel, which the pixel ratio scales.
constexpr double PAGE_DOTS_PER_INCH = 96;

bool isWebAddress(const std::string& address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

} // namespace

std::string BrowserDevice::systemDescription() const {
    char* agent = browser_user_agent();
    std::string text(agent);
    // The script's string is on the C heap and is ours to free, hence the copy first.
    std::free(agent);
    return text;
}

double BrowserDevice::density() const {
    // A ratio of 1.5 gives 144.
    return emscripten_get_device_pixel_ratio() * PAGE_DOTS_PER_INCH;
}

engine::Status BrowserDevice::openAddress(const std::string& address) {
    if (!isWebAddress(address)) {
        return engine::Failure{.kind = engine::Failure::Kind::Refused,
                               .message = "Not a web address: " + address};
    }
    browser_open_address(address.c_str());
    return {};
}

void BrowserDevice::quit() {
    emscripten_cancel_main_loop();
}

bool BrowserDevice::isFullScreen() const {
    return browser_is_full_screen() != 0;
}

void BrowserDevice::setFullScreen(bool fullScreen) {
    browser_set_full_screen(fullScreen ? 1 : 0);
}

void BrowserDevice::watchFullScreen(engine::Callback<bool> changed) {
    _fullScreenListeners.add(std::move(changed));
    // Later watchers only join the list; a second handler is not needed.
    if (!_watchingFullScreen) {
        _watchingFullScreen = true;
        emscripten_set_fullscreenchange_callback(
            EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE,
            [](int, const EmscriptenFullscreenChangeEvent*, void* device) {
                static_cast<BrowserDevice*>(device)->notifyFullScreen();
                return EM_FALSE;
            });
    }
}

void BrowserDevice::notifyFullScreen() {
    _fullScreenListeners.notify(isFullScreen());
}

} // namespace hosts
