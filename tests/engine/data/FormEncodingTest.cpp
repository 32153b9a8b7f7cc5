/*
 * Checks the form encoding of single components and whole objects, and the decoding of both tidy
 * and broken input.
 */
#include <gmock/gmock.h>

#include "engine/data/FormEncoding.h"

namespace engine {
namespace {

TEST(FormEncoding, EncodesAsBrowsersDo) {
    // A space becomes a plus sign, and ü becomes two escapes, one for each of its UTF-8 bytes.
    EXPECT_EQ(FormEncoding::encodeComponent("aZ09*-._ ~!'()&=+/?%ü"),
              "aZ09*-._+%7E%21%27%28%29%26%3D%2B%2F%3F%25%C3%BC");
    EXPECT_EQ(FormEncoding::encode(Value::object(
                  {{"data", R"({"a":[1]})"}, {"uid", 12}, {"on", true}, {"token", "null"}})),
              "data=%7B%22a%22%3A%5B1%5D%7D&uid=12&on=true&token=null");
    EXPECT_EQ(FormEncoding::encode(Value::object()), "");
}

TEST(FormEncoding, DecodesWhatItEncodesAndToleratesBrokenEscapes) {
    const Value variables = Value::object({{"log", "a b&c=d%ü"}, {"empty", ""}});
    EXPECT_EQ(FormEncoding::decode(FormEncoding::encode(variables)), variables);
    // Broken escapes stay as written, the empty pair between the two ampersands is dropped, and a
    // name without an equals sign gets empty text. The last pair splits at its first equals sign,
    // so the later one belongs to the value.
    EXPECT_EQ(FormEncoding::decode("a=%zz%4&&flag&b=%41%2b+=1"),
              Value::object({{"a", "%zz%4"}, {"flag", ""}, {"b", "A+ =1"}}));
}

} // namespace
} // namespace engine
