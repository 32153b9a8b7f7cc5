/*
 * Checks how game data is decoded and when a stored copy of it may be used. GameDataFile turns
 * bytes or text into a Value and refuses one that lacks a section, while GameDataCache keeps such
 * a Value in a StorageManager beside a mark of the form "revision|version". The fixture's cache
 * works on the fixture's own store, so a test can plant a mark or a copy through the setters and
 * then ask the cache about it. The version in the mark decides whether a copy is usable, and the
 * revision decides whether a newer one is fetched.
 */
#include <gtest/gtest.h>

#include "core/managers/StorageManager.h"
#include "engine/data/Amf3.h"
#include "engine/data/Zlib.h"
#include "fendle/controller/GameDataCache.h"
#include "fendle/controller/GameDataFile.h"

namespace fendle {
namespace {

using engine::Value;

constexpr const char* VERSION = "v1.0";

// The smallest data that decodes: the four required sections, three of them empty. The text in
// LEVELS only tells one copy from another in comparisons.
Value gameData(const char* levels = "first") {
    return Value::object({{"LOCALES", Value::list()},
                          {"LAYOUT", Value::object()},
                          {"CONFIG", Value::object()},
                          {"LEVELS", Value::list({levels})}});
}

TEST(GameDataFile, DecodesBothFormsAndRefusesWhatLacksASection) {
    const engine::Bytes bytes = engine::Amf3::write(gameData()).value();
    const engine::Result<Value> binary = GameDataFile::decodeBinary(engine::Zlib::deflate(bytes));
    // The assertion must come before the dereference below, since a failed Result holds no value
    // to compare.
    ASSERT_TRUE(binary);
    EXPECT_EQ(*binary, gameData());
    // Not a zlib stream: the AMF3 bytes themselves.
    EXPECT_FALSE(GameDataFile::decodeBinary(bytes));
    EXPECT_FALSE(GameDataFile::decodeBinary({}));
    const char* json =
        R"({"LOCALES": [], "LAYOUT": {}, "CONFIG": {"LIVES": 5}, "LEVELS": [], "EXTRA": 1})";
    // An unknown section such as EXTRA does not spoil the data; only the four required ones count.
    EXPECT_TRUE(GameDataFile::decodeText(json));
    // The refused texts are, in order, no JSON at all, an object without sections, a list, an
    // object without LEVELS, and one whose CONFIG is there but null.
    for (const char* text : {"", "{}", "[]", R"({"LOCALES": [], "LAYOUT": {}, "CONFIG": {}})",
                             R"({"LOCALES": [], "LAYOUT": {}, "CONFIG": null, "LEVELS": []})"}) {
        EXPECT_FALSE(GameDataFile::decodeText(text)) << text;
    }
}

struct GameDataCacheTest : ::testing::Test {
    core::StorageManager store{""};
    GameDataCache cache{store, VERSION};
};

TEST_F(GameDataCacheTest, RecordsThePackagedRevisionOnlyIntoAnEmptyStore) {
    cache.recordPackaged(4);
    EXPECT_EQ(store.soDataRev(), "4|v1.0");
    // The second call finds the mark "4|v1.0" and leaves it, although 7 is the higher revision.
    cache.recordPackaged(7);
    EXPECT_EQ(store.soDataRev(), "4|v1.0");
    EXPECT_EQ(cache.stored().revision, 4);
    EXPECT_EQ(cache.stored().version, VERSION);
}

TEST_F(GameDataCacheTest, FetchesTheServerCopyWhenTheHeldOneIsOlderOrOfAnotherVersion) {
    struct Case {
        const char* stored;
        int serverRevision;
        bool fetch;
    };
    // A copy of the same version is fetched anew only when its revision is lower: 4 against 5
    // fetches, 6 against 5 does not. A missing or different version fetches even at equal
    // revisions. A revision that is no number does not force a fetch against 0, as "x|v1.0" shows.
    const Case cases[] = {
        {"4|v1.0", 4, false}, {"4|v1.0", 5, true}, {"6|v1.0", 5, false}, {"4|v0.9", 4, true},
        {"4", 4, true},       {"4|", 4, true},     {"", 0, true},        {"x|v1.0", 0, false},
    };
    for (const Case& each : cases) {
        store.setSoDataRev(each.stored);
        EXPECT_EQ(cache.needsServerCopy(each.serverRevision), each.fetch)
            << each.stored << " against " << each.serverRevision;
    }
}

TEST_F(GameDataCacheTest, HoldsACopyOnlyForTheVersionThatKeptIt) {
    EXPECT_TRUE(cache.heldCopy().isUndefined());
    cache.keep(gameData("kept"), 9);
    EXPECT_EQ(store.soDataRev(), "9|v1.0");
    EXPECT_EQ(cache.heldCopy(), gameData("kept"));
    // The revision is not compared here, the version is.
    store.setSoDataRev("3|v1.0");
    EXPECT_EQ(cache.heldCopy(), gameData("kept"));
    // A second cache on the same store stands for the game after an update: the copy is still
    // stored, but its mark names v1.0.
    GameDataCache updated{store, "v1.1"};
    EXPECT_TRUE(updated.heldCopy().isUndefined());
    store.setSoDataRev("9");
    EXPECT_TRUE(cache.heldCopy().isUndefined());
}

TEST_F(GameDataCacheTest, NeverServesAHeldCopyThatLacksASection) {
    // The mark is valid for this version, so only the check of the sections can refuse the copy.
    store.setSoDataRev("9|v1.0");
    store.setSoGameData(Value::object({{"LEVELS", Value::list()}}));
    EXPECT_TRUE(cache.heldCopy().isUndefined());
}

} // namespace
} // namespace fendle
