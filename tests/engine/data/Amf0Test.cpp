/*
 * Writes Value trees as AMF0 bytes and reads them back, alone or wrapped in a RemotingPacket with
 * headers and messages. Some tests compare whole trips, others fix the exact bytes, and the last
 * ones feed damaged input, which has to end in an error result. AMF0 can switch to AMF3 midway, so
 * the AMF3 code is exercised too.
 */
#include <gmock/gmock.h>

#include "engine/data/Amf0.h"
#include "engine/data/TestBytes.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing_data::hex;
using testing_data::repeated;
using testing_data::operator+;

// The 70000 characters exceed the 65535 that a 16-bit length can give, which forces the long
// string form.
Value everyKind() {
    Value typed = Value::object({{"x", 1}});
    typed.setClassName("ErrorMessage");
    return Value::object(
        {{"values", Value::list({Value(), nullptr, true, false, 2.5, -1e300, "", "ü",
                                 std::string(70000, 'x'), Value::date(1.5e12)})},
         {"typed", typed},
         {"bytes", Value::byteArray({1, 2})},
         {"empty", Value::object()}});
}

TEST(Amf0, CarriesEveryKindOfValueWithOrWithoutTheSwitch) {
    const Value value = everyKind();
    // The reader is not told which form it gets; a marker in the bytes announces AMF3.
    for (const bool switchToAmf3 : {false, true}) {
        const auto bytes = Amf0::write(value, switchToAmf3);
        ASSERT_TRUE(bytes.ok()) << bytes.error();
        const auto read = Amf0::read(*bytes);
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(*read, value) << switchToAmf3;
    }
}

TEST(Amf0, ReadsAndWritesTheFormatByteForByte) {
    Value typed = Value::object({{"a", 1}});
    typed.setClassName("T");
    const Value shared = Value::object();
    // Lengths of names and short strings take two bytes, array counts four, and 00 00 09 ends an
    // object. References number the complex values in the order they begin: the list is 0 and the
    // shared object 1, hence 07 00 01.
    const struct {
        const char* name;
        Value value;
        const char* bytes;
    } cases[] = {
        {"number", 1, "00 3F F0 00 00 00 00 00 00"},
        {"Boolean", true, "01 01"},
        {"string", "ab", "02 00 02 61 62"},
        {"object", Value::object({{"a", nullptr}}), "03 00 01 61 05 00 00 09"},
        {"strict array", Value::list({Value(), false}), "0A 00 00 00 02 06 01 00"},
        {"date", Value::date(0), "0B 00 00 00 00 00 00 00 00 00 00"},
        {"typed object", typed, "10 00 01 54 00 01 61 00 3F F0 00 00 00 00 00 00 00 00 09"},
        {"reference", Value::list({shared, shared}), "0A 00 00 00 02 03 00 00 09 07 00 01"},
    };
    for (const auto& [name, value, bytes] : cases) {
        EXPECT_EQ(*Amf0::write(value), hex(bytes)) << name;
        const auto read = Amf0::read(hex(bytes));
        EXPECT_EQ(*read, value) << name;
    }
    // An array with named members is read as an object. In the same way a list that gained a name
    // comes back as an object, with its element under the name 0.
    const auto ecma = Amf0::read(hex("08 00 00 00 01 00 01 61 02 00 01 62 00 00 09"));
    EXPECT_EQ(*ecma, Value::object({{"a", "b"}}));
    Value named = Value::list({"a"});
    named.set("b", 2);
    EXPECT_EQ(*Amf0::read(*Amf0::write(named)), Value::object({{"0", "a"}, {"b", 2}}));
    // 65536 characters are the first length beyond 16 bits, so the marker is 0C and the length
    // takes four bytes.
    const auto longString = Amf0::write(std::string(0x10000, 'x'));
    EXPECT_EQ(std::vector(longString->begin(), longString->begin() + 5), hex("0C 00 01 00 00"));
}

TEST(Amf0, KeepsSharedPartsSharedAndCyclesWhole) {
    const Value shared = Value::object({{"q", 1}});
    Value root = Value::object({{"first", shared}, {"second", shared}});
    // Makes the object contain itself, so writing, reading and comparing must each stop at parts
    // already met.
    root.set("self", root);
    const auto read = Amf0::read(*Amf0::write(root));
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ((*read)["first"].identity(), (*read)["second"].identity());
    EXPECT_EQ((*read)["self"].identity(), read->identity());
    EXPECT_EQ(*read, root);
    // A cycle keeps itself alive through its own references, so both trees are taken apart once
    // the comparisons are done.
    dismantle(root);
    dismantle(*read);
}

