/*
 * Answers questions about the device from what the host reports, with nothing cached: each call
 * asks the host again. getPlatform picks a system name from words in the system description, and
 * getMobileDeviceInfo branches on that name to the iOS or the Android reader, leaving the details
 * empty for other platforms. The device helper goes through the current host, so a host must be in
 * place before these methods run; getPlatform(false) returns before it gets that far.
 */
#include <cmath>
#include <sstream>
#include <vector>

#include "core/utils/DisplayUtil.h"
#include "engine/base/Console.h"
#include "engine/host/Host.h"

// The questions about the device.

namespace core {

namespace {

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// The lines are views into the given text, which must outlive them. A line break at the very end
// adds no empty line, and "a\r\nb" gives "a" and "b".
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        // Without a further line break the rest is dropped whole, because npos + 1 wraps to 0 and
        // the loop would never end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

engine::Device& device() {
    return engine::Host::current().device();
}

} // namespace

std::string_view DisplayUtil::getMobileDeviceType(double widthPixels, double heightPixels) {
    const double dpi = device().density();
    // At 480 dots per inch, 1080 by 1920 pixels is 2.25 by 4 inches, a diagonal of about 4.6: a
    // phone. Exactly 6 inches counts as a tablet.
    const double diagonal = std::hypot(widthPixels / dpi, heightPixels / dpi);
    return diagonal < PHONE_DIAGONAL_THRESHOLD_INCHES ? PHONE : TABLET;
}

std::string_view DisplayUtil::getPlatform(bool mobile) {
    if (!mobile) {
        return FACEBOOK_SYSTEM;
    }
    const std::string system = device().systemDescription();
    if (system.find("iPhone") != std::string::npos) {
        return IOS_SYSTEM;
    }
    if (system.find("Linux") != std::string::npos) {
        return ANDROID_SYSTEM;
    }
    return OTHER_SYSTEM;
}

DeviceDetails DisplayUtil::getMobileDeviceInfo(bool isMobile) {
    const std::string_view platform = getPlatform(isMobile);
    if (platform == IOS_SYSTEM) {
        return iosDetails();
    }
    if (platform == ANDROID_SYSTEM) {
        return androidDetails();
    }
    return {};
}

DeviceDetails DisplayUtil::iosDetails() {
    const std::vector<std::string> words = wordsOf(device().systemDescription());
    DeviceDetails details{.brand = "Apple", .manufacturer = "Apple"};
    details.os = std::string(IOS_SYSTEM) + " ";
    // The version is the word after "OS", so "iPhone OS 9.3 iPhone8,1" gives "iOS 9.3", and the
    // last word gives the model. Comparing index + 1 keeps the look-ahead in range and also copes
    // with an empty list.
    for (std::size_t index = 0; index + 1 < words.size(); ++index) {
        if (words[index] == "OS") {
            details.os += words[index + 1];
            break;
        }
    }
    details.model = words.empty() ? "" : words.back();
    return details;
}

DeviceDetails DisplayUtil::androidDetails() {
    DeviceDetails details;
    const std::optional<std::string> properties = device().buildProperties();
    if (!properties) {
        return details;
    }
    for (const std::string_view line : linesOf(*properties)) {
        if (line.empty() || line.find('#') != std::string_view::npos) {
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            engine::Console::log("A device property without a value: " + std::string(line));
            continue;
        }
        const std::string_view key = line.substr(0, equals);
        const std::string_view rest = line.substr(equals + 1);
        // The value ends at a second "=", so "a=b=c" yields "b". When a key occurs on several
        // lines, the last one wins.
        const std::string value(rest.substr(0, rest.find('=')));
        if (key == "ro.product.manufacturer") {
            details.manufacturer = value;
        } else if (key == "ro.product.model") {
            details.model = value;
        } else if (key == "ro.product.brand") {
            details.brand = value;
        } else if (key == "ro.build.version.release") {
            details.os = std::string(ANDROID_SYSTEM) + " " + value;
        }
    }
    return details;
}

std::string DisplayUtil::getMACAddress() {
    for (const engine::NetworkInterface& interface : device().networkInterfaces()) {
        if (!interface.hardwareAddress.empty()) {
            return interface.hardwareAddress;
        }
    }
    return {};
}

} // namespace core
