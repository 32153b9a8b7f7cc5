/*
 * Feeds the list helpers small literal lists and checks what comes back, sometimes by content and
 * sometimes by identity. Comparing two values with == looks at their content, while identity()
 * tells whether two handles share one list or object, so cases about copying or sameness rely on
 * the latter. The cases share no state and can run in any order.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "core/utils/ArrayUtil.h"
#include "engine/base/Random.h"

namespace core {
namespace {

using engine::Value;

Value scored(double score) {
    return Value::object({{"score", score}});
}

TEST(ArrayUtil, FindsTheFirstExtremeAndSkipsWhatHasNoNumber) {
    // These two tie for the highest score, so only identity can show that the earlier one is
    // returned.
    const Value first = scored(0);
    const Value second = scored(0);
    const Value list = Value::list({scored(-3), first, Value::object(), second, scored(-1)});
    EXPECT_EQ(ArrayUtil::getMaxElement(list, "score").identity(), first.identity());
    EXPECT_EQ(ArrayUtil::getMinElement(list, "score")["score"].asNumber(), -3);

    // A function can stand in for the member name. Negating makes the keys 3, 0, 0 and 1, so the
    // element scored -3 becomes the maximum.
    const ElementKey negated = [](const Value& element) { return -element["score"].asNumber(); };
    EXPECT_EQ(ArrayUtil::getMaxElement(list, negated)["score"].asNumber(), -3);

    // The text "9" competes as the number 9 and beats 5, yet it is returned as text, not
    // converted.
    EXPECT_EQ(ArrayUtil::getMaxElement(Value::list({2, "9", 5})), "9");
    EXPECT_TRUE(ArrayUtil::getMaxElement(Value::list({"a", Value(), Value::list()})).isUndefined());
    EXPECT_TRUE(ArrayUtil::getMinElement(Value::list()).isUndefined());
}

TEST(ArrayUtil, AveragesOverTheWholeLength) {
    const Value list = Value::list({scored(3), Value::object(), scored(4)});
    // The object without a score adds nothing to the sum but still counts in the length: (3 + 4) /
    // 3.
    EXPECT_DOUBLE_EQ(ArrayUtil::getAvgValue(list, "score"), 7.0 / 3);
    EXPECT_EQ(ArrayUtil::getAvgValue(list, "score", true), 2);
    // An empty key averages the elements themselves, and the flag rounds 1.5 up to 2.
    EXPECT_EQ(ArrayUtil::getAvgValue(Value::list({1, 2}), {}, true), 2);
    // With no elements the result is not a number instead of 0, so callers must allow for it.
    EXPECT_TRUE(std::isnan(ArrayUtil::getAvgValue(Value::list())));
}

TEST(ArrayUtil, ComparesListsAndObjectsBySameness) {
    const Value shared = Value::object({{"a", 1}});
    EXPECT_TRUE(ArrayUtil::arrayContainsValue(Value::list({1, shared}), shared));
    // Equal content is not enough here, because the two objects are separate.
    EXPECT_FALSE(ArrayUtil::arrayContainsValue(Value::list({shared}), Value::object({{"a", 1}})));
    EXPECT_FALSE(ArrayUtil::arrayContainsValue(Value::list({1}), "1"));
    EXPECT_FALSE(ArrayUtil::arrayContainsValue(Value::list({NAN}), NAN));

    EXPECT_TRUE(
        ArrayUtil::arraysAreEqual(Value::list({1, "a", shared}), Value::list({1, "a", shared})));
    EXPECT_FALSE(ArrayUtil::arraysAreEqual(Value::list({1, 2}), Value::list({1})));
    // The number 1 and the text "1" both stay, while the second 1 and the second handle to the
    // shared object go.
    EXPECT_EQ(ArrayUtil::createUniqueCopy(Value::list({1, "1", 1, shared, shared, 2})),
              Value::list({1, "1", shared, 2}));
}

TEST(ArrayUtil, RemovesEveryEqualValueInPlace) {
    Value list = Value::list({1, 2, 2, 3, 2});
    list.set("name", "kept");
    // A second handle to the same list: it sees the removal only if the list itself is changed and
    // not replaced. The neighbouring 2s catch a loop that skips an element after erasing one.
    const Value holder = list;
    ArrayUtil::removeValueFromArray(list, 2);
    EXPECT_EQ(holder.items(), Value::list({1, 3}).items());
    EXPECT_EQ(holder["name"].asText(), "kept");
}

TEST(ArrayUtil, ShufflesACopyAndDrawsElements) {
    // The checks below hold for whatever order comes out, so they do not depend on this seed.
    engine::Random random(3);
    const Value list = Value::list({1, 2, 3, 4, 5, 6, 7, 8});
    const Value shuffled = ArrayUtil::shuffle(list);
    EXPECT_NE(shuffled.identity(), list.identity());
    EXPECT_EQ(list, Value::list({1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<double> numbers;
    for (const Value& item : shuffled.items()) {
        numbers.push_back(item.asNumber());
    }
    EXPECT_THAT(numbers, testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7, 8));

    Value pool = Value::list({"a", "b", "c"});
    // The flag takes the drawn element out of the pool, leaving two of three.
    const Value drawn = ArrayUtil::getRandomElement(pool, true);
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_FALSE(ArrayUtil::arrayContainsValue(pool, drawn));
    EXPECT_TRUE(ArrayUtil::getRandomElement(Value::list()).isUndefined());
    EXPECT_TRUE(ArrayUtil::getRandomElement(Value()).isUndefined());
}

TEST(ArrayUtil, CopiesShallowly) {
    const Value inner = Value::list({1});
    const Value copy = ArrayUtil::copyArray(Value::list({inner}));
    EXPECT_EQ(copy[0].identity(), inner.identity());
    EXPECT_TRUE(ArrayUtil::copyArray(Value()).isUndefined());
    // The values come in the order the members were written, 2 before 1, not sorted by name.
    EXPECT_EQ(ArrayUtil::toArray(Value::object({{"b", 2}, {"a", 1}})), Value::list({2, 1}));
}

} // namespace
} // namespace core
