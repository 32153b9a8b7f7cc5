/*
 * Carries the game's calls to its server and to the web page around it. Server calls are posted
 * with their fields, while page calls pass each argument as JSON text and do nothing where no page
 * is present. The page answers through the functions that `registerCallbacks` exposes, so that
 * must run before an answer is expected. Social shares link both ways: a share waits in
 * `_pendingShares` until the publish permission is known, and the permission callback then sends
 * it.
 */
#include "fendle/service/CallsMap.h"

#include <algorithm>
#include <cctype>

#include "core/managers/StorageManager.h"
#include "core/service/ScriptCaller.h"
#include "engine/base/Console.h"
#include "engine/data/Json.h"
#include "engine/data/Md5.h"
#include "engine/host/Host.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/model/UserModel.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view SHARE_PATH = "/service_og_post.php/";
constexpr std::string_view AMAZON_PLATFORM = "Amazon";
constexpr std::string_view AMAZON_KEY = "aws";
constexpr std::string_view NO_TOKEN = "null";

std::string jsonOf(const Value& value) {
    // A value that cannot be written still yields the text "null", so a page call keeps its number
    // and order of arguments.
    const auto written = engine::Json::write(value);
    return written ? *written : std::string("null");
}

Value listOf(const std::vector<std::string>& texts) {
    Value list = Value::list();
    for (const std::string& text : texts) {
        list.push(text);
    }
    return list;
}

/// A page callback's first argument, which comes as JSON text.
Value firstArgument(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return Value();
    }
    // Text that is not valid JSON is kept as it came: "true" reads as a boolean, while a bare abc
    // stays the text abc.
    const auto read = engine::Json::read(arguments.front());
    return read ? *read : Value(arguments.front());
}

} // namespace

