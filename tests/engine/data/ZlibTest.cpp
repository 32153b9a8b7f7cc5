/*
 * Checks zlib streams in both directions. Fixed streams test inflate on its own, and round trips
 * then test deflate together with it. Damaged and shortened streams must come back as failures,
 * not as partial data.
 */
#include <gmock/gmock.h>

#include "engine/data/TestBytes.h"
#include "engine/data/Zlib.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing_data::hex;

Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Zlib, InflatesStreamsOfEachBlockKind) {
    const struct {
        const char* name;
        const char* stream;
        const char* inflated;
    } cases[] = {
        {"stored", "78 01 01 05 00 FA FF 68 65 6C 6C 6F 06 2C 02 15", "hello"},
        {"fixed codes", "78 da cb 48 cd c9 c9 57 c8 40 27 01 68 03 08 b1",
         "hello hello hello hello"},
    };
    for (const auto& [name, stream, inflated] : cases) {
        const auto read = Zlib::inflate(hex(stream));
        ASSERT_TRUE(read.ok()) << name << ": " << read.error();
        EXPECT_EQ(*read, bytesOf(inflated)) << name;
    }
}

TEST(Zlib, RoundTripsAndShrinksRepetitiveData) {
    Bytes large;
    for (int index = 0; index < 300000; ++index) {
        // The remainder and the quotient are taken before the exclusive or. Index 1000 gives 247 ^
        // 1, which is 246. The pattern thus repeats every 251 bytes but changes with each
        // thousand, and the cast keeps the low eight bits.
        large.push_back(static_cast<std::uint8_t>(index % 251 ^ index / 1000));
    }
    for (const Bytes& bytes : {Bytes(), bytesOf("a"), large}) {
        const Bytes stream = Zlib::deflate(bytes);
        const auto back = Zlib::inflate(stream);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(*back, bytes);
    }
    // The 300000 bytes have to fit in fewer than 75000, which requires the repeats to be found.
    EXPECT_LT(Zlib::deflate(large).size(), large.size() / 4);
}

TEST(Zlib, RefusesDamagedStreams) {
    const Bytes stream = Zlib::deflate(bytesOf("the game data, the game data, the game data"));
    Bytes wrongCheck = stream;
    // A zlib stream ends with a checksum of the inflated data, so changing its last byte leaves
    // the data itself intact.
    wrongCheck.back() ^= 1;
    Bytes wrongHeader = stream;
    wrongHeader[0] = 0x79;
    Bytes trailing = stream;
    // Bytes after the end of the stream are refused, not ignored.
    trailing.push_back(0);
    for (const Bytes& bad : {wrongCheck, wrongHeader, trailing, hex("78 01")}) {
        EXPECT_FALSE(Zlib::inflate(bad).ok());
    }
    EXPECT_THAT(Zlib::inflate(wrongCheck).error(), HasSubstr("check"));
    // Tries each shorter beginning of the stream, from no bytes at all to all but the last.
    for (std::size_t length = 0; length < stream.size(); ++length) {
        EXPECT_FALSE(Zlib::inflate(std::span(stream).first(length)).ok()) << length;
    }
}

} // namespace
} // namespace engine
