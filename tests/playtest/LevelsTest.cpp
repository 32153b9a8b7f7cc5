#include <sstream>

#include <gmock/gmock.h>

#include "engine/data/Json.h"
#include "fendle/model/GameModel.h"
#include "playtest/Levels.h"

namespace playtest {
namespace {

using testing::HasSubstr;

/// Three small levels: points that four moves reach easily, a cage to open with a single move,
/// and points that one move can never reach.
engine::Value gameData() {
    const auto read = engine::Json::read(R"({
        "CONFIG": {"STARS_PRIZE": [10, 25, 50], "FREE_LIFE_TIME": 600, "MAX_LIVES_SLOTS": 8,
                   "ZONE_UNLOCK_LEVELS": [], "RATE_PANEL_LEVELS": [], "LIKE_PANEL_LEVELS": 0},
        "SCORING": {"match": [10, 20, 30]},
        "LEVELS": [
            [1, "score", [20, 50, 90], {"score": 200, "moves": 4, "colors": 3},
             "o o o o, o o o o, o o o o, o o o o", null, "0,0"],
            [2, "captured", [1, 2, 3], {"score": 100, "moves": 1, "colors": 3},
             "1 #1:1 1, 2 3 2, 3 2 3", null, "0,0"],
            [3, "score", [50, 75, 90], {"score": 100000, "moves": 1, "colors": 3},
             "o o o, o o o, o o o", null, "0,0"]]})");
    return read ? *read : engine::Value();
}

struct Scoring {
    Scoring() { fendle::GameModel::SCORING = gameData()["SCORING"]; }
    ~Scoring() { fendle::GameModel::SCORING = nullptr; }
};

TEST(PlayLevels, PrintsOneRowALevelInOrderWithWinsAndStarsAsTheGameJudgesThem) {
    const Scoring scoring;
    std::ostringstream out;
    std::ostringstream progress;
    const int status =
        levelsCommand(gameData(), {.plays = 6, .seed = 5, .workers = 3}, out, progress);
    ASSERT_EQ(status, 0) << out.str();
    std::vector<std::string> lines;
    std::istringstream rows(out.str());
    for (std::string line; std::getline(rows, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 4U) << out.str();
    EXPECT_EQ(lines[0], "level,mode,plays,wins,three_stars,zero_star_wins");
    EXPECT_THAT(lines[1], testing::StartsWith("1,score,6,6,"));
    // One move opens the cage and wins with its points; nothing wins with no star.
    EXPECT_EQ(lines[2], "2,captured,6,6,6,0");
    EXPECT_EQ(lines[3], "3,score,6,0,0,0");
    EXPECT_THAT(progress.str(), HasSubstr("level 3: 0/6 won"));

    // The same seeds give the same rows in one worker as in several.
    std::ostringstream alone;
    levelsCommand(gameData(), {.plays = 6, .seed = 5, .workers = 1}, alone, progress);
    EXPECT_EQ(alone.str(), out.str());
}

TEST(PlayLevels, ARangeBeyondTheGameDataIsAFault) {
    const Scoring scoring;
    std::ostringstream out;
    std::ostringstream progress;
    EXPECT_EQ(levelsCommand(gameData(), {.from = 3, .to = 4, .plays = 1}, out, progress), 1);
    EXPECT_THAT(out.str(), HasSubstr("broken: level 4 seed 1: the game data holds no level 4"));
}

TEST(PlayLevels, AMoveThatNeverComesToRestIsReportedWithItsLevelAndSeed) {
    const Scoring scoring;
    std::ostringstream out;
    std::ostringstream progress;
    // A twentieth of a second is too short for any move to settle in.
    const int status =
        levelsCommand(gameData(), {.from = 2, .to = 2, .plays = 2, .seed = 7, .moveSeconds = 0.05},
                      out, progress);
    EXPECT_EQ(status, 1);
    EXPECT_THAT(out.str(), HasSubstr("broken: level 2 seed "));
    EXPECT_THAT(out.str(), HasSubstr("never came to rest after move 1"));
    EXPECT_THAT(out.str(), testing::Not(HasSubstr("level,mode")));
}

TEST(PlayLevels, ABoardThatTheEndOfTheTurnLeavesWithoutAChainIsMendedOrEnded) {
    // Bombers shoot after the turn has looked for a chain; when no chain is left once the pieces
    // have settled, the board must find that out, or the player would wait for ever. The third
    // level, for bonus bombs come from there on.
    std::string levels;
    for (int number = 1; number <= 3; ++number) {
        levels += std::string(number > 1 ? "," : "") + "[" + std::to_string(number) +
                  R"(, "score", [62.897, 76.4, 89.904], {"colors": 5, "score": 4160, "moves": 17},
                     "- - o o o - -,- o o o o o -,S N o o o N S,o o o o o o o,S N o o o N S,- o o o o o -,- - o o o - -",
                     null, "0,0"])";
    }
    const auto data = engine::Json::read(R"({
        "CONFIG": {"STARS_PRIZE": [10, 25, 50], "FREE_LIFE_TIME": 600, "MAX_LIVES_SLOTS": 8,
                   "ZONE_UNLOCK_LEVELS": [], "RATE_PANEL_LEVELS": [], "LIKE_PANEL_LEVELS": 0,
                   "MIN_LEVEL_FOR_BONUS_GEMS": 3, "HINT_INTERVAL": 5},
        "SCORING": {"match": [10, 20, 30, 40, 50, 60, 80, 100], "bonusGemCounters": [6, 9, 12],
                    "stripedBombVictim": 20, "movesToStripe": 150, "removeIce": 40,
                    "breakStone": 50},
        "LEVELS": [)" + levels + "]}");
    ASSERT_TRUE(data);
    fendle::GameModel::SCORING = (*data)["SCORING"];
    std::ostringstream out;
    std::ostringstream progress;
    EXPECT_EQ(levelsCommand(*data, {.from = 3, .to = 3, .plays = 100}, out, progress), 0)
        << out.str();
    fendle::GameModel::SCORING = nullptr;
}

} // namespace
} // namespace playtest
