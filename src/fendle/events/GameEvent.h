#pragma once

#include <string>
#include <vector>

#include "core/events/GenericEvent.h"
#include "fendle/events/ScoreEvent.h"

namespace fendle {

/// The course of a level: its start, pauses, the end of turns and of the level, and the
/// boosters and offers that change it.
struct GameEvent : core::GenericEvent {
    using Type = engine::EventType<GameEvent>;
    static constexpr Type START_GAME{"startGame"};
    static constexpr Type GAME_STARTED{"gameStarted"};
    static constexpr Type PAUSE_GAME{"pauseGame"};
    static constexpr Type RESUME_GAME{"resumeGame"};
    static constexpr Type END_PENDING{"endPending"};
    static constexpr Type CHECK_ENDING_AND_RESHUFFLE{"checkEndingAndReshuffle"};
    static constexpr Type WAND_AVAILABILITY_CHANGE{"wandAvailabilityChange"};
    static constexpr Type DETONATOR_AVAILABILITY_CHANGE{"detonatorAvailabilityChange"};
    static constexpr Type END_GAME_INITIATED{"endGameInitiated"};
    static constexpr Type END_GAME{"endGame"};
    static constexpr Type END_TURN{"endTurn"};
    static constexpr Type ACCEPT_BOMB{"acceptBomb"};
    /// Raised as a score event, so that a listener of either hears it.
    static constexpr ScoreEvent::Type MOVES_LEFT_CHANGE = ScoreEvent::MOVES_LEFT_CHANGE;
    static constexpr Type EXTRA_TIME_GEM{"extraTimeGem"};

    int level = 0;
    /// The names of the boosters chosen before the level, in the order chosen.
    std::vector<std::string> boosters;
    /// 1 locks the board as well.
    int lockBoard = 0;
    std::string endType;
    int score = 0;
    int stars = 0;
    int coins = 0;
    bool drop = false;
    engine::Point pos;
    int extraTime = 0;
    bool movesLeftIncrease = false;
};
BOOST_DESCRIBE_STRUCT(GameEvent, (core::GenericEvent),
                      (level, boosters, lockBoard, endType, score, stars, coins, drop, pos,
                       extraTime, movesLeftIncrease))

} // namespace fendle
