/*
 * Builds the mobile build's signed requests to the game server and turns invitations, gifts, the
 * like and the rating into calls on the host's social and device services. Both init requests
 * start from the same device fields and differ in how they identify the player: by access token,
 * or by guest id and password. Their answers go unread to the caller's handlers. The social calls
 * first check the sign-in and return quietly without it.
 */
#include "fendle/service/MobileCallsMap.h"

#include "core/managers/LangManager.h"
#include "core/managers/StorageManager.h"
#include "core/service/ScriptCaller.h"
#include "core/utils/DisplayUtil.h"
#include "engine/data/FormEncoding.h"
#include "engine/data/Json.h"
#include "engine/data/Md5.h"
#include "engine/host/Host.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/model/UserModel.h"

namespace fendle {
namespace {

using engine::Value;

// Gives "a,b" for "a" and "b", and an empty text for an empty list.
std::string joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) {
        text += (text.empty() ? "" : ",") + id;
    }
    return text;
}

/// A mail address's variable: a form's encoding, with spaces as "%20", which mail programs read.
std::string mailComponent(std::string_view text) {
    std::string encoded;
    // The encoding writes a space as "+" and a real plus as "%2B", so each "+" found here stands
    // for a space: "a b+c" becomes "a+b%2Bc", then "a%20b%2Bc".
    for (const char c : engine::FormEncoding::encodeComponent(text)) {
        encoded += c == '+' ? std::string("%20") : std::string(1, c);
    }
    return encoded;
}

} // namespace

bool MobileCallsMap::isSignedIn() {
    const engine::Social& social = engine::Host::current().social();
    return social.isSupported() && social.isSignedIn();
}

// While the debug hash is on, the signed text is ignored. Only the two init requests come through
// here; the merge computes its digest itself.
std::string MobileCallsMap::initHash(const std::string& signedText) {
    return SetupMap::USE_DEBUG_HASH ? SetupMap::DEBUG_HASH : engine::Md5::hex(signedText);
}

Value MobileCallsMap::deviceFields() {
    const core::DeviceDetails device = core::DisplayUtil::getMobileDeviceInfo();
    return Value::object({{"platform", platformKey()},
                          {"ver", SetupMap::VERSION},
                          {"os", device.os},
                          {"manufacturer", device.manufacturer},
                          {"model", device.model}});
}

void MobileCallsMap::initMobi(TextHandler result, FaultHandler fault) {
    const std::string& userId = Context::userModel().userId();
    const std::string token = tokenText();
    Value fields = deviceFields();
    fields.set("userId", userId);
    fields.set("token", token);
    // The digest must cover the same texts as the fields, in this order. For user "42" without a
    // token, it is taken over "42null" followed by the secret key.
    fields.set("hash", initHash(userId + token + SetupMap::SECRET_KEY));
    core::ScriptCaller::call(apiAddress("/initMobi"), std::move(result), std::move(fault), fields);
}

std::string MobileCallsMap::storedPassword(const std::string& account) {
    const auto stored =
        Context::storageManager().secret(account, core::StorageManager::Secret::Password);
    // An empty stored password counts as none, so the account model's password is used then too.
    return stored && !stored->empty() ? *stored : Context::userModel().password();
}

void MobileCallsMap::initMobiGuest(TextHandler result, FaultHandler fault) {
    Value fields = deviceFields();
    // An unidentified guest sends an empty user id and no "servicesHash" field at all.
    const bool known = !Context::isUnidentified();
    fields.set("userId", known ? Context::userModel().userId() : std::string());
    // A guest that the server knows proves that it is that guest with its password.
    if (known) {
        fields.set("servicesHash", storedPassword(Context::userModel().userId()));
    }
    // When sending is switched off the field stays in the request, with an empty text.
    fields.set("mac",
               SetupMap::SKIP_MAC_SENDING ? std::string() : core::DisplayUtil::getMACAddress());
    fields.set("hash", initHash(SetupMap::SECRET_KEY));
    core::ScriptCaller::call(apiAddress("/initMobiGuest"), std::move(result), std::move(fault),
                             fields);
}

