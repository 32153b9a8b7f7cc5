#pragma once

#include "engine/host/Device.h"

struct _GDBusConnection;

namespace hosts {

/// Shows the program's local notifications with the desktop's own notifications while the
/// program runs; where the desktop has none to offer, the notification goes to the console.
class DesktopNotifications {
public:
    /// Looks for the desktop's notification service only where a session bus is there.
    explicit DesktopNotifications(bool hasSessionBus);
    ~DesktopNotifications();
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    bool isDesktops() const { return _bus != nullptr; }
    void show(const engine::LocalNotification& notification);

private:
    _GDBusConnection* _bus = nullptr;
};

} // namespace hosts
