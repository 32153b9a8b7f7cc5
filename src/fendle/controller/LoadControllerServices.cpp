#include <cctype>
#include <set>
#include <string>

#include "core/managers/StorageManager.h"
#include "core/service/ScriptCaller.h"
#include "core/utils/DisplayUtil.h"
#include "engine/data/Json.h"
#include "engine/data/Md5.h"
#include "engine/host/Host.h"
#include "engine/host/Page.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/InitAnswer.h"
#include "fendle/controller/LaunchParameters.h"
#include "fendle/controller/LoadController.h"
#include "fendle/controller/MobileLoadController.h"
#include "fendle/controller/RunSettings.h"
#include "fendle/model/UserModel.h"

namespace fendle {

using engine::Value;

namespace {

constexpr std::string_view INIT_PATH = "/initMobi";
constexpr std::string_view GUEST_INIT_PATH = "/initMobiGuest";
constexpr std::string_view FB_DATA_PATH = "/getFBData";
constexpr std::string_view INIT_VERSION = "v1.0";
constexpr std::string_view AMAZON_KEY = "aws";
constexpr std::string_view PERMISSIONS_FUNCTION = "getGrantedPermissions";
constexpr std::string_view STATS_KEY = "stats";
/// A token that is not set takes part in digests and forms as this text.
constexpr std::string_view NO_TOKEN = "null";

/// The steps posted in this run.
std::set<std::string, std::less<>>& postedSteps() {
    static std::set<std::string, std::less<>> steps;
    return steps;
}

void setIfGiven(std::string& setting, const std::optional<std::string>& value) {
    if (value) {
        setting = *value;
    }
}

std::string tokenText() {
    const std::string& token = Context::userModel().token();
    return token.empty() ? std::string(NO_TOKEN) : token;
}

/// The platform as requests name it: "aws" on Amazon devices, else the platform in lower case.
std::string platformKey() {
    if (SetupMap::PLATFORM == core::DisplayUtil::AMAZON_SYSTEM) {
        return std::string(AMAZON_KEY);
    }
    std::string key = SetupMap::PLATFORM;
    for (char& letter : key) {
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return key;
}

} // namespace

void LoadController::funnel(std::string_view step) {
    if (postedSteps().contains(step)) {
        return;
    }
    postedSteps().emplace(step);
    if (!RunSettings::FUNNEL_ENDPOINT.empty() && !Context::isMobile()) {
        core::ScriptCaller::call(RunSettings::FUNNEL_ENDPOINT + "/" + std::string(step) + "/" +
                                 SetupMap::GAME_NAME);
    }
}

void LoadController::applyLaunchEndpoints(const LaunchParameters& page) {
    setIfGiven(RunSettings::STATS_ENDPOINT, page.statsEndpoint);
    setIfGiven(RunSettings::AWS_INIT_ENDPOINT, page.awsInitEndpoint);
    setIfGiven(RunSettings::AWS_RELAY_ENDPOINT, page.awsRelayEndpoint);
    RunSettings::IS_BROWSER_AWS_COMPAT = page.isBrowserAWSCompat;
    setIfGiven(RunSettings::FUNNEL_ENDPOINT, page.funnelEndpoint);
    setIfGiven(RunSettings::CROSS_PROMO_STATS_ENDPOINT, page.crossPromoStatsEndpoint);
}

void LoadController::applyInitEndpoints(const InitAnswer& answer) {
    setIfGiven(RunSettings::AWS_INIT_ENDPOINT, answer.awsInitEndpoint);
    setIfGiven(RunSettings::AWS_RELAY_ENDPOINT, answer.awsRelayEndpoint);
    RunSettings::IS_BROWSER_AWS_COMPAT = answer.isBrowserAWSCompat;
    setIfGiven(RunSettings::STATS_ENDPOINT, answer.statsEndpoint);
    setIfGiven(RunSettings::CROSS_PROMO_STATS_ENDPOINT, answer.crossPromoStatsEndpoint);
}

void LoadController::initAWSStats() {
    // The stream's credentials come from their endpoint; until then the relay serves.
    if (!RunSettings::AWS_INIT_ENDPOINT.empty()) {
        core::ScriptCaller::call(RunSettings::AWS_INIT_ENDPOINT);
    }
}

void LoadController::addStatsEvent(std::string_view type, const Value& data) {
    Value record = Context::storageManager().getUserData();
    Value stats = record[STATS_KEY];
    if (!stats.isList()) {
        stats = Value::list();
        record.set(STATS_KEY, stats);
    }
    stats.push(Value::object({{"type", type}, {"data", data}}));
    Context::storageManager().flushData();
}

void LoadController::sendStatsEvents() {
    Value record = Context::storageManager().getUserData();
    const Value stats = record[STATS_KEY];
    if (RunSettings::STATS_ENDPOINT.empty() || !stats.isList() || stats.size() == 0) {
        return;
    }
    record.set(STATS_KEY, Value::list());
    Context::storageManager().flushData();
    const Value categories = Value::list(
        {Value::object({{"appStats", stats}}), Value::object({{"userStats", Value::list()}})});
    const engine::Result<std::string> text =
        engine::Json::write(Value::object({{"data", categories}}));
    if (text) {
        core::ScriptCaller::call(RunSettings::STATS_ENDPOINT, nullptr, nullptr,
                                 Value::object({{"data", *text}}));
    }
}

void LoadController::askGrantedPermissions() {
    if (!Context::isMobile() && engine::Host::current().page().isPresent()) {
        engine::Host::current().page().call(std::string(PERMISSIONS_FUNCTION), {});
    }
}

void LoadController::requestFBData() {
    const UserModel& user = Context::userModel();
    const std::string token = tokenText();
    const Value form =
        Value::object({{"userId", user.userId()},
                       {"token", token},
                       {"hash", engine::Md5::hex(user.userId() + token + SetupMap::SECRET_KEY)}});
    core::ScriptCaller::call(SetupMap::API_PATH + std::string(FB_DATA_PATH),
                             {this, [this](const std::string& answer) { onFBData(answer); }},
                             nullptr, form);
}

void MobileLoadController::requestInit(InitAnswer::Endpoint endpoint) {
    const UserModel& user = Context::userModel();
    const core::DeviceDetails device = core::DisplayUtil::getMobileDeviceInfo();
    Value form = Value::object({{"userId", Context::isUnidentified() ? "" : user.userId()},
                                {"platform", platformKey()},
                                {"version", INIT_VERSION},
                                {"osVersion", device.os},
                                {"manufacturer", device.manufacturer},
                                {"model", device.model}});
    std::string path;
    if (endpoint == InitAnswer::Endpoint::Guest) {
        path = GUEST_INIT_PATH;
        form.set("hash", engine::Md5::hex(SetupMap::SECRET_KEY));
    } else {
        path = INIT_PATH;
        const std::string token = tokenText();
        form.set("token", token);
        form.set("hash", engine::Md5::hex(user.userId() + token + SetupMap::SECRET_KEY));
    }
    core::ScriptCaller::call(
        SetupMap::API_PATH + path,
        {this, [this, endpoint](const std::string& answer) { onInitAnswer(answer, endpoint); }},
        {this, [this] { onInitEndpointDisk(); }}, form);
}

} // namespace fendle
