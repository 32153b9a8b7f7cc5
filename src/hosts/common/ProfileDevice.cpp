/*
 * Acts as a device from a profile and a set of host actions. The profile decides which services
 * exist, the actions do the real work where the host gives them, and the rest is state kept here.
 * Reachability and full screen tell their listeners about changes, while notifications wait in two
 * maps until the host collects the due ones. Addresses are checked before they are stored for
 * rating or handed to the host.
 */
#include "hosts/common/ProfileDevice.h"

#include <algorithm>

#include "engine/base/Console.h"
#include "engine/time/Clock.h"
#include "hosts/common/Addresses.h"

namespace hosts {

using engine::Failure;

ProfileDevice::ProfileDevice(DeviceProfile profile, Actions actions)
    : _profile(std::move(profile)), _actions(std::move(actions)) {}

void ProfileDevice::setNetworkInterfaces(std::vector<engine::NetworkInterface> interfaces) {
    _interfaces = std::move(interfaces);
}

std::vector<engine::NetworkInterface> ProfileDevice::networkInterfaces() const {
    // Works on a copy, so the stored interfaces keep their hardware addresses.
    auto interfaces = _interfaces;
    if (_profile.hidesHardwareAddresses) {
        for (auto& interface : interfaces) {
            interface.hardwareAddress.clear();
        }
    }
    return interfaces;
}

bool ProfileDevice::supports(Service service) const {
    const auto& services = _profile.services;
    // Rating needs an address to lead to, whatever the profile lists.
    if (service == Service::Rating && _ratingAddress.empty()) {
        return false;
    }
    return std::find(services.begin(), services.end(), service) != services.end();
}

// An empty address is accepted and switches rating off. A refused one leaves the earlier address
// in place.
engine::Status ProfileDevice::setRatingAddress(const std::string& address) {
    if (!address.empty() && !isWebOrStoreAddress(address)) {
        return Failure{.kind = Failure::Kind::Refused, .message = "not a web or store address"};
    }
    _ratingAddress = address;
    return {};
}

void ProfileDevice::setReachable(bool reachable) {
    // Repeating the present state tells nobody.
    if (reachable != _isReachable) {
        _isReachable = reachable;
        _reachabilityListeners.notify(reachable);
    }
}

// A new listener hears of the next change; it isn't told the present state.
void ProfileDevice::watchReachability(engine::Callback<bool> changed) {
    _reachabilityListeners.add(std::move(changed));
}

engine::Status ProfileDevice::openAddress(const std::string& address) {
    if (!isOpenableAddress(address)) {
        return Failure{.kind = Failure::Kind::Refused,
                       .message = "not a web, store or mail address"};
    }
    // A host without an opener and an opener that fails give the same answer. Addresses that did
    // open are the ones recorded below.
    if (!_actions.open || !_actions.open(address)) {
        return Failure{.kind = Failure::Kind::Unsupported, .message = "nothing opens addresses"};
    }
    _opened.push_back(address);
    return {};
}

void ProfileDevice::quit() {
    if (_actions.quit) {
        _actions.quit();
    }
}

// The host's action runs even when nothing changed, but the listeners hear of real changes alone.
// The state is stored before either is called.
void ProfileDevice::setFullScreen(bool fullScreen) {
    const bool changed = fullScreen != _isFullScreen;
    _isFullScreen = fullScreen;
    if (_actions.setFullScreen) {
        _actions.setFullScreen(fullScreen);
    }
    if (changed) {
        _fullScreenListeners.notify(fullScreen);
    }
}

void ProfileDevice::watchFullScreen(engine::Callback<bool> changed) {
    _fullScreenListeners.add(std::move(changed));
}

void ProfileDevice::registerForNotifications() {
    // Asking again recomputes the answer from the profile.
    _isRegistered = supports(Service::Notifications);
}

void ProfileDevice::scheduleNotification(const engine::LocalNotification& notification) {
    if (supports(Service::Notifications)) {
        // An id that is already waiting is replaced, together with its date. Both maps must hold
        // the same ids, since `takeDueNotifications` finds them in one and reads them from the
        // other.
        _notifications[notification.id] = notification;
        // Dates are in milliseconds and delays in seconds: a delay of 5 is due 5000 after now.
        _dueDates[notification.id] = engine::Clock::current().date() + notification.delay * 1000;
    }
}

void ProfileDevice::cancelNotification(int id) {
    _notifications.erase(id);
    _dueDates.erase(id);
}

// Hands out each due notification once, oldest first, with the smaller id first on equal dates.
// Ids 7 due at 2000, and 9 and 3 at 1000, come out as 3, 9, 7.
std::vector<engine::LocalNotification> ProfileDevice::takeDueNotifications() {
    const double now = engine::Clock::current().date();
    // The due ones are gathered first because `cancelNotification` erases from the map that this
    // loop walks.
    std::vector<std::pair<double, int>> due;
    for (const auto& [id, date] : _dueDates) {
        if (date <= now) {
            due.emplace_back(date, id);
        }
    }
    std::sort(due.begin(), due.end());
    std::vector<engine::LocalNotification> taken;
    for (const auto& entry : due) {
        // Copied before the next line removes it.
        taken.push_back(_notifications[entry.second]);
        cancelNotification(entry.second);
    }
    return taken;
}

void ProfileDevice::showRatingPrompt() {
    if (!supports(Service::Rating)) {
        return;
    }
    // Goes through `openAddress`, so the address is checked again and recorded among the opened
    // ones. The caller gets no status, so a failure goes to the console.
    if (const engine::Status opened = openAddress(_ratingAddress); !opened) {
        engine::Console::log("The rating page does not open: " + opened.failure().message);
    }
}

void ProfileDevice::setKeyboardShown(bool shown) {
    // Unlike full screen, a repeated request doesn't reach the host.
    if (shown == _isKeyboardShown) {
        return;
    }
    _isKeyboardShown = shown;
    if (_actions.showKeyboard) {
        _actions.showKeyboard(shown);
    }
}

} // namespace hosts
