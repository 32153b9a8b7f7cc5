/*
 * Checks reading JSON text into a Value and writing a Value as text. Both directions return a
 * result that holds either the output or an error message, so the tests look at ok() or error()
 * for input that must fail. The cases cover each kind of value, duplicate names, shared and cyclic
 * structures, and the limit on nesting that reading and writing both have.
 */
#include <gmock/gmock.h>

#include "engine/base/Numbers.h"
#include "engine/data/Json.h"
#include "engine/data/TestPrinting.h"

namespace engine {
namespace {

using testing::HasSubstr;

TEST(Json, ReadsEveryKindOfValue) {
    const auto read = Json::read(
        R"( {"b": [1, -2.5e3, 18446744073709551615, true, false, null], "a": "\u00fc\n\"",
             "o": {}, "b": "again", "e": [] } )");
    ASSERT_TRUE(read.ok()) << read.error();
    // The name "b" occurs twice: the later value wins but keeps the place of the first, so "a" is
    // still the second member.
    EXPECT_EQ(*read,
              Value::object(
                  {{"b", "again"}, {"a", "ü\n\""}, {"o", Value::object()}, {"e", Value::list()}}));
    EXPECT_EQ(read->members()[1].first, "a");

    // The list under the first "b" was replaced above, so its kinds of value are read again here
    // on their own.
    const auto list = Json::read("[1, -2.5e3, 18446744073709551615, true, null]");
    EXPECT_EQ(*list, Value::list({1, -2500, 18446744073709551615.0, true, nullptr}));
    EXPECT_EQ(*Json::read("\"text\""), Value("text"));
}

TEST(Json, WritesAsAScriptWould) {
    // An undefined value is written as null inside a list but left out of an object. A named
    // member set on a list is not written at all.
    Value named = Value::list({1, Value(), NOT_A_NUMBER});
    named.set("dropped", 1);
    const struct {
        Value value;
        const char* text;
    } cases[] = {
        {Value::object({{"a", 70}, {"skipped", Value()}, {"b", 0.1}, {"c", false}}),
         R"({"a":70,"b":0.1,"c":false})"},
        {named, "[1,null,null]"},
        {"q\"\\/\b\f\n\r\t\x01ü", R"("q\"\\/\b\f\n\r\t\u0001ü")"},
        {Value::date(0), R"("1970-01-01T00:00:00.000Z")"},
        {Value::date(-1), R"("1969-12-31T23:59:59.999Z")"},
        {Value::date(951782400123), R"("2000-02-29T00:00:00.123Z")"},
        {Value::date(1e300), "null"},
        {Value::byteArray({1, 255}), "[1,255]"},
        {-INFINITY, "null"},
        {Value(), "null"},
    };
    // Dates are counted in milliseconds from the start of 1970, so -1 is the last millisecond of
    // 1969. A date too far off to be shown is written as null, as are infinity and NaN.
    for (const auto& [value, text] : cases) {
        const auto written = Json::write(value);
        ASSERT_TRUE(written.ok()) << text;
        EXPECT_EQ(*written, text);
    }
}

TEST(Json, RoundTripsGameData) {
    const Value data = Value::object(
        {{"LEVELS", Value::list({Value::object({{"number", 1}, {"layout", "1 1 2,S 0 0"}})})},
         {"CONFIG", Value::object({{"STARS_PRIZE", Value::list({0, 10, 20})}, {"ON", true}})},
         {"LOCALES", Value::object({{"en", Value::object({{"key", "%1 lives"}})}})}});
    EXPECT_EQ(*Json::read(*Json::write(data)), data);
}

TEST(Json, WritesSharedPartsButRefusesCycles) {
    const Value shared = Value::list({1});
    // Meeting the same list twice side by side is no cycle; it is written out in full each time.
    EXPECT_EQ(*Json::write(Value::list({shared, shared})), "[[1],[1]]");

    Value root = Value::object();
    // The list holds root itself, not a copy of its contents, which closes the cycle.
    root.set("inner", Value::list({root}));
    EXPECT_THAT(Json::write(root).error(), HasSubstr("cycle"));
    // Emptying the object breaks the cycle, so that it no longer keeps itself alive.
    dismantle(root);

    Value deep = Value::list();
    for (int level = 0; level < 300; ++level) {
        deep = Value::list({deep});
    }
    EXPECT_THAT(Json::write(deep).error(), HasSubstr("nested too deeply"));
}

TEST(Json, RefusesBadText) {
    for (const std::string& text :
         {std::string(), std::string("{\"a\": 1"), std::string("[1,]"), std::string("[1] 2"),
          std::string("{'a': 1}"), std::string("\"\xff\""), std::string(300, '[')}) {
        EXPECT_FALSE(Json::read(text).ok()) << text;
    }
    // Here the brackets all match, so depth is the one reason left to refuse the text.
    EXPECT_THAT(Json::read(std::string(300, '[') + std::string(300, ']')).error(),
                HasSubstr("nested too deeply"));
}

} // namespace
} // namespace engine
