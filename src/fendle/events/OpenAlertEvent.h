#pragma once

#include "core/events/GenericEvent.h"

namespace fendle {

/// Asks for an alert: the type is the alert's id, and the router opens the alert of that id with
/// `initObj` as its start parameters.
struct OpenAlertEvent : core::GenericEvent {
    using Type = engine::EventType<OpenAlertEvent>;
    static constexpr Type AWARD_COIN_ALERT{"awardCoinAlert"};
    static constexpr Type EXIT_GAME_ALERT{"exitGameAlert"};
    static constexpr Type LEVEL_GOAL_ALERT{"levelGoalAlert"};
    static constexpr Type NO_CURRENCY_ALERT{"noCurrencyAlert"};
    static constexpr Type NO_LIVES_ALERT{"noLivesAlert"};
    static constexpr Type NO_POSSIBLE_MOVES_ALERT{"noPossibleMovesAlert"};
    static constexpr Type MOVES_BLOW_ALERT{"movesBlowAlert"};
    static constexpr Type OUT_OF_MOVES_ALERT{"outOfMovesAlert"};
    static constexpr Type OUT_OF_TIME_ALERT{"outOfTimeAlert"};
    static constexpr Type PAUSED_GAME_ALERT{"pausedGameAlert"};
    static constexpr Type OFFLINE_ALERT{"offlineAlert"};
    static constexpr Type UPDATE_APP_ALERT{"updateAppAlert"};
    static constexpr Type SERVER_ERROR_ALERT{"serverErrorAlert"};
    static constexpr Type CONFIRM_BUY_ALERT{"confirmBuyAlert"};
    static constexpr Type GINGERBREAD_ALERT{"gingerbreadAlert"};

    engine::Value initObj = nullptr;
    engine::Point offset;
    bool centerOnScreen = true;
};
BOOST_DESCRIBE_STRUCT(OpenAlertEvent, (core::GenericEvent), (initObj, offset, centerOnScreen))

} // namespace fendle
