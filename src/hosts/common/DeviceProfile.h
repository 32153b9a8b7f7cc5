#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/Device.h"

namespace hosts {

/// What a host that stands in for a device reports about itself.
struct DeviceProfile {
    enum class Kind { Android, Ios, Amazon, Simulator };

    Kind kind = Kind::Android;
    std::string systemDescription;
    std::string maker;
    double density = 0;
    std::optional<std::string> buildProperties;
    std::vector<engine::Device::Service> services;
    /// Whether the device keeps the hardware addresses of its network interfaces to itself.
    bool hidesHardwareAddresses = false;
    /// Whether the device loses its GL context when the window changes, as Linux-based phones do.
    bool losesGraphics = false;

    static DeviceProfile of(Kind kind);
    /// "android", "ios", "amazon" or "simulator".
    static std::optional<Kind> kindNamed(std::string_view name);
};

} // namespace hosts
