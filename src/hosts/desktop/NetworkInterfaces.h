#pragma once

#include <vector>

#include "engine/host/Device.h"

namespace hosts {

/// The machine's network interfaces with their hardware addresses, in the system's order.
std::vector<engine::NetworkInterface> readNetworkInterfaces();

} // namespace hosts
