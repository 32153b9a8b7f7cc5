/*
 * Holds the fixed device descriptions that a host can report, one builder for each kind. A host
 * can turn a name into a kind with `kindNamed` and the kind into a filled profile with `of`. What
 * a builder leaves out keeps the default from the struct.
 */
#include "hosts/common/DeviceProfile.h"

namespace hosts {
namespace {

using Service = engine::Device::Service;

constexpr double PHONE_DENSITY = 320;
constexpr double TABLET_DENSITY = 160;
constexpr double DESKTOP_DENSITY = 96;

// Shared by the phone and tablet profiles. Listing Rating is not enough for ProfileDevice to offer
// it: that also needs a rating address.
const std::vector<Service> DEVICE_SERVICES = {Service::Reachability, Service::Notifications,
                                              Service::Rating};

DeviceProfile android() {
    return {.kind = DeviceProfile::Kind::Android,
            .systemDescription = "Linux 5.15.74-android14 aarch64",
            .maker = "Quillo",
            .density = TABLET_DENSITY,
            .buildProperties =
                "# Quillo Tab Q10\n"
                "ro.product.manufacturer=Quillo\n"
                "ro.product.model=QT-10\n"
                "ro.product.brand=quillo\n"
                "ro.build.version.release=14\n",
            .services = DEVICE_SERVICES,
            .losesGraphics = true};
}

DeviceProfile amazon() {
    return {.kind = DeviceProfile::Kind::Amazon,
            .systemDescription = "Linux 4.19.191 armv8l",
            .maker = "Amazon",
            .density = TABLET_DENSITY,
            .buildProperties =
                "ro.product.manufacturer=Amazon\n"
                "ro.product.model=KFTRWI\n"
                "ro.product.brand=Amazon\n"
                "ro.build.version.release=11\n",
            .services = DEVICE_SERVICES,
            .losesGraphics = true};
}

// No build properties are set, so that field stays empty as an optional, which differs from an
// empty text. The hidden hardware addresses make ProfileDevice blank them in its list of network
// interfaces.
DeviceProfile ios() {
    return {.kind = DeviceProfile::Kind::Ios,
            .systemDescription = "iPhone OS 17.2 iPhone15,2",
            .maker = "Apple",
            .density = PHONE_DENSITY,
            .services = DEVICE_SERVICES,
            .hidesHardwareAddresses = true};
}

// With no services listed, ProfileDevice answers false for each service it is asked about.
DeviceProfile simulator() {
    return {.kind = DeviceProfile::Kind::Simulator,
            .systemDescription = "Desktop simulator",
            .density = DESKTOP_DENSITY};
}

} // namespace

DeviceProfile DeviceProfile::of(Kind kind) {
    switch (kind) {
    case Kind::Android:
        return android();
    case Kind::Amazon:
        return amazon();
    case Kind::Ios:
        return ios();
    // Leaves the switch for the return below, which also gives a value outside the enum a profile.
    case Kind::Simulator:
        break;
    }
    return simulator();
}

// The match is exact, so "Android" gives nothing. The empty result lets a caller tell an unknown
// name from a kind.
std::optional<DeviceProfile::Kind> DeviceProfile::kindNamed(std::string_view name) {
    if (name == "android") {
        return Kind::Android;
    }
    if (name == "ios") {
        return Kind::Ios;
    }
    if (name == "amazon") {
        return Kind::Amazon;
    }
    if (name == "simulator") {
        return Kind::Simulator;
    }
    return std::nullopt;
}

} // namespace hosts