std::string CallsMap::platformKey() {
    if (SetupMap::PLATFORM == AMAZON_PLATFORM) {
        return std::string(AMAZON_KEY);
    }
    std::string key = SetupMap::PLATFORM;
    // The character goes in as unsigned because `std::tolower` is undefined for negative values;
    // "iOS" becomes "ios".
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

std::string CallsMap::tokenText() {
    // A missing token is sent as the word "null", and hashes built from this text cover that same
    // word.
    const std::string& token = Context::userModel().token();
    return token.empty() ? std::string(NO_TOKEN) : token;
}

std::string CallsMap::apiAddress(std::string_view path) {
    return SetupMap::API_PATH + std::string(path);
}

void CallsMap::post(const std::string& address, const Value& fields) {
    // The outcome is only logged: nothing is retried and the caller learns nothing of a failure.
    // The handlers hold their own copy of the address, since callers often pass a temporary.
    core::ScriptCaller::call(
        address,
        {this, [address](const std::string&) { engine::Console::log("Posted " + address); }},
        {this, [address] { engine::Console::log("Post failed: " + address); }}, fields);
}

void CallsMap::callPage(const std::string& function, const std::vector<Value>& arguments) {
    engine::Page& page = engine::Host::current().page();
    if (!page.isPresent()) {
        return;
    }
    std::vector<std::string> texts;
    texts.reserve(arguments.size());
    for (const Value& argument : arguments) {
        // A text argument keeps its JSON quotes, so the page receives "life" with the quotation
        // marks included.
        texts.push_back(jsonOf(argument));
    }
    page.call(function, texts);
}

std::vector<std::string> CallsMap::capped(std::vector<std::string> userIds) {
    // Keeps the first `MAX_FRIENDS` ids in their order and drops the rest silently.
    if (userIds.size() > MAX_FRIENDS) {
        userIds.resize(MAX_FRIENDS);
    }
    return userIds;
}

void CallsMap::registerCallbacks() {
    engine::Page& page = engine::Host::current().page();
    if (!page.isPresent()) {
        return;
    }
    page.expose("permissionsCallback", {this, [this](const std::vector<std::string>& arguments) {
                                            permissionsCallback(firstArgument(arguments).asText());
                                        }});
    page.expose("likeCallback", {this, [this](const std::vector<std::string>& arguments) {
                                     likeCallback(firstArgument(arguments).asBool());
                                 }});
    page.expose("awsStatsCallback", {this, [this](const std::vector<std::string>& arguments) {
                                         awsStatsCallback(firstArgument(arguments).asText());
                                     }});
}

void CallsMap::getFBData(TextHandler result) {
    const std::string& userId = Context::userModel().userId();
    const std::string token = tokenText();
    // `result` is handed over only as the success handler; a failure is just logged, so a caller
    // must not wait on `result` to go on. The token is read once, so the hash covers exactly the
    // token text that is sent.
    core::ScriptCaller::call(
        apiAddress("/getFBData"), std::move(result),
        {this, [] { engine::Console::log("The social data did not come"); }},
        Value::object({{"userId", userId},
                       {"token", token},
                       {"hash", engine::Md5::hex(userId + token + SetupMap::SECRET_KEY)}}));
}

void CallsMap::deleteApprequests(const std::vector<std::string>& requestIds) {
    // The ids travel as one field holding a JSON list in text form.
    post(apiAddress("/deleteApprequests"),
         Value::object({{"requestIdsJSON", jsonOf(listOf(requestIds))}}));
}

void CallsMap::changeLocale(const std::string& locale) {
    const UserModel& user = Context::userModel();
    Value fields = Value::object({{"uid", user.userId()}, {"lang_code", locale}});
    // The server changes only the asking player's language: a signed-in player proves it with
    // the token, a guest with the game's password.
    if (const std::string token = tokenText(); !token.empty()) {
        fields.set("userId", user.userId());
        fields.set("token", token);
        fields.set("hash", engine::Md5::hex(user.userId() + token + SetupMap::SECRET_KEY));
    }
    if (!user.password().empty()) {
        fields.set("servicesHash", user.password());
    }
    post(apiAddress("/changeLocale"), fields);
}

// Holds at most one share: a new one replaces whatever was still waiting. With the permission it
// is posted at once; without it, the panel opens and the share waits for `permissionsCallback`.
// Without a social connection the share is dropped.
void CallsMap::queueShare(std::string_view action, Value fields) {
    if (!Context::isFBConnected()) {
        return;
    }
    // The token is fixed here, so a share that waits is later posted with the token of this
    // moment.
    fields.set("token", tokenText());
    _pendingShares.clear();
    _pendingShares.push_back(
        {.endpoint = apiAddress(std::string(SHARE_PATH) + std::string(action)), .data = fields});
    if (hasPublishPermission()) {
        executePendingOGCalls();
        return;
    }
    Context::dispatcher()->dispatch(OpenPanelEvent::PERMISSIONS_PANEL,
                                    {.initObj = std::string(PUBLISH_PERMISSION)});
}

// The queued shares differ only in action and fields. Level 12 with score 5000 and 3 stars posts
// those three values, plus the token, to the address ending in "/complete_level".
void CallsMap::shareLevelComplete(int level, int score, int stars) {
    queueShare("complete_level",
               Value::object({{"level_id", level}, {"score", score}, {"stars", stars}}));
}

void CallsMap::sharePassFriend(const std::string& friendId, int level) {
    queueShare("surpass_profile", Value::object({{"user_id", friendId}, {"level_id", level}}));
}

void CallsMap::shareUnlockBooster(const std::string& booster) {
    queueShare("unlock_booster", Value::object({{"booster_id", booster}}));
}

void CallsMap::shareUnlockZone(int zone) {
    queueShare("unlock_zone", Value::object({{"zone_id", zone}}));
}

void CallsMap::shareBeatABoss(int level) {
    queueShare("defeat_boss", Value::object({{"level_id", level}}));
}

void CallsMap::shareWinBonus(int amount) {
    queueShare("win_bonus", Value::object({{"bonus_amt", amount}}));
}

void CallsMap::shareHighscore(const std::string& userId, int score) {
    // Unlike the other shares, a high score neither waits nor opens the permissions panel; without
    // the permission it is simply dropped.
    if (!Context::isFBConnected() || !hasPublishPermission()) {
        return;
    }
    post(apiAddress(std::string(SHARE_PATH) + "post_highscore"),
         Value::object({{"token", tokenText()}, {"user_id", userId}, {"score", score}}));
}

void CallsMap::executePendingOGCalls() {
    if (!hasPublishPermission()) {
        return;
    }
    // The list is emptied before anything is posted, so each share goes out once, even if its post
    // then fails.
    const auto shares = std::move(_pendingShares);
    _pendingShares.clear();
    for (const PendingShare& share : shares) {
        post(share.endpoint, share.data);
    }
}

bool CallsMap::hasPublishPermission() const {
    const Value record = Context::storageManager().getUserData();
    const Value* stored = record.find(PUBLISH_PERMISSION_KEY);
    // A stored answer wins over the field, even when it is false; the field counts only while the
    // record has no such key.
    return stored != nullptr ? stored->asBool() : _hasPublishPermission;
}

void CallsMap::setHasPublishPermission(bool granted) {
    _hasPublishPermission = granted;
    Value record = Context::storageManager().getUserData();
    record.set(PUBLISH_PERMISSION_KEY, granted);
    Context::storageManager().flushData();
}

void CallsMap::getGrantedPermissions() {
    callPage("getGrantedPermissions", {});
}

void CallsMap::requestMissingPermissions(const std::string& permission) {
    callPage("requestMissingPermissions", {permission});
}

void CallsMap::permissionsCallback(const std::string& permissions) {
    // This is a plain search within the text, and the grant must be recorded before the pending
    // share is tried, which checks it again. A text without the permission does not withdraw an
    // earlier grant; if there was none, the share keeps waiting.
    if (permissions.find(PUBLISH_PERMISSION) != std::string::npos) {
        setHasPublishPermission(true);
    }
    executePendingOGCalls();
}

void CallsMap::inviteFriends(std::optional<std::vector<std::string>> userIds) {
    Context::setFullscreen(false);
    // No list and an empty list differ: the first calls the page without arguments, the second
    // passes an empty JSON list.
    if (!userIds) {
        callPage("Vek_invite_js", {});
        return;
    }
    callPage("Vek_invite_js", {listOf(capped(std::move(*userIds)))});
}

void CallsMap::sendGifts(const std::string& gift, std::vector<std::string> userIds) {
    Context::setFullscreen(false);
    callPage("Vek_send_gifts_js", {gift, listOf(capped(std::move(userIds)))});
}

void CallsMap::gotoURL(const std::string& address, bool flag) {
    callPage("Vek_go_to", {address, flag});
}

void CallsMap::isUserFan() {
    callPage("isUserFan", {});
}

void CallsMap::likeCallback(bool likes) {
    hasLiked = likes;
}

void CallsMap::likeMe() {
    // Set at once, without waiting for the page; a later `likeCallback` overwrites it with the
    // page's own answer.
    hasLiked = true;
    callPage("likeMe", {});
}

void CallsMap::rateGame() {
    gotoURL(GAMES_SETTINGS_URL, true);
    // The event records that the rating address was requested, not that a rating was given, as no
    // answer is awaited. It is added before the send so that it can go out with it.
    addStatsEvent("rating", Value::object({{"rated", 1}}));
    sendStatsEvents();
}

} // namespace fendle
