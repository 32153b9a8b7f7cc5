/*
 * Converts between loosely typed Value objects and records built on GenericVO, in both directions.
 * The fields that a record describes with BOOST_DESCRIBE_STRUCT are read by from and fromObject
 * and written by toObject; those in properties() go through their setter and are read but not
 * written. Level serves as the main record, BossLevel adds inheritance, and Summary shares two
 * field names with Level.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "core/vos/GenericVO.h"

namespace core {
namespace {

using engine::Point;
using engine::Value;

/// A record with one field of every kind and a position that is a settable property.
class Level : public GenericVO<Level> {
public:
    int number = 0;
    std::uint32_t seed = 0;
    // From here to mode the defaults differ from what null converts to, which tells an untouched
    // field from an overwritten one.
    double ratio = engine::NOT_A_NUMBER;
    bool locked = true;
    std::string mode = "score";
    Value tasks;
    Point offset;

    Point position() const { return _position; }
    void setPosition(Point position) {
        _position = position;
        ++positionsSet;
    }
    int positionsSet = 0;

    static auto properties() {
        return std::tuple{property("position", &Level::position, &Level::setPosition)};
    }

private:
    Point _position;
};
// The conversion works from this list of fields. _position is not in it and is reached through the
// property instead.
BOOST_DESCRIBE_STRUCT(Level, (), (number, seed, ratio, locked, mode, tasks, offset))

/// Extends the level with a field of its own, and inherits its property.
struct BossLevel : GenericVO<BossLevel, Level> {
    int hitPoints = 10;
};
BOOST_DESCRIBE_STRUCT(BossLevel, (Level), (hitPoints))

/// Shares some names with the level.
struct Summary : GenericVO<Summary> {
    int number = 0;
    std::string mode;
    bool shown = false;
};
BOOST_DESCRIBE_STRUCT(Summary, (), (number, mode, shown))

TEST(GenericVO, ConvertsEachMemberToItsFieldsType) {
    const Level level = Level::from(Value::object({
        {"number", "12"},
        {"seed", -1},
        {"ratio", "x"},
        {"locked", "false"},
        {"mode", 2.5},
        {"offset", Value::object({{"x", 3}, {"y", "4"}})},
    }));
    EXPECT_EQ(level.number, 12);
    // Whole numbers wrap modulo 2^32: -1 becomes 4294967295 here, and 4294967301 becomes 5 in the
    // table below.
    EXPECT_EQ(level.seed, 4294967295u);
    EXPECT_TRUE(std::isnan(level.ratio));
    // A text is true unless it is empty, whatever it says.
    EXPECT_TRUE(level.locked);
    EXPECT_EQ(level.mode, "2.5");
    EXPECT_EQ(level.offset, (Point{3, 4}));

    const struct {
        Value number;
        int expected;
    } wholeNumbers[] = {{25.9, 25},   {-25.9, -25}, {"7", 7},
                        {"seven", 0}, {nullptr, 0}, {4294967301.0, 5}};
    for (const auto& [number, expected] : wholeNumbers) {
        EXPECT_EQ(Level::from(Value::object({{"number", number}})).number, expected)
            << number.asText();
    }
    const struct {
        Value flag;
        bool expected;
    } flags[] = {{0, false},  {NAN, false}, {"", false},          {nullptr, false},
                 {"0", true}, {-1, true},   {Value::list(), true}};
    for (const auto& [flag, expected] : flags) {
        EXPECT_EQ(Level::from(Value::object({{"locked", flag}})).locked, expected) << flag.asText();
    }
}

TEST(GenericVO, LetsNullOverwriteAndKeepsWhatTheDataDoesNotName) {
    Level level;
    level.fromObject(Value::object({{"number", 4}, {"ratio", 0.5}, {"mode", "jelly"}}));
    // Null counts as a value: it turns into 0, false or an empty text. A member that is not named
    // leaves its field alone, so number keeps 4.
    level.fromObject(Value::object({{"ratio", nullptr}, {"locked", nullptr}, {"mode", nullptr}}));
    EXPECT_EQ(level.number, 4);
    EXPECT_EQ(level.ratio, 0);
    EXPECT_FALSE(level.locked);
    EXPECT_EQ(level.mode, "");

    // Neither a default Value nor a list names a field, so number has to survive both calls.
    level.fromObject(Value());
    level.fromObject(Value::list({1, 2}));
    EXPECT_EQ(level.number, 4);
}

TEST(GenericVO, FillsPropertiesButLeavesThemOutOfItsObject) {
    const Level level =
        Level::from(Value::object({{"position", Value::object({{"x", 1}, {"y", 2}})}}));
    EXPECT_EQ(level.position(), (Point{1, 2}));

    const Value object = level.toObject();
    EXPECT_FALSE(object.has("position"));
    EXPECT_EQ(object["mode"].asText(), "score");
    EXPECT_EQ(object["offset"]["x"].asNumber(), 0);

    // The setter is not called for a property that the data does not name.
    EXPECT_EQ(Level::from(Value::object({{"number", 1}})).positionsSet, 0);
}

TEST(GenericVO, CopiesThroughItsObjectSharingLists) {
    Level first;
    first.number = 9;
    first.tasks = Value::list({"colorTask"});
    const Level copy = Level::from(first.toObject());
    EXPECT_EQ(copy.number, 9);
    // A Value holding a list is a handle to it, so a push through the copy shows in the first
    // record: one task plus one is two.
    Value copiedTasks = copy.tasks;
    copiedTasks.push("collectTask");
    EXPECT_EQ(first.tasks.size(), 2u);
}

TEST(GenericVO, ExchangesTheFieldsThatTwoClassesShare) {
    Level level;
    level.number = 3;
    level.mode = "boss";
    const Summary summary = Summary::from(level.toObject());
    EXPECT_EQ(summary.number, 3);
    EXPECT_EQ(summary.mode, "boss");
    EXPECT_FALSE(summary.shown);

    // The empty mode of the summary replaces the default score, shown has no field to go to, and
    // locked keeps its default since the summary does not name it.
    const Level back = Level::from(Summary{.number = 5, .shown = true}.toObject());
    EXPECT_EQ(back.number, 5);
    EXPECT_EQ(back.mode, "");
    EXPECT_TRUE(back.locked);
}

TEST(GenericVO, InheritsTheFieldsAndPropertiesOfItsBase) {
    const BossLevel boss = BossLevel::from(Value::object({
        {"number", 30},
        {"hitPoints", "25"},
        {"position", Value::object({{"x", 7}})},
    }));
    EXPECT_EQ(boss.number, 30);
    EXPECT_EQ(boss.hitPoints, 25);
    EXPECT_EQ(boss.position().x, 7);

    const Value object = boss.toObject();
    EXPECT_EQ(object["hitPoints"].asNumber(), 25);
    EXPECT_EQ(object["number"].asNumber(), 30);
    EXPECT_FALSE(object.has("position"));
}

} // namespace
} // namespace core
