/*
 * Decides by scheme which addresses may be opened. The wider check refuses control characters and
 * then compares a lower-case copy with a fixed list; the narrower one builds on it and takes mail
 * out.
 */
#include "hosts/common/Addresses.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace hosts {
namespace {

constexpr std::string_view MAIL_SCHEME = "mailto:";
// The colon belongs to each entry, so "httpx:" does not pass as "http:".
constexpr std::array OPENABLE_SCHEMES = {"http:",   "https:",     MAIL_SCHEME.data(),
                                         "market:", "itms-apps:", "itms-appss:"};

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // The unsigned parameter matters: std::tolower is undefined for negative values, which bytes
    // above 0x7f would be as a signed char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

bool isOpenableAddress(std::string_view address) {
    // Control characters never belong in an address, and a system opener may read them as more.
    if (std::any_of(address.begin(), address.end(),
                    [](unsigned char c) { return c < ' ' || c == 0x7f; })) {
        return false;
    }
    const std::string lower = lowerCase(address);
    return std::any_of(OPENABLE_SCHEMES.begin(), OPENABLE_SCHEMES.end(), [&](const char* scheme) {
        // A bare scheme is refused: "mailto:" is no longer than its entry.
        return lower.starts_with(scheme) && lower.size() > std::string_view(scheme).size();
    });
}

bool isWebOrStoreAddress(std::string_view address) {
    return isOpenableAddress(address) && !lowerCase(address).starts_with(MAIL_SCHEME);
}

} // namespace hosts
