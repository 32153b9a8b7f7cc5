#pragma once

#include <string>

#include "core/events/GenericEvent.h"

namespace fendle {

class Gem;

/// Changes of the boosters and of the gifts received, and boosters taking effect on the board.
struct HelperEvent : core::GenericEvent {
    using Type = engine::EventType<HelperEvent>;
    static constexpr Type HELPERS_DATA_CHANGE{"helpersDataChange"};
    static constexpr Type HELPER_DATA_CHANGE{"helperDataChange"};
    static constexpr Type MESSAGES_CHANGE{"messagesChange"};
    static constexpr Type EXECUTE_HELPER{"executeHelper"};
    static constexpr Type HELPER_USED{"helperUsed"};
    static constexpr Type COOLDOWN_TICK{"coolDownTick"};
    static constexpr Type ACTIVATE_HELPER{"activateHelper"};
    static constexpr Type USE_HELPER{"useHelper"};
    static constexpr Type REWARD_BONUS_GEM{"rewardBonusGem"};

    /// A booster name.
    std::string helper;
    /// Data never names a piece.
    Gem* helperGem = nullptr;
};
BOOST_DESCRIBE_STRUCT(HelperEvent, (core::GenericEvent), (helper))

} // namespace fendle
