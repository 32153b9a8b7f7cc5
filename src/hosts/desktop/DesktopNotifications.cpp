/*
 * Sends each notification over the session bus as a D-Bus method call, or writes it to the console
 * when there is no connection. The connection is made once, in the constructor, and held until
 * destruction.
 */
#include "hosts/desktop/DesktopNotifications.h"

#include <string>

#include <gio/gio.h>

#include "engine/base/Console.h"

namespace hosts {
namespace {

constexpr const char* SERVICE = "org.freedesktop.Notifications";
constexpr const char* OBJECT = "/org/freedesktop/Notifications";
constexpr const char* APPLICATION = "Vovuz Azuz";
/// The desktop decides how long a notification stays.
constexpr int DESKTOP_TIMEOUT = -1;

} // namespace

DesktopNotifications::DesktopNotifications(bool hasSessionBus) {
    if (hasSessionBus) {
        // The error is not asked for: a failed connection leaves null, which `show` takes as the
        // sign to use the console.
        _bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    }
}

DesktopNotifications::~DesktopNotifications() {
    if (_bus != nullptr) {
        // GIO shares the session connection within the process, so this gives up one reference and
        // does not close it.
        g_object_unref(_bus);
    }
}

void DesktopNotifications::show(const engine::LocalNotification& notification) {
    if (_bus == nullptr) {
        engine::Console::log("notification " + std::to_string(notification.id) + ": " +
                             notification.title + " - " + notification.message);
        return;
    }
    // Both builders stay empty but must have the types that the call's signature names.
    // `g_variant_new` consumes them, so they need no clearing.
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    // No answer is awaited: the call goes out at once and the program moves on.
    g_dbus_connection_call(
        _bus, SERVICE, OBJECT, SERVICE, "Notify",
        g_variant_new("(susssasa{sv}i)", APPLICATION, 0U, "", notification.title.c_str(),
                      notification.message.c_str(), &actions, &hints, DESKTOP_TIMEOUT),
        nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, nullptr, nullptr);
}

} // namespace hosts
