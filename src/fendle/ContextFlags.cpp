/*
 * Computes the Context flags that depend on the player, the stored record or the device, afresh at
 * each call. Device access goes through deviceOrNull, so full screen and reachability have an
 * answer even without a host. Flags that read a model, a manager or the stage still need a context
 * that provides it, and abort otherwise.
 */
#include <cctype>

#include "core/managers/StorageManager.h"
#include "core/utils/DisplayUtil.h"
#include "engine/host/Host.h"
#include "engine/scene/Stage.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/model/UserModel.h"

namespace fendle {

namespace {

// Only the name is lowered, so the prefix itself must be in lower case. "Guest_12" matches, while
// "gue" is too short.
bool startsWithGuestPrefix(const std::string& name) {
    const std::string_view prefix = Context::REGISTERED_GUEST_PREFIX;
    if (name.size() < prefix.size()) {
        return false;
    }
    for (std::size_t index = 0; index < prefix.size(); ++index) {
        // std::tolower is undefined for negative values, which a plain char can hold for bytes
        // outside ASCII.
        const auto letter = static_cast<unsigned char>(name[index]);
        if (static_cast<char>(std::tolower(letter)) != prefix[index]) {
            return false;
        }
    }
    return true;
}

engine::Device* deviceOrNull() {
    return engine::Host::exists() ? &engine::Host::current().device() : nullptr;
}

} // namespace

bool Context::isUnidentified() {
    // Before the start names the account there is no id at all, which is no more known.
    const std::string& id = userModel().userId();
    return id.empty() || id == UNIDENTIFIED_ACCOUNT;
}

bool Context::isOnline() {
    if (!isMobile() || SetupMap::MOBILE_SIMULATOR_TESTING) {
        return true;
    }
    engine::Device* device = deviceOrNull();
    // A device that cannot report reachability counts as online, so only a definite report makes
    // this false.
    if (device == nullptr || !device->supports(engine::Device::Service::Reachability)) {
        return true;
    }
    return device->isReachable();
}

bool Context::isRegisteredGuest() {
    if (!isMobile()) {
        return false;
    }
    // The flag is tested first, so a guest start counts before any record has been stored.
    if (guestFlag) {
        return true;
    }
    const engine::Value record = storageManager().getUserData();
    const engine::Value& player = record[UserModel::USER_DATA_KEY];
    // Without a stored player there is no object here, and the answer is false.
    return player.isObject() && startsWithGuestPrefix(player["username"].asText());
}

bool Context::isFBConnected() {
    return isOnline() && !userModel().token().empty();
}

bool Context::isPhone() {
    // Needs the root to be on a stage; stage() aborts otherwise.
    const engine::Point screen = stage().drawableSize();
    return core::DisplayUtil::getMobileDeviceType(screen.x, screen.y) == core::DisplayUtil::PHONE;
}

bool Context::fullscreen() {
    engine::Device* device = deviceOrNull();
    return device != nullptr && device->isFullScreen();
}

void Context::setFullscreen(bool fullscreen) {
    if (engine::Device* device = deviceOrNull()) {
        device->setFullScreen(fullscreen);
    }
    // Sent even when there is no device to switch, so a context must exist.
    require(dispatcher()).dispatch(TutorialEvent::CLOSE_TUTORIAL);
}

void Context::watchFullscreen(engine::Callback<bool> changed) {
    // Without a host the callback is dropped and never called.
    if (engine::Device* device = deviceOrNull()) {
        device->watchFullScreen(std::move(changed));
    }
}

engine::Value Context::launchParameters() {
    engine::Value parameters = engine::Value::object();
    if (!engine::Host::exists()) {
        return parameters;
    }
    for (const auto& [name, text] : engine::Host::current().page().launchParameters()) {
        parameters.set(name, text);
    }
    return parameters;
}

} // namespace fendle
