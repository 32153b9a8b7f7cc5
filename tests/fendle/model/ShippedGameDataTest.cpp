/*
 * Checks the built game data against the models that read it and against the pictures in the
 * package. Each test reads the JSON afresh; those that need models register the tuning and load
 * the levels before asking anything. Faults in the content therefore show up here, with the level
 * or the path in the message.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gmock/gmock.h>

#include "fendle/model/ModelContext.h"

namespace fendle {
namespace {

using engine::Value;

/// The game data that the build made from its content sources.
Value shippedGameData() {
    std::ifstream file(GAME_DATA_JSON);
    std::stringstream text;
    text << file.rdbuf();
    auto data = engine::Json::read(text.str());
    // Text that cannot be parsed becomes an undefined value, which the checks at the start of the
    // first two tests turn down.
    return data ? *data : Value();
}

TEST(ShippedGameData, IsReadByTheCatalogueWhole) {
    const Value data = shippedGameData();
    ASSERT_TRUE(data.isObject()) << GAME_DATA_JSON;
    ModelContext context;
    Context::registerConfig(data["CONFIG"]);
    LevelsModel& levels = context.levels();
    const engine::Status read = levels.loadLevels(data["LEVELS"]);
    ASSERT_TRUE(read) << read.failure().message;
    ASSERT_TRUE(levels.loadLocks(data["LOCKS"]));
    ASSERT_TRUE(levels.loadChests(data["CHESTS"]));
    levels.loadAnimations(data["MAP_ANIMATIONS"]);
    // The list has one entry more than there are rows, and the loop below passes over entries that
    // hold no level.
    EXPECT_EQ(levels.levels().size(), data["LEVELS"].size() + 1);
    EXPECT_EQ(levels.animations().size(), data["MAP_ANIMATIONS"].size());

    // Every level can be won and asks only for the board's own atlases.
    const std::regex boardAtlas("game([1-9]|1[0-9]|2[0-3])?");
    // An undefined record stands for a player without progress, and every level must be allowed
    // even so.
    context.user().loadUserData(Value());
    for (const auto& level : levels.levels()) {
        if (!level) {
            continue;
        }
        EXPECT_TRUE(levels.isAllowedLevel(level->number)) << level->number;
        EXPECT_GT(level->moves, 0) << level->number;
        EXPECT_FALSE(level->colors.empty()) << level->number;
        EXPECT_GT(levels.getLevelThreshold(1, level->number), 0) << level->number;
        EXPECT_LT(levels.getLevelThreshold(1, level->number),
                  levels.getLevelThreshold(3, level->number))
            << level->number;
        // A goal reads as a round number of points.
        for (int star = 1; star <= 3; ++star) {
            const int points = levels.getLevelThreshold(star, level->number);
            // The step grows with the goal: 990 must divide by 10, 1050 by 50 and 10100 by 100, so
            // a goal of 1020 would fail.
            const int step = points <= 1000 ? 10 : points <= 10000 ? 50 : 100;
            EXPECT_EQ(points % step, 0) << level->number << " star " << star << ": " << points;
        }
        for (const std::string& atlas : levels.gameAtlasNames(level->number)) {
            // The whole name has to match: "game" and "game1" to "game23" pass, "game24" does not.
            EXPECT_TRUE(std::regex_match(atlas, boardAtlas)) << level->number << ": " << atlas;
        }
    }
}

TEST(ShippedGameData, HasTheBackdropOfEveryLevelInThePackage) {
    const Value data = shippedGameData();
    const Value& bounds = data["BACKGROUNDS"];
    ASSERT_TRUE(bounds.isList());
    // A set, because many levels may share a backdrop and its picture needs only one look.
    std::set<int> backdrops;
    for (const Value& row : data["LEVELS"].items()) {
        // The first bound that the level does not pass names its backdrop; none names the first.
        int backdrop = 1;
        for (std::size_t index = 0; index < bounds.size(); ++index) {
            // With the bounds 10 and 20, level 10 gets backdrop 1, level 11 gets backdrop 2, and
            // level 21 passes both and keeps 1. Bounds count from 0 but pictures from 1. The first
            // match ends the search, so the bounds have to ascend.
            if (row[0].asInt() <= bounds[index].asInt()) {
                backdrop = static_cast<int>(index) + 1;
                break;
            }
        }
        backdrops.insert(backdrop);
    }
    for (const int backdrop : backdrops) {
        const std::filesystem::path picture = std::filesystem::path(TEST_ASSETS_FOLDER) /
                                              "graphics/mobile" /
                                              ("background-" + std::to_string(backdrop) + ".jpg");
        EXPECT_TRUE(std::filesystem::exists(picture)) << picture;
    }
}

TEST(ShippedGameData, PaysTheStarsPrizeOfItsTuning) {
    const Value data = shippedGameData();
    ModelContext context;
    Context::registerConfig(data["CONFIG"]);
    ASSERT_TRUE(context.levels().loadLevels(data["LEVELS"]));
    context.user().loadUserData(Value());
    // Chosen before saving, because saveUserScore is not told which level the score belongs to.
    context.user().setCurrentLevel(1);
    // Exactly the goal for three stars, whose prize is the third entry, at index 2.
    context.user().saveUserScore(context.levels().getLevelThreshold(3, 1), 3);
    EXPECT_EQ(context.user().coins(), data["CONFIG"]["STARS_PRIZE"][2].asInt());
    // Without this the comparison above would also hold if the prize were 0 on both sides.
    EXPECT_GT(context.user().coins(), 0);
}

} // namespace
} // namespace fendle
