/*
 * Turns the text of the packaged configuration into a MobileConfig, refusing text that is not JSON
 * or names no API path and leaving other missing entries unset.
 */
#include "fendle/controller/MobileConfig.h"

#include "engine/data/Json.h"

namespace fendle {
namespace {

// An entry of another type counts as missing, while an empty text counts as given.
std::optional<std::string> text(const engine::Value& object, std::string_view name) {
    const engine::Value& value = object[name];
    if (!value.isText()) {
        return std::nullopt;
    }
    return value.asText();
}

} // namespace

engine::Result<MobileConfig> MobileConfig::read(std::string_view text) {
    engine::Result<engine::Value> parsed = engine::Json::read(text);
    if (!parsed) {
        return parsed.failure();
    }
    const engine::Value& file = *parsed;
    // The qualified name is needed because the parameter `text` hides the helper of that name.
    const std::optional<std::string> apiPath = fendle::text(file, "apiPath");
    if (!file.isObject() || !apiPath || apiPath->empty()) {
        return engine::Failure::damaged("The configuration names no API path.");
    }
    MobileConfig config;
    config.apiPath = *apiPath;
    config.facebookPermissions = fendle::text(file, "facebookPermissions");
    config.facebookAppURL = fendle::text(file, "facebookAppURL");
    // Both keys are set whatever the file holds, which keeps the promise made at the field.
    config.mobileStoreUrls = engine::Value::object(
        {{"iOS", file["appleStoreUrl"].asText()}, {"Android", file["googleStoreUrl"].asText()}});
    config.viralImageURL = fendle::text(file, "viralImageURL");
    config.contactUsMail = fendle::text(file, "contactUsMail");
    config.dataRev = file["dataRev"].asInt();
    // Anything but a real boolean leaves the option unset, and applyConfig then keeps the current
    // setting.
    if (file["selectAllFriends"].isBool()) {
        config.selectAllFriends = file["selectAllFriends"].asBool();
    }
    return config;
}

} // namespace fendle
