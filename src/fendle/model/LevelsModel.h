#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/managers/AssetsManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/Result.h"
#include "engine/data/Value.h"
#include "fendle/model/vos/ChestVO.h"
#include "fendle/model/vos/LevelVO.h"
#include "fendle/model/vos/LockVO.h"
#include "fendle/model/vos/MapAnimationVO.h"
#include "fendle/view/game/Serializer.h"

namespace fendle {

/// The level catalogue: every level of the game, the zone locks, the chests and the decorations
/// of the world map, read once from the game data, and the answers the game asks of a level: its
/// record, mode, star thresholds, goal text and picture, the counts of obstacles on its layout,
/// whether the player may play it and which atlases its board needs.
///
/// It keeps nothing of the player and writes nothing anywhere. Whatever it reads from data that
/// it cannot trust (a layout no board can hold, a row without its settings, numbers with gaps) is
/// refused as a whole, and the catalogue stays as it was. Lookups other than `getLevel`,
/// `getModeTexture`, `getChest` and `getNextLock` expect the level to exist; for one that does not
/// they answer as for an empty level.
class LevelsModel {
public:
    static constexpr int MAX_ROW = Serializer::MAX_ROW;
    static constexpr int MAX_COLUMN = Serializer::MAX_COLUMN;
    /// The highest level number that the catalogue accepts.
    static constexpr int MAX_LEVEL = 10000;

    /// A buyer's levels lose this percentage of their moves, at most `movesSplitMax`; set at start
    /// from the "splitModifier" start parameter.
    static inline double movesSplitPercent = 0;
    static inline int movesSplitMax = 0;

    /// Turns atlas names into entries of the build's atlas table; the build sets it. Unset, an
    /// entry carries its name only.
    using AtlasTable =
        std::function<std::vector<core::AtlasEntry>(const std::vector<std::string>&)>;
    static inline AtlasTable PREPARE_ATLASES;

    LevelsModel() = default;
    LevelsModel(const LevelsModel&) = delete;
    LevelsModel& operator=(const LevelsModel&) = delete;

    /// Each replaces its list with the section's; a missing section gives an empty list. A
    /// section that cannot be read changes nothing and gives the reason.
    engine::Status loadLevels(const engine::Value& rows);
    engine::Status loadLocks(const engine::Value& rows);
    engine::Status loadChests(const engine::Value& rows);
    void loadAnimations(const engine::Value& list);

    /// Null when there is no such level.
    const LevelVO* getLevel(int number) const;
    std::string getMode(int number) const;
    /// The whole score that star 1, 2 or 3 needs; star 4 gives the level's score.
    int getLevelThreshold(int star, int number) const;
    /// The id of the level's goal text, which the texts hold under "goal_" and the id.
    std::string getModeTextId(int number) const;
    /// The texture of the goal picture; "" for a level that does not exist.
    std::string getModeTexture(int number) const;

    /// Cells holding jelly; a double jelly counts once.
    int getJellyNo(int number) const;
    int getCapturedNo(int number) const;
    /// The matches that free all the captured pieces.
    int getCapturedMatchesNo(int number) const;
    int getBossesNo(int number) const;

    /// The level exists and no lock that the player has not opened stands at it or before it.
    bool isAllowedLevel(int number) const;
    /// The first lock that the player's unlock value does not reach.
    const LockVO* getNextLock() const;
    const ChestVO* getChest(int chestNo) const;
    /// The map places of the levels, in the order given; every number must exist.
    std::vector<engine::Point> getLevelsPos(const std::vector<int>& numbers) const;

    /// The atlases that the board of the level needs with the chosen pre-level boosters, each
    /// once, in the order first needed.
    std::vector<std::string> gameAtlasNames(int number,
                                            const std::vector<std::string>& boosters = {}) const;
    /// `gameAtlasNames` as atlas entries of the build's table.
    std::vector<core::AtlasEntry> gameAtlases(int number,
                                              const std::vector<std::string>& boosters = {}) const;

    /// Takes the buyer's share of moves from every level above `fromLevel`, once a run.
    void splitMoves(int fromLevel = 0);
    bool isMovesSplitDone() const { return _movesSplitDone; }

    /// By number: index 0 and numbers without a level are empty, so the size is the highest
    /// number plus one.
    const std::vector<std::optional<LevelVO>>& levels() const { return _levels; }
    const std::vector<LockVO>& locks() const { return _locks; }
    const std::vector<ChestVO>& chests() const { return _chests; }
    const std::vector<MapAnimationVO>& animations() const { return _animations; }

private:
    /// The level, or an empty one for a number that has none.
    const LevelVO& levelOrEmpty(int number) const;
    int countCells(int number, bool (SlotVO::*holds)() const) const;
    int playerValue() const;

    std::vector<std::optional<LevelVO>> _levels;
    std::vector<LockVO> _locks;
    std::vector<ChestVO> _chests;
    std::vector<MapAnimationVO> _animations;
    bool _movesSplitDone = false;
};

} // namespace fendle
