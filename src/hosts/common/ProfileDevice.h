#pragma once

#include <functional>
#include <map>

#include "engine/host/Device.h"
#include "hosts/common/DeviceProfile.h"
#include "hosts/common/Listeners.h"

namespace hosts {

/// A device that answers as its profile says. What it cannot do itself, such as opening an
/// address or leaving full screen, it hands to the actions that its host gives it. Local
/// notifications fall due by the date of the current clock.
///
/// Its rating prompt opens the application's rating page, a web or store address that the host
/// sets; without one the device has no rating prompt.
class ProfileDevice : public engine::Device {
public:
    struct Actions {
        std::function<bool(const std::string&)> open;
        std::function<void()> quit;
        std::function<void(bool)> setFullScreen;
        std::function<void(bool)> showKeyboard;
    };

    ProfileDevice(DeviceProfile profile, Actions actions);

    const DeviceProfile& profile() const { return _profile; }
    void setNetworkInterfaces(std::vector<engine::NetworkInterface> interfaces);
    /// Tells the listeners when it changes.
    void setReachable(bool reachable);
    /// What is scheduled now, by id.
    const std::map<int, engine::LocalNotification>& notifications() const { return _notifications; }
    /// Takes out the notifications whose time has come by the clock's date, soonest first.
    std::vector<engine::LocalNotification> takeDueNotifications();
    /// The application's rating page; only a web or store address is taken.
    engine::Status setRatingAddress(const std::string& address);
    /// Every address handed to the system to open, in order.
    const std::vector<std::string>& openedAddresses() const { return _opened; }

    std::string systemDescription() const override { return _profile.systemDescription; }
    double density() const override { return _profile.density; }
    std::optional<std::string> buildProperties() const override { return _profile.buildProperties; }
    std::vector<engine::NetworkInterface> networkInterfaces() const override;
    std::string maker() const override { return _profile.maker; }
    bool supports(Service service) const override;

    bool isReachable() const override { return _isReachable; }
    void watchReachability(engine::Callback<bool> changed) override;

    engine::Status openAddress(const std::string& address) override;
    void quit() override;
    bool isFullScreen() const override { return _isFullScreen; }
    void setFullScreen(bool fullScreen) override;
    void watchFullScreen(engine::Callback<bool> changed) override;

    bool isRegisteredForNotifications() const override { return _isRegistered; }
    void registerForNotifications() override;
    void scheduleNotification(const engine::LocalNotification& notification) override;
    void cancelNotification(int id) override;
    void showRatingPrompt() override;
    void setKeyboardShown(bool shown) override;
    bool isKeyboardShown() const override { return _isKeyboardShown; }

private:
    DeviceProfile _profile;
    Actions _actions;
    std::vector<engine::NetworkInterface> _interfaces;
    Listeners<bool> _reachabilityListeners;
    Listeners<bool> _fullScreenListeners;
    std::map<int, engine::LocalNotification> _notifications;
    /// Milliseconds since 1970 at which each notification is due.
    std::map<int, double> _dueDates;
    std::vector<std::string> _opened;
    std::string _ratingAddress;
    bool _isReachable = true;
    bool _isFullScreen = false;
    bool _isRegistered = false;
    bool _isKeyboardShown = false;
};

} // namespace hosts
