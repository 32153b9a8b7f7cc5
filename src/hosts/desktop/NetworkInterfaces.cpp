/*
 * Lists the interfaces that Linux reports at the link layer, with each hardware address as text,
 * or empty text where there is no usable one.
 */
#include "hosts/desktop/NetworkInterfaces.h"

#include <algorithm>

#include <fmt/format.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

namespace hosts {
namespace {

constexpr int HARDWARE_ADDRESS_BYTES = 6;

// Bytes 2 and 10 become "02:0a". Other lengths and all-zero addresses, such as the loopback's,
// give empty text, since they identify no hardware.
std::string hardwareAddressOf(const sockaddr_ll& link) {
    if (link.sll_halen != HARDWARE_ADDRESS_BYTES) {
        return {};
    }
    const auto* bytes = link.sll_addr;
    const bool isZero = std::all_of(bytes, bytes + HARDWARE_ADDRESS_BYTES,
                                    [](unsigned char byte) { return byte == 0; });
    if (isZero) {
        return {};
    }
    return fmt::format("{:02x}:{:02x}:{:02x}:{:02x}:{:02x}:{:02x}", bytes[0], bytes[1], bytes[2],
                       bytes[3], bytes[4], bytes[5]);
}

} // namespace

std::vector<engine::NetworkInterface> readNetworkInterfaces() {
    std::vector<engine::NetworkInterface> interfaces;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return interfaces;
    }
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // The system lists an interface once for each of its addresses, and some entries have
        // none. Taking only the link-layer entries keeps an interface with several IP addresses
        // from appearing repeatedly.
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_PACKET) {
            const auto& link = *reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
            interfaces.push_back(
                {.name = entry->ifa_name, .hardwareAddress = hardwareAddressOf(link)});
        }
    }
    freeifaddrs(list);
    return interfaces;
}

} // namespace hosts
