/*
 * Reads the web page's flat parameters into typed fields. `read` goes through small helpers that
 * settle once how a missing text, a flag or a revision is understood, so a new parameter should
 * use them too. `hasAddresses` then tells whether the result is enough to start with.
 */
#include "fendle/controller/LaunchParameters.h"

#include <string_view>

namespace fendle {
namespace {

constexpr std::string_view ON = "true";
constexpr std::string_view OFF = "false";

// A missing, undefined or null parameter gives no value, while an empty text counts as given and
// comes back empty.
std::optional<std::string> text(const engine::Value& page, std::string_view name) {
    const engine::Value* value = page.find(name);
    if (value == nullptr || value->isUndefined() || value->isNull()) {
        return std::nullopt;
    }
    return value->asText();
}

// Compares the exact text, so "True", "1" and a JSON true all fail. Asking for `OFF` is not the
// opposite of asking for `ON`: a missing flag is neither.
bool flagIs(const engine::Value& page, std::string_view name, std::string_view state) {
    return page[name].isText() && page[name].asText() == state;
}

bool flag(const engine::Value& page, std::string_view name) {
    return flagIs(page, name, ON);
}

int revision(const engine::Value& page, std::string_view name) {
    return page[name].asInt();
}

// With only the Google address given, the result holds it under "Android" and an empty text under
// "iOS", so readers find both keys whenever the value is not null.
engine::Value storeUrls(const engine::Value& page) {
    const std::optional<std::string> apple = text(page, "appleStoreUrl");
    const std::optional<std::string> google = text(page, "googleStoreUrl");
    if (!apple && !google) {
        return nullptr;
    }
    return engine::Value::object({{"iOS", apple.value_or("")}, {"Android", google.value_or("")}});
}

bool isGiven(const std::optional<std::string>& address) {
    return address && !address->empty();
}

} // namespace

LaunchParameters LaunchParameters::read(const engine::Value& page) {
    LaunchParameters read;
    read.apiPath = text(page, "apiPath");
    read.gameServer = text(page, "gameServer");
    read.assetPath = text(page, "assetPath");
    read.dataRev = revision(page, "dataRev");
    read.graphicsRev = revision(page, "graphicsRev");
    read.soundsRev = revision(page, "soundsRev");
    read.fbid = text(page, "fbid");
    read.accessToken = text(page, "accessToken");
    read.servicesHash = text(page, "servicesHash");
    read.locale = text(page, "locale");
    read.debug = flag(page, "debug");
    read.firstRun = flag(page, "firstRun");
    read.selectAllFriends = flag(page, "selectAllFriends");
    read.isBuyer = flag(page, "isBuyer");
    // Tests for "false" outright: a page that leaves out "firstRun" reads as `firstRun` false, yet
    // allows no deal.
    read.dealAllowed = flagIs(page, "firstRun", OFF) && flagIs(page, "isBuyer", OFF) &&
                       flag(page, "introPackageOn");
    read.showDealPopup = flag(page, "isBonus");
    read.mobileStoreUrls = storeUrls(page);
    read.statsEndpoint = text(page, "statsEndpoint");
    read.awsInitEndpoint = text(page, "awsInitEndpoint");
    read.awsRelayEndpoint = text(page, "awsRelayEndpoint");
    read.isBrowserAWSCompat = flag(page, "isBrowserAWSCompat");
    read.funnelEndpoint = text(page, "funnelEndpoint");
    read.crossPromoStatsEndpoint = text(page, "xPromoStatEp");
    // The page calls this address by another name than the init answer, where it is
    // "livesXpromoUrl".
    read.livesCrossPromotionEndpoint = text(page, "xPromoAPI");
    read.loggingEndpoint = text(page, "loggingEndpoint");
    read.movesSplit = MovesSplit::from(page["splitModifier"]);
    return read;
}

// Empty texts must be ruled out here, because `text` lets them through as given.
bool LaunchParameters::hasAddresses() const {
    return isGiven(assetPath) && isGiven(apiPath) && isGiven(gameServer);
}

} // namespace fendle