TEST(Amf0, WritesACallAsTheGatewayExpects) {
    RemotingPacket call;
    call.headers.push_back({"userData", false, Value::object({{"isGuest", false}})});
    call.messages.push_back({"CallsService.processCalls", "/1", Value::list({nullptr})});
    const auto bytes = Amf0::writePacket(call);
    ASSERT_TRUE(bytes.ok());
    const std::string header = "userData";
    const std::string target = "CallsService.processCalls";
    // The header value takes 0E = 14 bytes, starting with the switch 11. The message target has
    // hex 19 = 25 characters, and the body of 7 bytes stays an AMF0 list with the switch inside
    // it: 0A 00 00 00 01 for one element, then 11 01 for null.
    const auto packet = hex("00 03 00 01 00 08") + Bytes(header.begin(), header.end()) +
                        hex("00 00 00 00 0E 11 0A 0B 01 0F 69 73 47 75 65 73 74 02 01") +
                        hex("00 01 00 19") + Bytes(target.begin(), target.end()) +
                        hex("00 02 2F 31 00 00 00 07 0A 00 00 00 01 11 01");
    EXPECT_EQ(*bytes, packet);

    const auto read = Amf0::readPacket(packet);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->version, 3);
    ASSERT_EQ(read->headers.size(), 1u);
    EXPECT_EQ(read->headers[0].name, "userData");
    EXPECT_EQ(read->headers[0].value, call.headers[0].value);
    ASSERT_EQ(read->messages.size(), 1u);
    EXPECT_EQ(read->messages[0].targetUri, target);
    EXPECT_EQ(read->messages[0].responseUri, "/1");
    EXPECT_EQ(read->messages[0].body, call.messages[0].body);
}

TEST(Amf0, ReadsAnAnswerInEitherEncoding) {
    RemotingPacket answer{.version = 0};
    answer.headers.push_back({"AppendToGatewayUrl", true, "?id=1"});
    answer.messages.push_back({"/1/onResult", "null", everyKind()});
    answer.messages.push_back({"/2/onStatus", "", Value::object({{"status", "error"}})});
    for (const std::uint16_t version : {0, 3}) {
        answer.version = version;
        const auto read = Amf0::readPacket(*Amf0::writePacket(answer));
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_TRUE(read->headers[0].mustUnderstand);
        EXPECT_EQ(read->headers[0].value, answer.headers[0].value);
        ASSERT_EQ(read->messages.size(), 2u);
        EXPECT_EQ(read->messages[0].body, everyKind()) << version;
        EXPECT_EQ(read->messages[1].targetUri, "/2/onStatus");
        EXPECT_EQ(read->messages[1].body["status"].asText(), "error");
    }
}

TEST(Amf0, RefusesBadInput) {
    // Lengths are mere claims: 0C FF FF FF FF promises 4 GB but one byte follows, so the read has
    // to fail on the bytes at hand. Depth is counted across the switch: 200 AMF0 levels and 100
    // AMF3 levels make 300, while a count begun anew would see just 100.
    const struct {
        const char* name;
        Bytes bytes;
        const char* error;
    } cases[] = {
        {"nothing", {}, "ends too soon"},
        {"huge string", hex("0C FF FF FF FF 61"), "ends too soon"},
        {"huge strict array", hex("0A FF FF FF FF 05"), "ends too soon"},
        {"no end marker", hex("03 00 00 05"), "end marker"},
        {"reference nowhere", hex("07 00 00"), "points nowhere"},
        {"unknown marker", hex("04"), "unknown AMF0 marker 4"},
        {"bad AMF3 inside", hex("11 12"), "unknown AMF3 marker"},
        {"deep", repeated("0A 00 00 00 01", 300) + hex("05"), "nested too deeply"},
        {"deep through the switch",
         repeated("0A 00 00 00 01", 200) + hex("11") + repeated("09 03 01", 100) + hex("01"),
         "nested too deeply"},
        {"trailing bytes", hex("05 05"), "bytes follow"},
    };
    for (const auto& [name, bytes, error] : cases) {
        EXPECT_THAT(Amf0::read(bytes).error(), HasSubstr(error)) << name;
    }
    EXPECT_THAT(Amf0::readPacket(hex("00 03 FF FF")).error(), HasSubstr("ends too soon"));
}

TEST(Amf0, RefusesEveryCutOfAPacket) {
    RemotingPacket packet;
    packet.headers.push_back({"userData", false, Value::object({{"userId", "1"}})});
    packet.messages.push_back({"UserService.saveUserData", "/3", Value::list({4, 1000, 3})});
    const Bytes bytes = *Amf0::writePacket(packet);
    // Stops one short of the whole packet, since the full length is valid. Cuts fall in the
    // counts, the header and the message.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(Amf0::readPacket(std::span(bytes).first(length)).ok()) << length;
    }
}

} // namespace
} // namespace engine
