#include <cctype>
#include <string>

#include "core/managers/StorageManager.h"
#include "engine/host/Device.h"
#include "engine/host/Host.h"
#include "engine/host/Page.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/model/UserModel.h"

namespace fendle {

bool Context::isUnidentified() {
    return userModel().userId() == UNIDENTIFIED_ACCOUNT;
}

bool Context::isOnline() {
    if (!isMobile() || SetupMap::MOBILE_SIMULATOR_TESTING) {
        return true;
    }
    const engine::Device& device = engine::Host::current().device();
    return !device.supports(engine::Device::Service::Reachability) || device.isReachable();
}

bool Context::isRegisteredGuest() {
    if (!isMobile()) {
        return false;
    }
    if (guestFlag) {
        return true;
    }
    std::string name = storageManager().getUserData()["userData"]["username"].asText();
    for (char& letter : name) {
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return name.starts_with(REGISTERED_GUEST_PREFIX);
}

bool Context::isFBConnected() {
    return isOnline() && !userModel().token().empty();
}

engine::Value Context::launchParameters() {
    engine::Value parameters = engine::Value::object();
    for (const auto& [name, value] : engine::Host::current().page().launchParameters()) {
        parameters.set(name, value);
    }
    return parameters;
}

} // namespace fendle
