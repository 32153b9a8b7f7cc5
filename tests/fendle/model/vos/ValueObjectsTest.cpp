/*
 * Builds value objects with from() out of engine values and checks which members they take, which
 * defaults stay where a member is missing, and what survives a trip through toObject(). A level
 * test goes from JSON text through json() to a catalogue row, and through levelOf() to a LevelVO
 * whose layout is read apart from its settings. The one piece of state that outlives a test is the
 * static core::Framework::isMobile, which decides where a level is placed, so a test that changes
 * it has to put it back.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "core/Framework.h"
#include "engine/data/Json.h"
#include "fendle/model/vos/FriendVO.h"
#include "fendle/model/vos/HelperVO.h"
#include "fendle/model/vos/LevelVO.h"
#include "fendle/model/vos/MapAnimationVO.h"
#include "fendle/model/vos/TutorialVO.h"
#include "fendle/model/vos/UserVO.h"
#include "fendle/view/game/Serializer.h"

namespace fendle {
namespace {

using engine::Point;
using engine::Value;

// Text that does not parse is recorded as a failure together with the text, and the test goes on
// with a null value, so an empty result is not dereferenced. ASSERT cannot be used here because it
// returns without a value.
Value json(std::string_view text) {
    auto value = engine::Json::read(text);
    EXPECT_TRUE(value) << text;
    return value ? *value : Value();
}

/// A level as the catalogue makes it of a LEVELS row: the row's settings, with the number, mode
/// and stars that stand beside them, and the cells of its layout text.
LevelVO levelOf(const Value& row) {
    // Cloned because the three set() calls below would otherwise write into the settings object
    // that the row itself holds.
    Value record = row[3].clone();
    record.set("number", row[0]);
    record.set("mode", row[1]);
    record.set("stars", row[2]);
    LevelVO level = LevelVO::from(record);
    // Dereferenced without a check, so the fifth element of the row has to be a layout text that
    // can be read.
    level.layout = *Serializer::deserializeLayout(row[4].asText());
    return level;
}

// A row as the content build writes it, with settings of every kind.
constexpr std::string_view TASKS_LEVEL = R"([12, "tasks", [40, 70, 90, 100],
    {"colors": [1, 2, 4], "score": 3000, "moves": 25.9, "bombMoves": 8, "bombRate": 5,
     "tasks": [{"taskType": "colorTask", "target": 4, "amount": 30},
               {"taskType": "gingerbreadTask", "target": "men", "amount": 2}],
     "gingerbreadEntrances": [false, true, true], "failedAttempts": "3,6", "addMoves": "2,4"},
    "o o B,- #:2 o,A O o,O O o", null, "120,45"])";

TEST(LevelVO, TakesEverySettingOfItsRow) {
    const LevelVO level = levelOf(json(TASKS_LEVEL));
    EXPECT_EQ(level.number, 12);
    EXPECT_EQ(level.mode, "tasks");
    EXPECT_THAT(level.colors, testing::ElementsAre(1, 2, 4));
    EXPECT_THAT(level.stars, testing::ElementsAre(40, 70, 90, 100));
    // The row says 25.9: the fraction is dropped, not rounded to 26.
    EXPECT_EQ(level.moves, 25);
    EXPECT_EQ(level.bombMoves, 8);
    // The row names neither bossHits nor map, so these are the defaults, 0 and 1.
    EXPECT_EQ(level.bossHits, 0);
    EXPECT_EQ(level.map, 1);
    // The JSON booleans false, true, true arrive as the numbers 0, 1, 1.
    EXPECT_THAT(level.gingerbreadEntrances, testing::ElementsAre(0, 1, 1));
    EXPECT_EQ(level.failedAttempts, "3,6");
    EXPECT_TRUE(level.combos.empty());

    ASSERT_EQ(level.tasks.size(), 2u);
    EXPECT_EQ(level.tasks[0].taskType, TaskVO::COLOR_TASK);
    // The target stays an untyped value, since a colour task gives a number and a gingerbread task
    // gives a text.
    EXPECT_EQ(level.tasks[0].target.asInt(), 4);
    EXPECT_EQ(level.tasks[1].target.asText(), "men");
    EXPECT_EQ(level.tasks[1].amount, 2);

    // Commas part the rows and spaces part the cells, so the text makes four rows. "B" ends row 0
    // as a moves bomb, "-" opens row 1 as a cell that does not exist, "#:2" follows it with 2
    // matches, and "A" opens row 2 as a boss.
    ASSERT_EQ(level.layout.size(), 4u);
    EXPECT_TRUE(level.layout[0][2].has(Serializer::MOVES_BOMB));
    EXPECT_FALSE(level.layout[1][0].exists());
    EXPECT_EQ(level.layout[1][1].matches, 2);
    EXPECT_TRUE(level.layout[2][0].isBoss());
}

// On the web, levels up to number 123 get 3800 added to their stored y, so 45 becomes 3845. Level
// 124 and a level on mobile keep the stored place.
TEST(LevelVO, LowersTheFirstLevelsOnTheWebMap) {
    const Value stored = Value::object({{"x", 120}, {"y", 45}});
    const struct {
        bool isMobile;
        int number;
        Point expected;
    } places[] = {
        {false, 100, {120, 3845}},
        {false, 123, {120, 3845}},
        {false, 124, {120, 45}},
        {true, 100, {120, 45}},
    };
    for (const auto& [isMobile, number, expected] : places) {
        // Set before the level is made and asked for its place, since the same record gives
        // different places in the two builds.
        core::Framework::isMobile = isMobile;
        const LevelVO level = LevelVO::from(Value::object({{"number", number}, {"pos", stored}}));
        EXPECT_EQ(level.pos(), expected) << number << (isMobile ? " on mobile" : " on the web");
    }
    // The flag is static and would carry over into later tests. The loop uses EXPECT rather than
    // ASSERT, so this line is reached even after a failed check.
    core::Framework::isMobile = false;
}

TEST(LevelVO, CopiesThroughItsObjectWithoutItsPlace) {
    LevelVO level = levelOf(json(TASKS_LEVEL));
    // Gives the level a place of its own, so that the missing "pos" below shows toObject() leaving
    // it out and not just an unset field.
    level.setPos({120, 45});
    const Value object = level.toObject();
    EXPECT_FALSE(object.has("pos"));

    const LevelVO copy = LevelVO::from(object);
    // Without "pos" the place starts at 0, 0. Number 12 is among the lowered levels, so y ends as
    // the lowering alone.
    EXPECT_EQ(copy.pos(), (Point{0, LevelVO::WEB_MAP_LOWERING}));
    ASSERT_EQ(copy.layout.size(), level.layout.size());
    // The layout travels inside the object, and the cell written as "#:2" in the row has the
    // content "#:2o" by now.
    EXPECT_EQ(copy.layout[1][1].content, "#:2o");
    EXPECT_TRUE(copy.layout[1][1].isCaptured());
    EXPECT_EQ(copy.tasks[1].target.asText(), "men");
}

TEST(UserVO, BecomesAFriendThroughTheFieldsBothDeclare) {
    const UserVO user = UserVO::from(json(R"({
        "userId": "1000457", "username": "Ada", "photoPath": "https://pics/1000457.png",
        "points": 3100, "xpLevel": "4", "coins": 250, "cash": 3, "value": 0,
        "highScores": [1200, 0, 3400], "levelStars": [2, 0, 3], "chests": [1],
        "ratings": {"FB": true}, "failedAttempts": 2, "sessionKey": "x"})"));
    // The source holds the text "4", which is converted to a number.
    EXPECT_EQ(user.xpLevel, 4);
    EXPECT_THAT(user.highScores, testing::ElementsAre(1200, 0, 3400));
    EXPECT_TRUE(user.ratings["FB"].asBool());

    const Value stored = user.toObject();
    // The JSON has fourteen members. UserVO does not take sessionKey, so thirteen are written
    // back.
    EXPECT_EQ(stored.members().size(), 13u);
    EXPECT_FALSE(stored.has("sessionKey"));

    const FriendVO myself = FriendVO::from(stored);
    EXPECT_EQ(myself.userId, "1000457");
    EXPECT_EQ(myself.xpLevel, 4);
    EXPECT_THAT(myself.levelStars, testing::ElementsAre(2, 0, 3));
    // The user's object has no member for these two, so the friend keeps its defaults.
    EXPECT_EQ(myself.sendLifeCooldown, 0);
    EXPECT_FALSE(myself.invitationSent);

    // A null value is accepted as a source, and the ratings are then null rather than an empty
    // object.
    EXPECT_TRUE(UserVO::from(Value()).ratings.isNull());
}

TEST(HelperVO, KeepsItsParametersAndTellsNoModesFromEveryMode) {
    const Value params = Value::object({{"coolDown", 3600}});
    const HelperVO smash = HelperVO::from(Value::object({
        {"name", "smash"},
        {"type", "inGame"},
        {"cost", 30},
        {"allowAsGift", true},
        {"params", params},
        {"modes", nullptr},
        {"inPackage", 3},
    }));
    // The same identity means that params is shared and not copied: a change made through one
    // holder is seen through the other.
    EXPECT_EQ(smash.params.identity(), params.identity());
    // An explicit null stays null instead of turning into an empty list, so a reader has to check
    // for it before going through the modes.
    EXPECT_TRUE(smash.modes.isNull());
    EXPECT_TRUE(smash.allowAsGift);

    const HelperVO moves =
        HelperVO::from(json(R"({"name": "extraMoves", "modes": ["score", "jelly"], "amount": 2})"));
    EXPECT_EQ(moves.modes.size(), 2u);
    EXPECT_EQ(moves.amount, 2);
}

TEST(MapAnimationVO, KeepsItsInitialValuesForMissingMembers) {
    const MapAnimationVO bird =
        MapAnimationVO::from(json(R"({"type": "bird", "x": 300, "y": 1200.5, "alpha": 0.8})"));
    EXPECT_EQ(bird.pos(), (Point{300, 1200.5}));
    EXPECT_EQ(bird.map, 1);
    // A missing scale has to be 1, because 0 would shrink the animation to nothing.
    EXPECT_EQ(bird.scaleX, 1);
    EXPECT_EQ(bird.scaleY, 1);
    EXPECT_EQ(bird.alpha, 0.8);
    EXPECT_EQ(bird.loopsWithInterval, 0);
    EXPECT_EQ(bird.offsets, (Point{0, 0}));
}

TEST(TutorialVO, HoldsItsHolesAsTheDataGivesThem) {
    const TutorialVO step = TutorialVO::from(json(R"({
        "id": "l1s1", "type": "forcedClick", "trigger": "gameStarted", "triggerValue": 1,
        "bubbles": [[2, 1, 3, 1]], "bubblesOffset": {"x": 10, "y": -4},
        "stickToOppositeEdge": [true, false], "requiredMatches": 4})"));
    // triggerValue and the bubbles stay untyped values, so each reader converts the element it
    // needs. The third number of the first bubble is 3.
    EXPECT_EQ(step.triggerValue.asInt(), 1);
    EXPECT_EQ(step.bubbles[0][2].asInt(), 3);
    EXPECT_EQ(step.bubblesOffset, (Point{10, -4}));
    EXPECT_TRUE(step.stickToOppositeEdge[0].asBool());
    // A scale that the data leaves out is NaN, which cannot be mistaken for a given number. NaN is
    // unequal even to itself, so it takes isnan() and not a comparison.
    EXPECT_TRUE(std::isnan(step.bubblesScale));
    EXPECT_EQ(step.requiredMatches, 4);
    EXPECT_FALSE(step.viewed);
}

} // namespace
} // namespace fendle
