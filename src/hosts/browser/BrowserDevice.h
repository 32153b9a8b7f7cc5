#pragma once

#include "engine/host/Device.h"
#include "hosts/common/Listeners.h"

namespace hosts {

/// The browser as a device: its user agent, its pixel ratio, new tabs and full screen. It has
/// no reachability service, notifications or store to rate in.
class BrowserDevice : public engine::Device {
public:
    std::string systemDescription() const override;
    double density() const override;
    std::optional<std::string> buildProperties() const override { return std::nullopt; }
    std::vector<engine::NetworkInterface> networkInterfaces() const override { return {}; }
    std::string maker() const override { return {}; }

    bool supports(Service) const override { return false; }
    bool isReachable() const override { return true; }
    void watchReachability(engine::Callback<bool>) override {}

    /// Web addresses only, each in a new tab.
    engine::Status openAddress(const std::string& address) override;
    /// Stops the frames; a page cannot close itself.
    void quit() override;

    bool isFullScreen() const override;
    /// Browsers allow full screen only while a click or a key is being handled.
    void setFullScreen(bool fullScreen) override;
    /// Hears the document's changes, Escape and the browser's own controls included.
    void watchFullScreen(engine::Callback<bool> changed) override;

    bool isRegisteredForNotifications() const override { return false; }
    void registerForNotifications() override {}
    void scheduleNotification(const engine::LocalNotification&) override {}
    void cancelNotification(int) override {}
    void showRatingPrompt() override {}
    /// The web build is played with the computer's own keyboard.
    void setKeyboardShown(bool shown) override { _isKeyboardShown = shown; }
    bool isKeyboardShown() const override { return _isKeyboardShown; }

private:
    void notifyFullScreen();

    Listeners<bool> _fullScreenListeners;
    bool _watchingFullScreen = false;
    bool _isKeyboardShown = false;
};

} // namespace hosts
