#pragma once

#include <string_view>
#include <vector>

namespace fendle {

class GameModel;

/// The board's one road to the play of the level: the game model when one is registered, and
/// when none is (a board played on its own, as tools and tests do), a level that is simply in
/// play with nothing to report to.
class BoardModels {
public:
    BoardModels() = delete;

    static GameModel* gameModel();
    /// The collectables still to bring down in the level.
    static int collectablesLeft();
    static void clearActiveHelper();
    /// The configuration's lowest level whose chains earn bonus bombs.
    static int minLevelForBonusGems();
    /// The places in a chain, from 1, that earn a bonus bomb.
    static std::vector<int> bonusGemCounters();
    /// A whole number of the configuration, 0 when it is absent.
    static int configValue(std::string_view name);
    /// A move is spent.
    static void spendMove();
};

} // namespace fendle