// Two accounts take part: the active one gives the user id, the token and the digest, while the
// password is looked up under `guestId`.
void MobileCallsMap::mergeGuestToFB(const std::string& guestId, TextHandler result,
                                    FaultHandler fault) {
    const std::string& userId = Context::userModel().userId();
    const std::string token = tokenText();
    core::ScriptCaller::call(
        apiAddress("/mergeGuestToFb"), std::move(result), std::move(fault),
        Value::object({{"userId", userId},
                       {"guestId", guestId},
                       {"guestServicesHash", storedPassword(guestId)},
                       {"token", token},
                       {"hash", engine::Md5::hex(userId + token + SetupMap::SECRET_KEY)},
                       {"platform", platformKey()}}));
}

void MobileCallsMap::inviteFriends(std::optional<std::vector<std::string>> userIds) {
    // No list becomes an empty one, and so an empty `recipients` text. Of 60 ids, the first 50 are
    // kept.
    const std::vector<std::string> recipients =
        capped(userIds.value_or(std::vector<std::string>()));
    if (!isSignedIn()) {
        return;
    }
    const core::LangManager& lang = Context::langManager();
    engine::Host::current().social().showAppRequest(
        {.message = lang.getLang("fbDialog_invite_message"),
         .title = lang.getLang("fbDialog_invite_title"),
         .recipients = joined(recipients)});
}

std::string MobileCallsMap::giftRequestData(const std::string& gift) {
    // Writing the name as JSON adds its quotes and escapes special characters, so that it cannot
    // break the surrounding text: life becomes "life". If it cannot be written, an empty name goes
    // instead.
    const auto name = engine::Json::write(Value(gift));
    return "{\"data\": {\"gift\": " + (name ? *name : std::string("\"\"")) + ", \"qty\": 1}}";
}

void MobileCallsMap::sendGifts(const std::string& gift, std::vector<std::string> userIds) {
    const std::vector<std::string> recipients = capped(std::move(userIds));
    if (!isSignedIn()) {
        return;
    }
    const core::LangManager& lang = Context::langManager();
    engine::Host::current().social().showAppRequest(
        {.message = lang.getLang("fbDialog_sendGift_message"),
         .title = lang.getLang("fbDialog_sendGift_title"),
         .data = giftRequestData(gift),
         .recipients = joined(recipients),
         .actionType = std::string(SEND_ACTION),
         .objectId = gift == LIFE_GIFT ? LIFE_GIFT_OBJECT_ID : std::string()});
}

void MobileCallsMap::likeMe() {
    if (!isSignedIn()) {
        return;
    }
    // Opening the page counts as the like; no answer is awaited.
    hasLiked = true;
    engine::Host::current().social().showPage(SetupMap::FACEBOOK_PAGE_ID);
}

void MobileCallsMap::rateGame() {
    engine::Device& device = engine::Host::current().device();
    if (!device.supports(engine::Device::Service::Rating)) {
        return;
    }
    device.showRatingPrompt();
    // The event records that the prompt was requested, not what the player chose. The send that
    // follows also takes along everything kept so far.
    addStatsEvent("rating", Value::object({{"rated", 1}}));
    sendStatsEvents();
}

void MobileCallsMap::contactUs(const std::string& userName, const std::string& userId) {
    const core::DeviceDetails device = core::DisplayUtil::getMobileDeviceInfo();
    const std::string subject = "Mobile App feedback from " + userName + " (" + userId + ") [" +
                                device.os + ", " + device.manufacturer + " " + device.model + "]";
    // The subject needs encoding because it holds spaces and brackets, and a character such as "&"
    // in the player's name would otherwise end the variable.
    engine::Host::current().device().openAddress("mailto:" + SetupMap::CONTACT_US_MAIL +
                                                 "?subject=" + mailComponent(subject));
}

} // namespace fendle
