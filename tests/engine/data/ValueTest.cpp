/*
 * Checks Value, the dynamic value that the other data tests build on. Reads of absent members give
 * undefined instead of failing, and conversions accept each kind of value. Lists and objects are
 * shared when a Value is copied, and clone is what separates them. The remaining tests cover
 * member order, lists that grow, and equality, which goes by content and kind.
 */
#include <gmock/gmock.h>

#include "engine/data/Value.h"

namespace engine {
namespace {

TEST(Value, ReadsSafelyWhateverItHolds) {
    const Value level = Value::object({{"moves", 25}, {"tasks", Value::list({"a"})}});
    // Each of these looks up something absent: a missing name, a member of a number, an index past
    // the end, or anything in an undefined value.
    for (const Value* nothing : {&level["missing"], &level["moves"]["deeper"], &level["tasks"][7],
                                 &Value(3)["member"], &Value()[0]}) {
        EXPECT_TRUE(nothing->isUndefined());
    }
    EXPECT_EQ(level.size(), 2u);
    EXPECT_FALSE(level.has("missing"));
    EXPECT_EQ(level["tasks"][0].asText(), "a");
}

TEST(Value, ConvertsAsAScriptWould) {
    const struct {
        Value value;
        double number;
        std::string text;
        bool flag;
    } cases[] = {
        {Value(), NAN, "", false},
        {nullptr, 0, "", false},
        {true, 1, "true", true},
        {2.5, 2.5, "2.5", true},
        {70, 70, "70", true},
        {NAN, NAN, "NaN", false},
        {"", 0, "", false},
        {" 12 ", 12, " 12 ", true},
        {"false", NAN, "false", true},
        {"12px", NAN, "12px", true},
        {Value::date(1000), 1000, "", true},
        {Value::list(), NAN, "", true},
    };
    for (const auto& [value, number, text, flag] : cases) {
        // NaN does not equal itself, so these cases need a test of their own.
        if (std::isnan(number)) {
            EXPECT_TRUE(std::isnan(value.asNumber())) << text;
        } else {
            EXPECT_EQ(value.asNumber(), number) << text;
        }
        EXPECT_EQ(value.asText(), text);
        EXPECT_EQ(value.asBool(), flag) << text;
    }
    // Fractions are cut towards zero. 4294967301 is 2 to the power of 32 plus 5, and wraps round
    // to 5.
    EXPECT_EQ(Value(-25.9).asInt(), -25);
    EXPECT_EQ(Value("4294967301").asInt(), 5);
    EXPECT_EQ(Value("x").asInt(), 0);
}

TEST(Value, SharesListsAndObjectsUntilCloned) {
    Value inner = Value::list({1});
    Value outer = Value::object({{"a", inner}, {"b", inner}});
    Value shared = outer;
    Value copy = outer.clone();

    // The push is seen through outer, which holds the same list as inner, while the clone made
    // beforehand keeps one element.
    inner.push(2);
    shared.set("c", true);
    EXPECT_EQ(outer["a"].size(), 2u);
    EXPECT_TRUE(outer["c"].asBool());
    EXPECT_EQ(copy["a"].size(), 1u);
    EXPECT_FALSE(copy.has("c"));
    // Cloning keeps the sharing within the structure: "a" and "b" were one list and are one new
    // list in the copy.
    EXPECT_EQ(copy["a"].identity(), copy["b"].identity());
    EXPECT_NE(copy["a"].identity(), inner.identity());
}

TEST(Value, ClonesCycles) {
    Value node = Value::object({{"name", "root"}});
    node.set("self", node);
    const Value copy = node.clone();
    // The clone's inner reference leads to the clone, not back to the original.
    EXPECT_EQ(copy["self"].identity(), copy.identity());
    // Both sides contain themselves, so the comparison has to end on cycles too.
    EXPECT_EQ(copy, node);
    // The clone has a cycle of its own, so each of the two has to be taken apart.
    dismantle(node);
    dismantle(copy);
    EXPECT_EQ(node.size(), 0u);
}

TEST(Value, KeepsTheOrderMembersWereFirstSetInAndFindsThemInBigObjects) {
    Value object = Value::object();
    for (int index = 0; index < 100; ++index) {
        // Names run down as values run up: "99" holds 0 and "0" holds 99.
        object.set(std::to_string(99 - index), index);
    }
    // Setting an existing name keeps its place, whereas erasing "99" and setting it again moves it
    // from the front to the back.
    object.set("50", "again");
    EXPECT_TRUE(object.erase("99"));
    EXPECT_FALSE(object.erase("99"));
    object.set("99", "last");

    ASSERT_EQ(object.size(), 100u);
    EXPECT_EQ(object.members().front().first, "98");
    EXPECT_EQ(object.members().back().first, "99");
    EXPECT_EQ(object["50"].asText(), "again");
    for (int index = 1; index < 100; ++index) {
        // Index 49 belongs to "50", which was overwritten above.
        if (index != 49) {
            EXPECT_EQ(object[std::to_string(99 - index)].asInt(), index);
        }
    }
}

TEST(Value, ListsGrowToAnIndexAndMayHoldNamedMembers) {
    Value list = Value::list({"a"});
    // The list had one element, so indexes 1 and 2 are filled with undefined values.
    list.set(3, "d");
    list.set("name", 1);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_TRUE(list[2].isUndefined());
    EXPECT_EQ(list["name"].asInt(), 1);
    // The elements are the same, but the named member counts in the comparison although size
    // leaves it out.
    EXPECT_NE(list, Value::list({"a", Value(), Value(), "d"}));
}

TEST(Value, ComparesDeeply) {
    EXPECT_EQ(Value::object({{"a", Value::list({1, "x"})}}),
              Value::object({{"a", Value::list({1, "x"})}}));
    EXPECT_NE(Value::object({{"a", 1}}), Value::object({{"a", "1"}}));
    EXPECT_NE(Value::object({{"a", 1}}), Value::object({{"a", 1}, {"b", 1}}));
    EXPECT_NE(Value(), Value(nullptr));
    EXPECT_NE(Value::date(5), Value(5));
    // Unlike two doubles, two NaN values compare as equal.
    EXPECT_EQ(Value(NAN), Value(NAN));
}

} // namespace
} // namespace engine
