// A player's record by the server's rules, where the rules' numbers matter: star prizes that do
// not add up, and lives that grow back around unlimited time.

#include <gtest/gtest.h>

#include "engine/data/Json.h"
#include "server/GameRules.h"
#include "server/PlayerRecord.h"

namespace server {
namespace {

using engine::Value;

constexpr double START = 1.7e12;
constexpr double SECOND = 1000;

const GameRules& rules() {
    static const GameRules made = GameRules::from(*engine::Json::read(R"({
        "CONFIG": {"FREE_LIFE_TIME": 100, "MAX_LIVES_SLOTS": 7, "STARS_PRIZE": [10, 25, 50]},
        "LEVELS": [[1], [2], [3]]
    })"));
    return made;
}

/// A new record that has won each level in turn with the stars given, one play after another.
PlayerRecord playing(const std::vector<std::pair<int, int>>& wins) {
    PlayerRecord record(PlayerRecord::fresh(START), rules(), START);
    for (const auto& [level, stars] : wins) {
        EXPECT_TRUE(record.saveUserData(level, 1000, stars));
    }
    return record;
}

int coinsOf(const PlayerRecord& record) {
    return record.state()["user"]["coins"].asInt();
}

TEST(PlayerRecordMerge, PaysEachLevelsStarsOnceHoweverTheyWereWon) {
    // Level 1 won with 1 star, then 3 (10 + 25), and level 2 with 1 star (10).
    PlayerRecord guest = playing({{1, 1}, {1, 3}, {2, 1}});
    ASSERT_EQ(coinsOf(guest), 100 + 35 + 10);
    // Level 1 won with 3 stars at once (50).
    PlayerRecord account = playing({{1, 3}});
    ASSERT_EQ(coinsOf(account), 100 + 50);
    account.mergeFrom(guest);
    EXPECT_EQ(coinsOf(account), 100 + 50 + 10) << "the starting coins and level 1 count once";

    // A later merge counts the level as the merged account was paid for it.
    account.mergeFrom(playing({{1, 1}}));
    EXPECT_EQ(coinsOf(account), 100 + 50 + 10);
    account.mergeFrom(playing({{1, 1}, {2, 2}, {3, 1}}));
    EXPECT_EQ(coinsOf(account), 100 + 50 + 25 + 10) << "level 2 has gained a star";
}

TEST(PlayerRecordLives, GrowOnlyOnceUnlimitedLivesHaveRunOut) {
    struct Case {
        const char* what;
        double unlimitedUntil;
        double lives;
    };
    // One life of five, counted at the start; 300 s later, at 100 s a life.
    const Case cases[] = {
        {"no unlimited time", 0, 4},
        {"unlimited until 250 s", START + 250 * SECOND, 1.5},
        {"unlimited still running", START + 400 * SECOND, 1},
    };
    for (const Case& each : cases) {
        Value state = PlayerRecord::fresh(START);
        Value lives = state["lives"];
        lives.set("lives", 1);
        lives.set("unlimitedUntil", each.unlimitedUntil);
        const PlayerRecord later(state, rules(), START + 300 * SECOND);
        EXPECT_DOUBLE_EQ(later.lives()["lives"].asNumber(), each.lives) << each.what;
    }
}

} // namespace
} // namespace server
