/*
 * Collects statistics in the active account's local record and posts them in batches. A reported
 * event can go two ways: a copy, renamed where needed, joins a flat list for the stream, and the
 * event itself joins a list grouped by category for the statistics endpoint. Sending the
 * statistics sends the stream too, each behind its own switch. The stream's batch leaves through
 * the hosting page once `initAWSStats` has brought credentials, otherwise through the relay.
 * Funnel steps are not stored but posted directly.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "core/managers/StorageManager.h"
#include "core/service/ScriptCaller.h"
#include "engine/base/Console.h"
#include "engine/data/Json.h"
#include "engine/data/Md5.h"
#include "engine/host/Host.h"
#include "engine/time/Clock.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"

namespace fendle {
namespace {

using engine::Value;

constexpr double MILLISECONDS_PER_SECOND = 1000;

struct StreamName {
    std::string_view type;
    std::string_view streamType;
};
/// The records that go to the stream under another name, or, with none, not at all.
constexpr std::array STREAM_NAMES{
    StreamName{"bubble_delta", "moves_left"}, StreamName{"level_fail", "fail_reason"},
    StreamName{"helper_pre", "helper"}, StreamName{"buyer_stats", ""}};
/// The records that only the stream hears of.
constexpr std::array STREAM_ONLY{std::string_view("free_coin_award"),
                                 std::string_view("daily_bonus_award"),
                                 std::string_view("purchase_award")};

bool isStreamOnly(std::string_view type) {
    return std::find(STREAM_ONLY.begin(), STREAM_ONLY.end(), type) != STREAM_ONLY.end();
}

// The order of the two entries matters: `addStatsEvent` picks them by index, 0 for the app
// category and 1 for the user category.
Value storedStatistics() {
    return Value::list(
        {Value::object({{"category", CallsMap::APP_STATS_CATEGORY}, {"items", Value::list()}}),
         Value::object({{"category", CallsMap::USER_STATS_CATEGORY}, {"items", Value::list()}})});
}

/// Takes the list kept under the key out of the active account's record; undefined when none.
Value takeStored(std::string_view key) {
    Value record = Context::storageManager().getUserData();
    // The value is read before its key is erased, and storage is flushed only when there was
    // something to erase.
    Value stored = record[key];
    if (record.erase(key)) {
        Context::storageManager().flushData();
    }
    return stored;
}

/// Appends to the list kept under the key, making it when missing.
void appendStored(std::string_view key, const Value& item) {
    Value record = Context::storageManager().getUserData();
    if (!record[key].isList()) {
        record.set(key, Value::list());
    }
    Value list = record[key];
    list.push(item);
    Context::storageManager().flushData();
}

// The token comes first: "null" and "42" are digested as "null42". Callers send the same two texts
// as fields beside the digest.
std::string streamDigest(const std::string& token, const std::string& userId) {
    return engine::Md5::hex(token + userId);
}

} // namespace

std::string CallsMap::starsAchieved(int stars) {
    switch (stars) {
    case 1:
        return "one_star";
    case 2:
        return "two_stars";
    case 3:
        return "three_stars";
    default:
        return "";
    }
}

// A type missing from the table keeps its name: "level_fail" gives "fail_reason", "rating" gives
// "rating", and "buyer_stats" gives "", which `addStatsEvent` takes as no stream copy.
std::string CallsMap::streamTypeOf(std::string_view type) {
    for (const StreamName& name : STREAM_NAMES) {
        if (name.type == type) {
            return std::string(name.streamType);
        }
    }
    return std::string(type);
}

bool CallsMap::sendsStatistics() const {
    return SetupMap::SEND_STATS && !STATS_ENDPOINT.empty();
}

// The init endpoint switches the whole stream, including batches that leave through the relay.
bool CallsMap::keepsStream() const {
    return SetupMap::SEND_STATS && !AWS_INIT_ENDPOINT.empty();
}

void CallsMap::stamp(Value& data) const {
    const bool mobile = Context::isMobile();
    const std::string key = platformKey();
    data.set("gameId", mobile ? SetupMap::GAME_NAME + "_" + key : SetupMap::GAME_NAME);
    data.set("uid", Context::userModel().userId());
    // A connected player on an Amazon device gets "facebook_aws", a guest outside the mobile build
    // "guest_desktop".
    data.set("platform", std::string(Context::isFBConnected() ? "facebook_" : "guest_") +
                             (mobile ? key : std::string("desktop")));
    // The clock's milliseconds become whole seconds, rounded down: 1999 is stored as 1.
    data.set("timestamp", std::trunc(engine::Clock::current().date() / MILLISECONDS_PER_SECOND));
}

void CallsMap::addStatsEvent(const std::string& type, Value data, std::string_view category) {
    // The stream gets a clone because its path adds fields such as "type" to the data, which must
    // not show up in the statistics record. This runs before the check below, so stream-only
    // records still reach the stream.
    if (const std::string streamType = streamTypeOf(type); !streamType.empty()) {
        addAWSStatsEvent(streamType, data.clone());
    }
    if (isStreamOnly(type) || !sendsStatistics()) {
        return;
    }
    stamp(data);
    Value record = Context::storageManager().getUserData();
    if (!record[STATS_KEY].isList()) {
        record.set(STATS_KEY, storedStatistics());
    }
    // Any category other than the app one lands in the user list.
    Value items = record[STATS_KEY][category == APP_STATS_CATEGORY ? 0 : 1]["items"];
    items.push(Value::object({{"type", type}, {"data", data}}));
    Context::storageManager().flushData();
}

void CallsMap::sendStatsEvents(const Value& list) {
    // The stream goes first, ahead of the check, so that it is sent even while the statistics
    // endpoint is unset.
    sendAWSStatsEvents(list);
    if (!sendsStatistics()) {
        return;
    }
    // A list given by the caller is sent as it is, and the kept records stay in storage for a
    // later send.
    const Value records = list.isUndefined() ? takeStored(STATS_KEY) : list;
    if (records.isUndefined()) {
        return;
    }
    const auto text = engine::Json::write(Value::object({{"data", records}}));
    if (text) {
        post(STATS_ENDPOINT, Value::object({{"data", *text}}));
    }
}

void CallsMap::addAWSStatsEvent(const std::string& type, Value data) {
    if (!keepsStream()) {
        return;
    }
    stamp(data);
    // The type sits among the record's own fields here, while the statistics list keeps it beside
    // "data".
    data.set("type", type);
    if (Context::isMobile()) {
        data.set("isGuest", !Context::isFBConnected());
    }
    appendStored(AWS_STATS_KEY, data);
}

void CallsMap::sendAWSStatsEvents(const Value& list) {
    if (!keepsStream()) {
        return;
    }
    const Value records = list.isUndefined() ? takeStored(AWS_STATS_KEY) : list;
    if (records.isUndefined()) {
        return;
    }
    const auto text = engine::Json::write(records);
    if (text) {
        postToStream(*text);
    }
}

void CallsMap::postToStream(const std::string& records) {
    // The page route needs all three conditions; if one fails, the batch goes to the relay.
    if (hasStreamCredentials() && IS_BROWSER_AWS_COMPAT &&
        engine::Host::current().page().isPresent()) {
        callPage("postToAWSKinesis",
                 {_streamCredentials["AccessKeyId"], _streamCredentials["SecretAccessKey"],
                  _streamCredentials["SessionToken"], records});
        return;
    }
    if (AWS_RELAY_ENDPOINT.empty()) {
        return;
    }
    const std::string& userId = Context::userModel().userId();
    const std::string token = tokenText();
    post(AWS_RELAY_ENDPOINT, Value::object({{"userId", userId},
                                            {"token", token},
                                            {"hash", streamDigest(token, userId)},
                                            {"data", records}}));
}

void CallsMap::initAWSStats() {
    // Clearing first means that a skipped or failed request leaves no earlier credentials behind,
    // and `postToStream` then uses the relay.
    _streamCredentials = Value();
    if (!SetupMap::SEND_STATS || AWS_INIT_ENDPOINT.empty() || !IS_BROWSER_AWS_COMPAT) {
        return;
    }
    Value record = Context::storageManager().getUserData();
    if (record.erase(AWS_AUTH_KEY)) {
        Context::storageManager().flushData();
    }
    const std::string& userId = Context::userModel().userId();
    const std::string token = tokenText();
    core::ScriptCaller::call(
        AWS_INIT_ENDPOINT,
        {this,
         [this](const std::string& answer) {
             const auto read = engine::Json::read(answer);
             // An answer without keys leaves the stream to the relay.
             if (read && read->has("AccessKeyId")) {
                 _streamCredentials = *read;
             }
         }},
        {this, [] { engine::Console::log("No stream credentials came"); }},
        Value::object(
            {{"userId", userId}, {"token", token}, {"hash", streamDigest(token, userId)}}));
}

void CallsMap::funnel(const std::string& step) {
    if (_postedSteps.contains(step)) {
        return;
    }
    // A step counts as done from its first report, whether or not an endpoint is set.
    _postedSteps.insert(step);
    if (!FUNNEL_ENDPOINT.empty()) {
        post(FUNNEL_ENDPOINT + "/" + step + "/" + SetupMap::GAME_NAME, Value());
    }
}

} // namespace fendle
