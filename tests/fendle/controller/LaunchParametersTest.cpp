/*
 * Checks how the parameters of the launching page, given as a Value object of texts, become the
 * typed fields of LaunchParameters. A single static read does the whole conversion, so each test
 * builds a page, reads it and looks at the fields. Missing or unreadable entries do not make the
 * reading fail; they give 0, false, null or an empty optional, and hasAddresses tells afterwards
 * whether the required addresses were there.
 */
#include <gtest/gtest.h>

#include "fendle/controller/LaunchParameters.h"

namespace fendle {
namespace {

using engine::Value;

TEST(LaunchParameters, ReadsTextsFlagsAndRevisionsAsThePageGivesThem) {
    // The page mixes good entries with bad ones, a revision "x" and a flag in capitals, and leaves
    // out others such as soundsRev, so one reading shows both the values and the defaults.
    const LaunchParameters read = LaunchParameters::read(Value::object({
        {"apiPath", "http://host/api"},
        {"gameServer", "http://host/gateway"},
        {"assetPath", "http://host/"},
        {"dataRev", "12"},
        {"graphicsRev", "x"},
        {"fbid", "42"},
        {"locale", "de"},
        {"firstRun", "TRUE"},
        {"selectAllFriends", "true"},
        {"xPromoAPI", "http://host/lives"},
    }));
    EXPECT_EQ(read.apiPath, "http://host/api");
    EXPECT_EQ(read.fbid, "42");
    EXPECT_EQ(read.livesCrossPromotionEndpoint, "http://host/lives");
    // An entry the page did not give is an empty optional, which differs from an entry given as
    // empty text.
    EXPECT_FALSE(read.accessToken);
    EXPECT_EQ(read.dataRev, 12);
    // A revision that is no number, or none, reads as 0.
    EXPECT_EQ(read.graphicsRev, 0);
    EXPECT_EQ(read.soundsRev, 0);
    // Flags are compared as text, exactly.
    EXPECT_FALSE(read.firstRun);
    // "true" counts and "TRUE" above does not, so a page that writes its flags in another case
    // gets false.
    EXPECT_TRUE(read.selectAllFriends);
    EXPECT_TRUE(read.mobileStoreUrls.isNull());
    EXPECT_FALSE(read.movesSplit);
    EXPECT_TRUE(read.hasAddresses());
}

TEST(LaunchParameters, AllowTheDealOnlyWhenThePageDeniesFirstRunAndBuyerOutright) {
    struct Case {
        Value firstRun;
        Value isBuyer;
        Value introPackageOn;
        bool allowed;
    };
    // Only the first row allows the deal: both flags are there as "false" and the package is on. A
    // missing flag is not taken for a denial, so a page that does not say whether the player is a
    // buyer gets no deal.
    const Case cases[] = {
        {"false", "false", "true", true},   {Value(), "false", "true", false},
        {"false", Value(), "true", false},  {"true", "false", "true", false},
        {"false", "false", "false", false},
    };
    for (const Case& each : cases) {
        Value page = Value::object();
        // An undefined Value in a row stands for an entry the page leaves out, so the key is not
        // set at all.
        if (!each.firstRun.isUndefined()) {
            page.set("firstRun", each.firstRun);
        }
        if (!each.isBuyer.isUndefined()) {
            page.set("isBuyer", each.isBuyer);
        }
        page.set("introPackageOn", each.introPackageOn);
        EXPECT_EQ(LaunchParameters::read(page).dealAllowed, each.allowed)
            << each.firstRun.asText() << " " << each.isBuyer.asText();
    }
}

TEST(LaunchParameters, SplitTheMovesModifierIntoPercentAndMaximum) {
    struct Case {
        const char* text;
        double percent;
        int max;
    };
    // The text is split at the dash: "20-3" gives 20 percent and at most 3. Without a dash the
    // maximum is 0. In "-4" the dash is the separator and not a sign, so the percent is 0 and the
    // maximum 4. A part that is no number, like the "x" in "7.5-x", reads as 0.
    const Case cases[] = {{"20-3", 20, 3}, {"20", 20, 0}, {"-4", 0, 4}, {"7.5-x", 7.5, 0}};
    for (const Case& each : cases) {
        const LaunchParameters read =
            LaunchParameters::read(Value::object({{"splitModifier", each.text}}));
        ASSERT_TRUE(read.movesSplit) << each.text;
        EXPECT_EQ(read.movesSplit->percent, each.percent) << each.text;
        EXPECT_EQ(read.movesSplit->max, each.max) << each.text;
    }
}

TEST(LaunchParameters, GiveAStoreObjectWhenEitherAddressIsThere) {
    const LaunchParameters read =
        LaunchParameters::read(Value::object({{"appleStoreUrl", "https://apple/app"}}));
    // The address that is missing becomes an empty text, so both keys are there whenever the
    // object is. With neither address the field stays null, as the first test shows.
    EXPECT_EQ(read.mobileStoreUrls, Value::object({{"iOS", "https://apple/app"}, {"Android", ""}}));
}

TEST(LaunchParameters, MissAddressesWhenAnyOfTheThreeIsMissingOrEmpty) {
    const Value full = Value::object({{"apiPath", "a"}, {"gameServer", "g"}, {"assetPath", "s"}});
    for (const char* name : {"apiPath", "gameServer", "assetPath"}) {
        // A copy for each name, so that an entry erased in one pass is back in the next and only
        // one address is missing at a time.
        Value page = full.clone();
        page.erase(name);
        EXPECT_FALSE(LaunchParameters::read(page).hasAddresses()) << name;
        page.set(name, "");
        EXPECT_FALSE(LaunchParameters::read(page).hasAddresses()) << name;
    }
    EXPECT_FALSE(LaunchParameters::read(Value::object()).hasAddresses());
}

} // namespace
} // namespace fendle
