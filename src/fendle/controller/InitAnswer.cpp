/*
 * Parses an init answer in two stages. `read` first tests what the answer must have, the password,
 * the game servers and the guest's id, and returns a failure at the first one missing. Only then
 * does `readSettings` fill in the optional rest, where a missing value leaves a default and fails
 * nothing.
 */
#include "fendle/controller/InitAnswer.h"

#include "engine/data/Json.h"

namespace fendle {
namespace {

std::optional<std::string> text(const engine::Value& object, std::string_view name) {
    const engine::Value& value = object[name];
    if (!value.isText()) {
        return std::nullopt;
    }
    return value.asText();
}

bool isTrue(const engine::Value& object, std::string_view name) {
    return object[name].isBool() && object[name].asBool();
}

bool isFalse(const engine::Value& object, std::string_view name) {
    return object[name].isBool() && !object[name].asBool();
}

// Entries that are not text, or are empty, are dropped, so a list of nothing but such entries
// counts as having no game server.
std::vector<std::string> addresses(const engine::Value& list) {
    std::vector<std::string> found;
    for (const engine::Value& item : list.items()) {
        if (item.isText() && !item.asText().empty()) {
            found.push_back(item.asText());
        }
    }
    return found;
}

engine::Failure incomplete(std::string_view what) {
    return engine::Failure::damaged("The init answer has no " + std::string(what) + ".");
}

void readSettings(const engine::Value& answer, InitAnswer& read) {
    read.locale = text(answer, "locale");
    read.movesSplit = MovesSplit::from(answer["splitModifier"]);
    read.isBuyer = isTrue(answer, "isBuyer");
    // `isFalse` needs a real JSON false. An answer that leaves out "isBuyer" therefore gives
    // `isBuyer` false and `dealAllowed` false as well.
    read.dealAllowed = isTrue(answer, "introPackageOn") && isFalse(answer, "isBuyer");
    read.showDealPopup = isTrue(answer, "isBonus");
    read.minVersion = text(answer, "minVersion");
    read.crossPromotionEndpoint = text(answer, "xpromoUrl");
    read.livesCrossPromotionEndpoint = text(answer, "livesXpromoUrl");
    read.awsInitEndpoint = text(answer, "awsInitEndpoint");
    read.awsRelayEndpoint = text(answer, "awsRelayEndpoint");
    read.isBrowserAWSCompat = isTrue(answer, "isBrowserAWSCompat");
    read.statsEndpoint = text(answer, "mobileStatsEndpoint");
    read.crossPromoStatsEndpoint = text(answer, "xPromoStatEp");
    read.loggingEndpoint = text(answer, "loggingEndpoint");
    read.sendLife = answer["sendLife"];
    read.dataRev = answer["dataRev"].asInt();
    read.assetPath = answer["assetPath"].asText();
}

} // namespace

engine::Result<InitAnswer> InitAnswer::read(std::string_view text, Endpoint endpoint,
                                            bool withToken) {
    engine::Result<engine::Value> parsed = engine::Json::read(text);
    if (!parsed) {
        return parsed.failure();
    }
    const engine::Value& answer = *parsed;
    if (!answer.isObject()) {
        return engine::Failure::damaged("The init answer is not an object.");
    }
    InitAnswer read;
    read.servicesHash = answer["servicesHash"].asText();
    const bool owesPassword = endpoint == Endpoint::Guest || withToken;
    if (!answer["servicesHash"].isText() || read.servicesHash.empty()) {
        // A player's request without a token passes when the key is absent, but the same request
        // fails when the answer has "servicesHash" as an empty text: a password that is named must
        // be usable.
        if (owesPassword || answer.has("servicesHash")) {
            return incomplete("password");
        }
        // Leaves the field empty whatever `asText` made of the missing value, as callers tell this
        // case by the empty text.
        read.servicesHash.clear();
    }
    read.gameServers = addresses(answer["gameServers"]);
    if (read.gameServers.empty()) {
        return incomplete("game server");
    }
    if (endpoint == Endpoint::Guest) {
        read.userId = answer["userId"].asText();
        if (!answer["userId"].isText() || read.userId.empty()) {
            return incomplete("guest id");
        }
    }
    readSettings(answer, read);
    return read;
}

engine::Value InitAnswer::gateways() const {
    engine::Value list = engine::Value::list();
    for (const std::string& address : gameServers) {
        list.push(address);
    }
    return list;
}

} // namespace fendle
