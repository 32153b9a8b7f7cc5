#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Result.h"

namespace engine {

struct NetworkInterface {
    std::string name;
    /// As "aa:bb:cc:dd:ee:ff"; empty where the system gives none.
    std::string hardwareAddress;
};

struct LocalNotification {
    int id = 0;
    /// Seconds from now.
    double delay = 0;
    std::string title;
    std::string message;
    std::string action;
};

/// What the program may ask of the device it runs on, and the few things it may tell it to do.
class Device {
public:
    enum class Service { Reachability, Notifications, Rating };

    virtual ~Device() = default;

    /// The system's own description of itself, such as its name, version and model.
    virtual std::string systemDescription() const = 0;
    /// Dots per inch of the screen.
    virtual double density() const = 0;
    /// The text of the system property file, on systems that have one.
    virtual std::optional<std::string> buildProperties() const = 0;
    /// In the system's order.
    virtual std::vector<NetworkInterface> networkInterfaces() const = 0;
    /// Who made the device; empty when unknown.
    virtual std::string maker() const = 0;

    virtual bool supports(Service service) const = 0;

    /// True where the device cannot tell.
    virtual bool isReachable() const = 0;
    /// The callback hears every change, until its owner is gone.
    virtual void watchReachability(Callback<bool> changed) = 0;

    /// Opens a web ("http:", "https:"), store ("market:", "itms-apps:") or mail ("mailto:")
    /// address in the system's own program. Any other address is `Refused`.
    virtual Status openAddress(const std::string& address) = 0;
    /// Ends the program once the current callback has returned.
    virtual void quit() = 0;

    virtual bool isFullScreen() const = 0;
    virtual void setFullScreen(bool fullScreen) = 0;
    /// The callback hears every change of full screen, the player's own leaving of it too,
    /// until its owner is gone.
    virtual void watchFullScreen(Callback<bool> changed) = 0;

    virtual bool isRegisteredForNotifications() const = 0;
    virtual void registerForNotifications() = 0;
    /// Replaces a notification of the same id.
    virtual void scheduleNotification(const LocalNotification& notification) = 0;
    virtual void cancelNotification(int id) = 0;

    /// Opens the application's rating page in the store.
    virtual void showRatingPrompt() = 0;

    /// Shows the on-screen keyboard, which a text input asks for while it has the focus, or hides
    /// it. Where the keyboard is a real one nothing shows; typing arrives as keys and text either
    /// way.
    virtual void setKeyboardShown(bool shown) = 0;
    virtual bool isKeyboardShown() const = 0;
};

} // namespace engine
