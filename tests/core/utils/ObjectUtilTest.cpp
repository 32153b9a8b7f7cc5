/*
 * Covers copying, filling, converting and merging of objects, both for dynamic values and for a
 * small typed record. A value is a handle to shared data, so identity() shows whether a part was
 * copied or passed on, and a const target can still have its members changed. The record has
 * described fields as well as a property behind accessors, because the helpers treat the two
 * differently.
 */
#include <gmock/gmock.h>

#include "core/utils/ObjectUtil.h"
#include "core/vos/GenericVO.h"

namespace core {
namespace {

using engine::Value;

// A record with three plain fields and one value reached through accessors, so that each way of
// reading and writing is exercised.
class Tutorial : public GenericVO<Tutorial> {
public:
    std::string id;
    int step = 0;
    Value panel;

    double scale() const { return _scale; }
    void setScale(double scale) { _scale = scale; }
    // Registers the accessors under a name. The private member behind them is not described as a
    // field, so this entry is how the helpers reach it.
    static auto properties() {
        return std::tuple{property("scale", &Tutorial::scale, &Tutorial::setScale)};
    }

private:
    double _scale = 1;
};
// Fields must be listed here to be found by reflection; a new one left out would be invisible to
// it.
BOOST_DESCRIBE_STRUCT(Tutorial, (), (id, step, panel))

TEST(ObjectUtil, ClonesDeeplyKeepingSharedPartsShared) {
    // The same list sits under two names, and the clone must copy it once and keep both names
    // pointing to that one copy.
    const Value part = Value::list({1, 2});
    const Value original = Value::object({{"a", part}, {"b", part}, {"c", "text"}});
    const Value copy = ObjectUtil::cloneObject(original);
    EXPECT_EQ(copy, original);
    EXPECT_NE(copy["a"].identity(), part.identity());
    EXPECT_EQ(copy["a"].identity(), copy["b"].identity());

    for (const Value& empty : {Value(), Value(nullptr), Value::list(), Value::object()}) {
        EXPECT_TRUE(ObjectUtil::isEmptyObject(empty));
        // Cloning something empty gives undefined, not a new empty object, so callers cannot count
        // on getting a container back.
        EXPECT_TRUE(ObjectUtil::cloneObject(empty).isUndefined());
    }
    Value named = Value::list();
    // No items, but a named member is enough to make the list count as filled.
    named.set("name", 1);
    EXPECT_FALSE(ObjectUtil::isEmptyObject(named));
    EXPECT_FALSE(ObjectUtil::isEmptyObject(0));
}

TEST(ObjectUtil, CopiesMembersUnderItsTwoSwitches) {
    const Value source = Value::object({{"full", 1}, {"zero", 2}, {"blank", "x"}, {"new", 3}});
    // Builds a new target for each row, since filling changes it in place.
    const auto target = [] { return Value::object({{"full", 5}, {"zero", 0}, {"blank", ""}}); };
    const struct {
        bool onlyDeclared;
        bool overwrite;
        Value expected;
    } cases[] = {
        {true, true, Value::object({{"full", 1}, {"zero", 2}, {"blank", "x"}})},
        {false, true, Value::object({{"full", 1}, {"zero", 2}, {"blank", "x"}, {"new", 3}})},
        {true, false, Value::object({{"full", 5}, {"zero", 2}, {"blank", "x"}})},
        {false, false, Value::object({{"full", 5}, {"zero", 2}, {"blank", "x"}, {"new", 3}})},
    };
    for (const auto& [onlyDeclared, overwrite, expected] : cases) {
        const Value filled = target();
        ObjectUtil::fromObject(filled, source, onlyDeclared, overwrite);
        EXPECT_EQ(filled, expected) << onlyDeclared << overwrite;
    }
}

TEST(ObjectUtil, FillsOnlyTheBlankFieldsOfARecordWithoutOverwrite) {
    Tutorial tutorial;
    tutorial.id = "helper_hammer";
    // The step is 0 and so gets filled, while the id and the scale of 1 already hold something and
    // stay. The unknown "x" is ignored even though undeclared members are allowed.
    ObjectUtil::fromObject(tutorial,
                           Value::object({{"id", "other"}, {"step", 2}, {"scale", 3}, {"x", 1}}),
                           false, false);
    EXPECT_EQ(tutorial.id, "helper_hammer");
    EXPECT_EQ(tutorial.step, 2);
    EXPECT_EQ(tutorial.scale(), 1);

    // By default existing values are overwritten, and the scale goes through its setter.
    ObjectUtil::fromObject(tutorial, Value::object({{"id", "other"}, {"scale", 3}}));
    EXPECT_EQ(tutorial.id, "other");
    EXPECT_EQ(tutorial.scale(), 3);
}

TEST(ObjectUtil, TurnsRecordsIntoPlainObjects) {
    Tutorial tutorial;
    tutorial.panel = Value::object({{"width", 300}});
    // By default only the described fields are taken and the panel is shared, so changing it
    // through the result would change the record's panel too.
    const Value declared = ObjectUtil::toObject(tutorial);
    EXPECT_EQ(declared["panel"].identity(), tutorial.panel.identity());
    EXPECT_FALSE(declared.has("scale"));

    // Passing false adds the property and copies the panel deeply, which makes the result
    // independent of the record.
    const Value whole = ObjectUtil::toObject(tutorial, false);
    EXPECT_NE(whole["panel"].identity(), tutorial.panel.identity());
    EXPECT_EQ(whole["panel"]["width"].asNumber(), 300);
    EXPECT_EQ(whole["scale"].asNumber(), 1);

    EXPECT_TRUE(ObjectUtil::toObject(Value()).isUndefined());
    EXPECT_EQ(ObjectUtil::toObject(Value::object({{"a", 1}}), false), Value::object({{"a", 1}}));
}

TEST(ObjectUtil, MergesOntoTheTargetInPlace) {
    const Value target = Value::object({{"a", 1}, {"b", 2}});
    // The source comes first and the target second. On a clash the source wins, so "b" becomes 3.
    ObjectUtil::mergeObjects(Value::object({{"b", 3}, {"c", 4}}), target);
    EXPECT_EQ(target, Value::object({{"a", 1}, {"b", 3}, {"c", 4}}));
    // An undefined source leaves the three members as they are.
    ObjectUtil::mergeObjects(Value(), target);
    EXPECT_EQ(target.size(), 3u);
}

} // namespace
} // namespace core
