/*
 * Checks that bytes and Base64 text turn into each other exactly, with two, one or no padding
 * signs, and that malformed text is refused.
 */
#include <gmock/gmock.h>

#include "core/managers/StoreText.h"

namespace core {
namespace {

TEST(StoreText, WritesAndReadsBase64) {
    const std::pair<std::string, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [bytes, text] : cases) {
        const engine::Bytes content = engine::bytesOf(bytes);
        EXPECT_EQ(StoreText::encode(content), text);
        EXPECT_EQ(StoreText::decode(text), content) << text;
    }
}

TEST(StoreText, RefusesWhatIsNoBase64) {
    for (const char* text : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zm9", "Zg==Zg=="}) {
        EXPECT_FALSE(StoreText::decode(text)) << text;
    }
}

} // namespace
} // namespace core
