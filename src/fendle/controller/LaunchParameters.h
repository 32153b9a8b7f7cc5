#pragma once

#include <optional>
#include <string>

#include "engine/data/Value.h"
#include "fendle/controller/MovesSplit.h"

namespace fendle {

/// The web page's launch parameters, read once at the start of the loading chain.
///
/// The page hands over flat texts. A flag is on only when its text is exactly "true"; a text that
/// is missing stays unset; a revision that is missing or not a number reads as 0.
struct LaunchParameters {
    std::optional<std::string> apiPath;
    std::optional<std::string> gameServer;
    std::optional<std::string> assetPath;
    int dataRev = 0;
    int graphicsRev = 0;
    int soundsRev = 0;
    std::optional<std::string> fbid;
    std::optional<std::string> accessToken;
    std::optional<std::string> servicesHash;
    std::optional<std::string> locale;
    bool debug = false;
    bool firstRun = false;
    bool selectAllFriends = false;
    bool isBuyer = false;
    /// The introductory deal may be offered: the page says outright that this is not a first run
    /// and not a buyer, and that the deal is on.
    bool dealAllowed = false;
    bool showDealPopup = false;
    /// Null when neither store address is given; otherwise an object with "iOS" and "Android".
    engine::Value mobileStoreUrls = nullptr;
    std::optional<std::string> statsEndpoint;
    std::optional<std::string> awsInitEndpoint;
    std::optional<std::string> awsRelayEndpoint;
    bool isBrowserAWSCompat = false;
    std::optional<std::string> funnelEndpoint;
    std::optional<std::string> crossPromoStatsEndpoint;
    std::optional<std::string> livesCrossPromotionEndpoint;
    std::optional<std::string> loggingEndpoint;
    std::optional<MovesSplit> movesSplit;

    static LaunchParameters read(const engine::Value& page);

    /// The page named where the assets, the endpoints and the gateway are; without them the
    /// game cannot start.
    bool hasAddresses() const;
};

} // namespace fendle
