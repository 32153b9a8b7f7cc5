/*
 * Checks how described structs are filled from a Value and turned back into one. The structs below
 * give their members to Boost.Describe by name, and fromValue, copyFields and toValue match those
 * names against the members of an object. The tests go from loose conversion through partial
 * updates and inheritance to handing a Value from one struct type to another.
 */
#include <gmock/gmock.h>

#include "engine/data/Fields.h"

namespace engine {
namespace {

struct Task {
    std::string type;
    int count = 0;
};
BOOST_DESCRIBE_STRUCT(Task, (), (type, count))

struct Level {
    int number = 0;
    int moves = 0;
    double ratio = NOT_A_NUMBER;
    bool locked = true;
    std::string mode = "score";
    std::uint32_t seed = 0;
    Value extra;
    Task main;
    std::vector<Task> tasks;
    std::vector<int> stars;
};
BOOST_DESCRIBE_STRUCT(Level, (),
                      (number, moves, ratio, locked, mode, seed, extra, main, tasks, stars))

struct BossLevel : Level {
    int hitPoints = 10;
};
// Naming Level as a base is what brings number, ratio, tasks and the rest into the described
// fields of BossLevel.
BOOST_DESCRIBE_STRUCT(BossLevel, (Level), (hitPoints))

struct Summary {
    int number = 0;
    std::string mode;
    bool shown = false;
};
BOOST_DESCRIBE_STRUCT(Summary, (), (number, mode, shown))

TEST(Fields, ConvertEachMemberToTheFieldsType) {
    // Text, numbers and flags are given in the wrong kinds on purpose. "12" becomes 12, 25.9 is
    // cut to 25, and -1 wraps round to 4294967295 in the unsigned seed.
    const Level level = fromValue<Level>(Value::object({
        {"number", "12"},
        {"moves", 25.9},
        {"ratio", "0.5"},
        {"locked", "false"},
        {"mode", 70},
        {"seed", -1},
        {"undeclared", 1},
        {"main", Value::object({{"type", "colorTask"}, {"count", "3"}})},
        {"tasks", Value::list({Value::object({{"count", 1}}), Value::object({{"type", 2.5}})})},
        {"stars", Value::list({100, "200", "x"})},
    }));
    EXPECT_EQ(level.number, 12);
    EXPECT_EQ(level.moves, 25);
    EXPECT_EQ(level.ratio, 0.5);
    // The text "false" is not empty, so it converts to true.
    EXPECT_TRUE(level.locked);
    EXPECT_EQ(level.mode, "70");
    EXPECT_EQ(level.seed, 4294967295u);
    EXPECT_EQ(level.main.type, "colorTask");
    EXPECT_EQ(level.main.count, 3);
    ASSERT_EQ(level.tasks.size(), 2u);
    EXPECT_EQ(level.tasks[0].count, 1);
    EXPECT_EQ(level.tasks[1].type, "2.5");
    // Text that is no number becomes 0 in an int field, while in a double field it becomes NaN.
    EXPECT_THAT(level.stars, testing::ElementsAre(100, 200, 0));
    EXPECT_FALSE(toValue(level).has("undeclared"));
}

TEST(Fields, KeepWhatTheSourceDoesNotNameAndOverwriteWithNull) {
    Level level;
    level.number = 4;
    level.mode = "jelly";
    level.moves = 9;
    copyFields(
        level,
        Value::object(
            {{"mode", nullptr}, {"moves", nullptr}, {"locked", nullptr}, {"ratio", "twelve"}}));
    // A field that the source does not name keeps its value, but a null one is overwritten with
    // its type's empty value.
    EXPECT_EQ(level.number, 4);
    EXPECT_EQ(level.mode, "");
    EXPECT_EQ(level.moves, 0);
    EXPECT_FALSE(level.locked);
    EXPECT_TRUE(std::isnan(level.ratio));

    // Neither an undefined value nor a list has named members, so both calls leave the level as it
    // is.
    copyFields(level, Value());
    copyFields(level, Value::list({1}));
    EXPECT_EQ(level.number, 4);
}

TEST(Fields, IncludeTheBasesFieldsAndServeAsTheStoredForm) {
    BossLevel boss;
    boss.number = 7;
    boss.ratio = 1.5;
    boss.hitPoints = 30;
    boss.tasks = {{"collectTask", 5}};
    const Value stored = toValue(boss);
    EXPECT_EQ(stored["hitPoints"].asInt(), 30);
    EXPECT_EQ(stored["tasks"][0]["type"].asText(), "collectTask");
    EXPECT_EQ(stored["ratio"].isNumber(), true);

    const BossLevel back = fromValue<BossLevel>(stored);
    EXPECT_EQ(back.number, 7);
    EXPECT_EQ(back.hitPoints, 30);
    EXPECT_EQ(back.tasks[0].count, 5);
    EXPECT_EQ(toValue(back), stored);
}

TEST(Fields, ShareValuesAndCarryCommonFieldsBetweenClasses) {
    Level level;
    level.extra = Value::list({1});
    level.number = 3;
    level.mode = "boss";
    const Level copy = fromValue<Level>(toValue(level));
    // Copying a Value shares its list, so the push through extra also shows in level.extra.
    Value extra = copy.extra;
    extra.push(2);
    EXPECT_EQ(level.extra.size(), 2u);

    // Summary picks number and mode by name; Level has no shown, which therefore keeps its
    // default.
    const Summary summary = fromValue<Summary>(toValue(level));
    EXPECT_EQ(summary.number, 3);
    EXPECT_EQ(summary.mode, "boss");
    EXPECT_FALSE(summary.shown);
}

} // namespace
} // namespace engine
