#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "engine/data/Value.h"
#include "fendle/controller/MovesSplit.h"

namespace fendle {

/// The answer of a mobile init endpoint: the password of the game server's calls, the game
/// servers and the run's settings.
///
/// An answer counts only when it is a JSON object that carries a password and at least one game
/// server, and, from the guest endpoint, the guest's id; anything less is treated as though the
/// endpoint had not answered, so that it never replaces what the store holds. The one exception
/// is a player's init asked without an access token: the server gives no password then, and the
/// game goes on with the one it holds. Flags are on only when they are JSON true.
struct InitAnswer {
    enum class Endpoint { Player, Guest };

    /// Only from the guest endpoint.
    std::string userId;
    /// Empty only in a player's answer to a request without a token.
    std::string servicesHash;
    std::optional<std::string> locale;
    /// The addresses, in the answer's order; never empty.
    std::vector<std::string> gameServers;
    std::optional<MovesSplit> movesSplit;
    bool isBuyer = false;
    /// The deal is on, and the server says outright that the player is no buyer.
    bool dealAllowed = false;
    bool showDealPopup = false;
    std::optional<std::string> minVersion;
    std::optional<std::string> crossPromotionEndpoint;
    std::optional<std::string> livesCrossPromotionEndpoint;
    std::optional<std::string> awsInitEndpoint;
    std::optional<std::string> awsRelayEndpoint;
    bool isBrowserAWSCompat = false;
    std::optional<std::string> statsEndpoint;
    std::optional<std::string> crossPromoStatsEndpoint;
    std::optional<std::string> loggingEndpoint;
    engine::Value sendLife;
    /// The revision of the server's game data, 0 when it names none.
    int dataRev = 0;
    /// Where the server's game data lies.
    std::string assetPath;

    /// `withToken`: the request carried an access token, so a player's answer owes a password.
    static engine::Result<InitAnswer> read(std::string_view text, Endpoint endpoint,
                                           bool withToken = true);

    /// Gifts of lives are on everywhere but on iOS, where the server must allow them.
    bool enablesLifeGift(bool onIos) const { return !onIos || sendLife.asBool(); }
    /// The game servers as a list value, as the store keeps them.
    engine::Value gateways() const;
};

} // namespace fendle
