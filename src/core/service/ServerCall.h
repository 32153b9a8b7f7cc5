#pragma once

#include <string>
#include <string_view>

#include "engine/data/Value.h"

namespace core {

/// One write to the game server, waiting in the call queue.
struct ServerCall {
    std::string service;
    std::string method;
    /// The arguments in order; an empty list when there are none.
    engine::Value params = engine::Value::list();
    /// True once the call is in a batch that has not been answered.
    bool pendingAnswer = false;

    /// The stored and the sent form: a plain object of the four members.
    engine::Value toObject() const {
        return engine::Value::object({{"service", service},
                                      {"method", method},
                                      {"params", params},
                                      {"pendingAnswer", pendingAnswer}});
    }
};

/// A write that the game queues, named once so that a misspelt one does not compile.
struct QueuedCall {
    std::string_view service;
    std::string_view method;
};

/// Every write that the game queues, with the arguments each takes.
namespace QueuedCalls {
/// The list of friend ids.
inline constexpr QueuedCall SEND_LIVES{"FriendsService", "sendLives"};
/// Level number, score, stars.
inline constexpr QueuedCall SAVE_USER_DATA{"UserService", "saveUserData"};
/// Amount.
inline constexpr QueuedCall REMOVE_COINS{"UserService", "removeCoins"};
/// Amount.
inline constexpr QueuedCall REMOVE_CASH{"UserService", "removeCash"};
/// Chest number.
inline constexpr QueuedCall OPEN_CHEST{"UserService", "openChest"};
/// Amount.
inline constexpr QueuedCall BUY_VALUE{"UserService", "buyValue"};
/// Platform string.
inline constexpr QueuedCall RATE_GAME{"UserService", "rateGame"};
/// Booster name, amount in the package.
inline constexpr QueuedCall ADD_HELPERS{"HelpersService", "addHelpers"};
/// Booster name.
inline constexpr QueuedCall REMOVE_HELPER{"HelpersService", "removeHelper"};
/// Booster name.
inline constexpr QueuedCall ADD_HELPER{"HelpersService", "addHelper"};
/// No arguments.
inline constexpr QueuedCall REMOVE_LIFE{"LivesService", "removeLife"};
/// No arguments.
inline constexpr QueuedCall ADD_LIFE{"LivesService", "addLife"};
/// Trophy id.
inline constexpr QueuedCall AWARD_TROPHY{"ProfileService", "awardTrophy"};
} // namespace QueuedCalls

} // namespace core
