#pragma once

#include <string_view>

namespace hosts {

/// Whether an address may be handed to the system to open: web, store and mail addresses only.
bool isOpenableAddress(std::string_view address);
/// Whether an address is a web or a store address: openable, and no mail address.
bool isWebOrStoreAddress(std::string_view address);

} // namespace hosts
