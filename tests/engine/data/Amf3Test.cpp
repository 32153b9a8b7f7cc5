/*
 * Writes Values as AMF3 bytes and reads them back, with whole trips, exact byte sequences and
 * damaged input. The format replaces repeated texts, objects and object layouts by references to
 * earlier ones, and many cases here turn on how those are numbered, shared and limited.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/data/Amf3.h"
#include "engine/data/TestBytes.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing_data::hex;
using testing_data::repeated;
using testing_data::operator+;

// A failed read is reported here and yields a default Value, so the caller's comparison still has
// something to work on.
Value roundTrip(const Value& value) {
    const auto bytes = Amf3::write(value);
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    const auto read = Amf3::read(*bytes);
    EXPECT_TRUE(read.ok()) << read.error();
    return read.ok() ? *read : Value();
}

TEST(Amf3, CarriesEveryKindOfValue) {
    Value typed = Value::object({{"x", 1}});
    typed.setClassName("LevelVO");
    Value list = Value::list({1, "two", Value::date(1.5e12), Value::byteArray({0, 255})});
    list.set("named", true);
    // 268435455 is 2^28 - 1, the largest integer that fits 29 signed bits; one more has to travel
    // as a double, as fractions and infinity do.
    const Value values[] = {
        Value(),
        nullptr,
        false,
        true,
        0,
        -1,
        268435455,
        -268435456,
        268435456,
        2.5,
        -1e300,
        INFINITY,
        "",
        "Grüße, 🍰",
        Value::date(-86400000),
        Value::byteArray({}),
        Value::list(),
        Value::object(),
        list,
        typed,
        Value::object({{"deep", Value::list({Value::object({{"", 1}, {"k", nullptr}})})}}),
    };
    for (const Value& value : values) {
        const Value back = roundTrip(value);
        // An empty name ends the member list in AMF3, so a member with that name is left out and
        // the deep value comes back without it.
        EXPECT_EQ(back,
                  value.isObject() && value.has("deep")
                      ? Value::object({{"deep", Value::list({Value::object({{"k", nullptr}})})}})
                      : value)
            << value.asText();
    }
    // Equality cannot check these two: NaN differs from itself, and -0.0 equals 0.
    EXPECT_TRUE(std::isnan(roundTrip(NAN).asNumber()));
    EXPECT_TRUE(std::signbit(roundTrip(-0.0).asNumber()));
}

TEST(Amf3, ReadsAndWritesTheFormatByteForByte) {
    // Integers use 7 bits a byte, the top bit meaning that more follows, and 8 bits in a fourth
    // byte: 128 is 1 * 128 + 0, so 81 00. Lengths are doubled plus 1, while an even number is a
    // reference: ab has length 2, so 05, and its repeat is 00. The empty string is written as 01
    // and takes no index.
    const struct {
        const char* name;
        Value value;
        const char* bytes;
    } cases[] = {
        {"largest integer", 0x0FFFFFFF, "04 BF FF FF FF"},
        {"smallest integer", -0x10000000, "04 C0 80 80 00"},
        {"minus one", -1, "04 FF FF FF FF"},
        {"two bytes", 128, "04 81 00"},
        {"three bytes", 16384, "04 81 80 00"},
        {"four bytes", 2097152, "04 80 C0 80 00"},
        {"beyond 29 bits", 0x3FFFFFFF, "05 41 CF FF FF FF 80 00 00"},
        {"negative zero", -0.0, "05 80 00 00 00 00 00 00 00"},
        {"fraction", 2.5, "05 40 04 00 00 00 00 00 00"},
        {"string reference", Value::list({"ab", "ab", ""}), "09 07 01 06 05 61 62 06 00 06 01"},
        {"traits reference", Value::list({Value::object({{"a", 1}}), Value::object({{"a", 2}})}),
         "09 05 01 0A 0B 01 03 61 04 01 01 0A 01 00 04 02 01"},
        {"date", Value::date(0), "08 01 00 00 00 00 00 00 00 00"},
        {"byte array", Value::byteArray({1, 2, 3}), "0C 07 01 02 03"},
    };
    for (const auto& [name, value, bytes] : cases) {
        const auto written = Amf3::write(value);
        EXPECT_EQ(*written, hex(bytes)) << name;
        const auto read = Amf3::read(hex(bytes));
        EXPECT_EQ(*read, value) << name;
    }
}

TEST(Amf3, ReadsSparseArraysAsListsWithNamedMembers) {
    // The first 03 announces one dense element. The name 5 with value 2 comes next, 01 ends the
    // names, and the element 1 follows. The member stays a name, so the size remains 1.
    const auto bytes = hex("09 03 03 35 04 02 01 04 01");
    const auto read = Amf3::read(bytes);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].asInt(), 1);
    EXPECT_EQ((*read)["5"].asInt(), 2);
    EXPECT_EQ(*Amf3::write(*read), bytes);
}

TEST(Amf3, ReadsWhatOnlyOtherWritersUse) {
    Value typed = Value::object({{"x", 5}, {"y", "z"}});
    typed.setClassName("Foo");
    // These forms are read but not written back. 1B is 16 + 11: one sealed member, x, plus flags
    // that allow further members after it. In the lists, index 0 belongs to the list itself, so
    // the repeated date is 1, written 02.
    const struct {
        const char* name;
        const char* bytes;
        Value value;
    } cases[] = {
        {"sealed and dynamic members", "0A 1B 07 46 6F 6F 03 78 04 05 03 79 06 03 7A 01", typed},
        {"date reference", "09 05 01 08 01 00 00 00 00 00 00 00 00 08 02",
         Value::list({Value::date(0), Value::date(0)})},
        {"xml as text", "09 05 01 0B 09 3C 61 2F 3E 07 02", Value::list({"<a/>", "<a/>"})},
        {"int vector", "0D 05 00 FF FF FF FF 00 00 00 02", Value::list({-1, 2})},
        {"uint vector", "0E 03 01 FF FF FF FF", Value::list({4294967295.0})},
        {"double vector", "0F 03 00 40 04 00 00 00 00 00 00", Value::list({2.5})},
        {"object vector", "10 05 00 01 06 03 61 01", Value::list({"a", nullptr})},
    };
    for (const auto& [name, bytes, value] : cases) {
        const auto read = Amf3::read(hex(bytes));
        ASSERT_TRUE(read.ok()) << name << ": " << read.error();
        EXPECT_EQ(*read, value) << name;
    }
}

TEST(Amf3, KeepsSharedPartsSharedAndCyclesWhole) {
    const Value shared = Value::object({{"q", 1}});
    const Value bytes = Value::byteArray({7});
    Value root =
        Value::object({{"first", shared}, {"second", shared}, {"b1", bytes}, {"b2", bytes}});
    root.set("self", root);

    const auto written = Amf3::write(root);
    const Value back = roundTrip(root);
    // Equal contents would not prove sharing, so identities are compared.
    EXPECT_EQ(back["first"].identity(), back["second"].identity());
    EXPECT_EQ(back["b1"].identity(), back["b2"].identity());
    EXPECT_EQ(back["self"].identity(), back.identity());
    EXPECT_EQ(back, root);
    // The shared object is written once: its member name appears once in the bytes.
    EXPECT_EQ(std::count(written->begin(), written->end(), 'q'), 1);
    // The cycles would otherwise keep both values alive.
    dismantle(root);
    dismantle(back);
}

// The object has index 0 and the list index 1, so 09 02 puts the list into itself. Setting a again
// drops the list from the object, and nothing in the result leads to it, so the caller could not
// break that cycle.
TEST(Amf3, FreesACycleThatAMemberSetTwiceLeavesBehind) {
    // {a: [itself], a: 1}: the leak checker fails this test if the list is never freed.
    const auto read = Amf3::read(hex("0A 0B 01 03 61 09 03 01 09 02 00 04 01 01"));
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(*read, Value::object({{"a", 1}}));
}

TEST(Amf3, RefusesBadInput) {
    // The length 8F FF FF FF stands for 67108863, which halves to 33554431 bytes, yet 64 follow.
    std::vector<std::uint8_t> longString = hex("06 8F FF FF FF") + repeated("61", 64);
    // In the traits case 0A 05 asks for layout 1 while just 0 is known. The cyclic list that is
    // cut short refers to itself before the bytes end, so a failing read has a cycle to release as
    // well.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"nothing", {}, "ends too soon"},
        {"cut double", hex("05 40 04"), "ends too soon"},
        {"cut integer", hex("04 FF FF"), "ends too soon"},
        {"huge string", longString, "ends too soon"},
        {"huge array", hex("09 FF FF FF FF 01 01"), "ends too soon"},
        {"huge sealed count", hex("0A FF FF FF F3 01"), "ends too soon"},
        {"huge vector", hex("0F FF FF FF FF 00"), "ends too soon"},
        {"string reference", hex("06 02"), "points nowhere"},
        {"object reference", hex("0A 02"), "points nowhere"},
        {"traits reference", hex("09 05 01 0A 0B 01 01 0A 05 01"), "points nowhere"},
        {"externalizable", hex("0A 07 07 46 6F 6F 00"), "externalizable class 'Foo'"},
        {"dictionary", hex("11 01 00"), "unknown AMF3 marker 17"},
        {"unknown marker", hex("12"), "unknown AMF3 marker"},
        {"trailing bytes", hex("01 01"), "bytes follow"},
        {"deep arrays", repeated("09 03 01", 300) + hex("01"), "nested too deeply"},
        {"deep objects", hex("0A 0B 01") + repeated("03 61 0A 01", 300), "nested too deeply"},
        {"cyclic and cut", hex("09 05 01 09 00"), "ends too soon"},
    };
    for (const auto& [name, bytes, error] : cases) {
        const auto read = Amf3::read(bytes);
        EXPECT_FALSE(read.ok()) << name;
        EXPECT_THAT(read.error(), HasSubstr(error)) << name;
    }
}

TEST(Amf3, RefusesEveryCutOfAValidValue) {
    Value root = Value::object({{"list", Value::list({1, 2.5, "text", Value::date(3)})},
                                {"bytes", Value::byteArray({1, 2})}});
    // Adds a reference to the list, so that a cut can also fall inside one.
    root.set("again", root["list"]);
    const Bytes bytes = *Amf3::write(root);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(Amf3::read(std::span(bytes).first(length)).ok()) << length;
    }
}

TEST(Amf3, LimitsTheCopiesThatReferencesMake) {
    // Each reference is two bytes, and would copy four thousand.
    const Value text(std::string(4000, 'a'));
    Value list = Value::list();
    // The first text takes about 4000 bytes and a repeat two, some 44000 in total, but reading
    // would copy 20000 * 4000 = 80 million characters.
    for (int index = 0; index < 20000; ++index) {
        list.push(text);
    }
    const auto bytes = Amf3::write(list);
    ASSERT_LT(bytes->size(), 50000u);
    EXPECT_THAT(Amf3::read(*bytes).error(), HasSubstr("refers to its texts too often"));

    list.clear();
    // 200 texts make 800000 characters, which stays within the limit.
    for (int index = 0; index < 200; ++index) {
        list.push(text);
    }
    EXPECT_TRUE(Amf3::read(*Amf3::write(list)).ok());
}

} // namespace
} // namespace engine
