/*
 * Joins the loading chain to the calls map, the web page and the init and Facebook requests.
 * Statistics and funnel steps pass through the calls map when there is one and are dropped
 * silently when there is none. Service addresses come in two rounds, from the launch parameters
 * and from the mobile init answer, and an address left out of a round keeps its earlier value. The
 * mobile init request is sent from here too, and its result returns to onInitAnswer or
 * onInitEndpointDisk.
 */
#include <set>
#include <string>

#include "core/managers/StorageManager.h"
#include "core/service/ScriptCaller.h"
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
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/service/MobileCallsMap.h"

namespace fendle {

using engine::Value;

namespace {

constexpr std::string_view FB_DATA_PATH = "/getFBData";
constexpr std::string_view PERMISSIONS_FUNCTION = "getGrantedPermissions";
/// A token that is not set takes part in digests and forms as this text.
constexpr std::string_view NO_TOKEN = "null";

void setIfGiven(std::string& setting, const std::optional<std::string>& value) {
    if (value) {
        setting = *value;
    }
}

// An empty token becomes the text of NO_TOKEN, so a form and its digest can be built from the same
// string.
std::string tokenText() {
    const std::string& token = Context::userModel().token();
    return token.empty() ? std::string(NO_TOKEN) : token;
}

} // namespace

void LoadController::funnel(std::string_view step) {
    if (Context::hasCallsMap()) {
        Context::callsMap().funnel(std::string(step));
    }
}

// The calls map's settings are the one place of the statistics addresses: the models post
// through it, and the chain only fills them in.

void LoadController::applyLaunchEndpoints(const LaunchParameters& page) {
    setIfGiven(CallsMap::STATS_ENDPOINT, page.statsEndpoint);
    setIfGiven(CallsMap::AWS_INIT_ENDPOINT, page.awsInitEndpoint);
    setIfGiven(CallsMap::AWS_RELAY_ENDPOINT, page.awsRelayEndpoint);
    // Unlike the addresses around it, this flag is overwritten on each call, whether or not an
    // address came with it.
    CallsMap::IS_BROWSER_AWS_COMPAT = page.isBrowserAWSCompat;
    setIfGiven(CallsMap::FUNNEL_ENDPOINT, page.funnelEndpoint);
    setIfGiven(CallsMap::CROSS_PROMO_STATS_ENDPOINT, page.crossPromoStatsEndpoint);
}

// Takes the same settings as applyLaunchEndpoints except the funnel address, which the init answer
// does not change.
void LoadController::applyInitEndpoints(const InitAnswer& answer) {
    setIfGiven(CallsMap::AWS_INIT_ENDPOINT, answer.awsInitEndpoint);
    setIfGiven(CallsMap::AWS_RELAY_ENDPOINT, answer.awsRelayEndpoint);
    CallsMap::IS_BROWSER_AWS_COMPAT = answer.isBrowserAWSCompat;
    setIfGiven(CallsMap::STATS_ENDPOINT, answer.statsEndpoint);
    setIfGiven(CallsMap::CROSS_PROMO_STATS_ENDPOINT, answer.crossPromoStatsEndpoint);
}

void LoadController::initAWSStats() {
    if (Context::hasCallsMap()) {
        Context::callsMap().initAWSStats();
    }
}

void LoadController::addStatsEvent(std::string_view type, const Value& data) {
    // The calls map keeps the records, completed, in the form in which it sends them.
    if (Context::hasCallsMap()) {
        // The copy keeps the calls map's completion of the record away from the value that the
        // caller still holds.
        Context::callsMap().addStatsEvent(std::string(type), data.clone());
    }
}

void LoadController::sendStatsEvents() {
    if (Context::hasCallsMap()) {
        Context::callsMap().sendStatsEvents();
    }
}

void LoadController::askGrantedPermissions() {
    // The question is put to a script function of the web page, so it is skipped on mobile and
    // wherever no page is present.
    if (!Context::isMobile() && engine::Host::current().page().isPresent()) {
        engine::Host::current().page().call(std::string(PERMISSIONS_FUNCTION), {});
    }
}

// The digest covers user id, token text and key, joined without separators. For user "42" without
// a token, the form carries "null" as token and the digest is taken over "42null" followed by the
// key. The form must send the very token text that was digested, or the two would disagree.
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
    MobileCallsMap* calls = Context::mobileCallsMap();
    // Noted when the request is made and carried along with the endpoint, so the answer is read by
    // the state in which it was asked for, even if the token changes meanwhile.
    const bool withToken = !Context::userModel().token().empty();
    CallsMap::TextHandler answered{this, [this, endpoint, withToken](const std::string& answer) {
                                       onInitAnswer(answer, endpoint, withToken);
                                   }};
    CallsMap::FaultHandler failed{this, [this] { onInitEndpointDisk(); }};
    // Without a mobile calls map the fault handler runs at once, so the chain goes on from the
    // disk instead of waiting for an answer.
    if (calls == nullptr) {
        failed();
    } else if (endpoint == InitAnswer::Endpoint::Guest) {
        // Both handlers are moved, which is sound because just one of these branches runs.
        calls->initMobiGuest(std::move(answered), std::move(failed));
    } else {
        calls->initMobi(std::move(answered), std::move(failed));
    }
}

} // namespace fendle
