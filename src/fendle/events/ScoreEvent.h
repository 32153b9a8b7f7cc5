#pragma once

#include <array>
#include <vector>

#include "core/events/GenericEvent.h"
#include "fendle/events/ColorRun.h"

namespace fendle {

/// The results of play that the board reports, and the points, goals and moves that the game
/// model then announces. The board's types are also the keys of the game data's SCORING table,
/// so their texts are part of the data format, "removeMovesBoms" as it is spelt.
struct ScoreEvent : core::GenericEvent {
    using Type = engine::EventType<ScoreEvent>;
    static constexpr Type SCORE_UPDATE{"scoreUpdate"};
    static constexpr Type TASKS_UPDATE{"tasksUpdate"};
    static constexpr Type COMBOS_UPDATE{"combosUpdate"};
    static constexpr Type STAR_THRESHOLD{"starThreshold"};
    static constexpr Type SCORE_MATCH{"match"};
    static constexpr Type SCORE_STRIPED_BOMB{"stripedBombVictim"};
    static constexpr Type SCORE_ADJACENT_HIT{"adjacentHit"};
    static constexpr Type SCORE_HAMMER_HIT{"hammerHit"};
    static constexpr Type SCORE_BOMBER_HIT{"bomberHit"};
    static constexpr Type SCORE_COMBO{"combo"};
    static constexpr Type SCORE_MOVES_TO_STRIPE{"movesToStripe"};
    static constexpr Type DESTROY_GEM{"destroyGem"};
    static constexpr Type COMPACT_GEM{"compactGem"};
    static constexpr Type UNLOCK_GEM{"unlockGem"};
    static constexpr Type REMOVE_ICE{"removeIce"};
    static constexpr Type REMOVE_CHOCOLATE{"removeChocolate"};
    static constexpr Type REMOVE_BLOCKER{"removeBlocker"};
    static constexpr Type BREAK_STONE{"breakStone"};
    static constexpr Type REMOVE_MOVES_BOMB{"removeMovesBoms"};
    static constexpr Type BREAK_MAGIC_BALL{"breakMagicBall"};
    static constexpr Type EXPLODE_WRAPPED{"explodeWrapped"};
    static constexpr Type SCORE_KILL_BOSS{"killBoss"};
    static constexpr Type REMOVE_JELLY{"removeJelly"};
    static constexpr Type REMOVE_COLLECTABLE{"removeCollectable"};
    static constexpr Type REMOVE_MUFFIN{"removeMuffin"};
    static constexpr Type REMOVE_CAPTURED{"removeCaptured"};
    static constexpr Type MATCH_CAPTURED{"matchCaptured"};
    static constexpr Type REMOVE_GINGERBREAD{"removeGingerbread"};
    static constexpr Type MOVES_LEFT_CHANGE{"movesLeftChange"};
    static constexpr Type EXTRA_TIME{"extraTime"};
    static constexpr Type COLLECTABLE_UPDATE{"collectableUpdate"};
    static constexpr Type SCORE_EXPLODED_GEMS{"scoreExplodedGems"};
    static constexpr Type SCORE_ROW_BOMB{"scoreRowBomb"};
    static constexpr Type SCORE_COLUMN_BOMB{"scoreColumnBomb"};
    static constexpr Type SCORE_USE_WAND{"scoreUseWand"};

    /// The types that earn points, each by its entry in the SCORING table.
    static constexpr std::array SCORED{
        SCORE_MATCH,        SCORE_STRIPED_BOMB, SCORE_COMBO,      SCORE_MOVES_TO_STRIPE,
        UNLOCK_GEM,         REMOVE_ICE,         REMOVE_CHOCOLATE, REMOVE_BLOCKER,
        BREAK_STONE,        REMOVE_MOVES_BOMB,  SCORE_KILL_BOSS,  REMOVE_JELLY,
        REMOVE_COLLECTABLE, REMOVE_CAPTURED,    MATCH_CAPTURED,   SCORE_USE_WAND,
    };

    engine::Point pos;
    int gemsNo = 0;
    /// The place of a piece in its chain, from 0.
    int orderNo = 0;
    int score = 0;
    int collectable = 0;
    bool boss = false;
    int row = 0;
    int column = 0;
    int color = 0;
    int extraTime = 0;
    bool smash = false;
    bool movesLeftIncrease = false;
    /// The task that advanced: its type, target and position.
    engine::Value taskUpdate = nullptr;
    /// The colour runs of a chain.
    std::vector<ColorRun> combos;
};
BOOST_DESCRIBE_STRUCT(ScoreEvent, (core::GenericEvent),
                      (pos, gemsNo, orderNo, score, collectable, boss, row, column, color,
                       extraTime, smash, movesLeftIncrease, taskUpdate, combos))

} // namespace fendle
