/*
 * Checks the mobile build's calls map: the guest and account posts with their digests and device
 * fields, the request dialogs of the social host, and the rating and mail addresses opened on the
 * device. The fixture makes a mobile context with one network interface, and signIn() connects the
 * player. The platform and the switches a test changes are set anew by the next CallsContext, but
 * DEBUG_HASH, LIFE_GIFT_OBJECT_ID and CONTACT_US_MAIL keep the value a test gave them.
 */
#include <gmock/gmock.h>

#include "engine/data/Md5.h"
#include "fendle/service/CallsContext.h"

namespace fendle {
namespace {

using engine::Value;
using testing::ElementsAre;

constexpr const char* MAC = "aa:bb:cc:dd:ee:ff";

// The context has to stay the first member, since calls and social are references into it.
struct MobileCalls : testing::Test {
    MobileCalls() {
        context.host.profileDevice().setNetworkInterfaces({{"wlan0", MAC}});
        social.setSupported(true);
    }

    // Two states have to agree: the social host's sign-in, and the token in the user model, which
    // goes into the digests.
    void signIn() {
        social.setSignedIn(true, "tok");
        context.connect("tok");
    }

    std::vector<std::string> ids(int count) {
        std::vector<std::string> made;
        for (int id = 1; id <= count; ++id) {
            made.push_back(std::to_string(id));
        }
        return made;
    }

    CallsContext context{true};
    MobileCallsMap& calls = *context.mobileCalls;
    hosts::ScriptedSocial& social = context.host.scriptedSocial();
    engine::Scope owner;
};

TEST_F(MobileCalls, AFirstStartAsksForAGuestSignedByTheSecretAlone) {
    // This id stands for a player without an account and is sent as an empty text.
    context.user().setFacebookId("unidentified");
    int answers = 0;
    calls.initMobiGuest({&owner, [&] { ++answers; }}, nullptr);
    const auto posts = context.posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "/initMobiGuest");
    const Value& fields = posts[0].fields;
    EXPECT_EQ(fields["userId"].asText(), "");
    // With no guest password known, the field is left out altogether rather than sent empty.
    EXPECT_FALSE(fields.has("servicesHash"));
    // Id and token are both empty here, so nothing but the secret is left to digest.
    EXPECT_EQ(fields["hash"].asText(), engine::Md5::hex(CallsContext::SECRET));
    EXPECT_EQ(fields["mac"].asText(), MAC);
    // The platform goes out under the server's own names: "Android" becomes "android", and
    // "Amazon" becomes "aws" in the next test.
    EXPECT_EQ(fields["platform"].asText(), "android");
    EXPECT_EQ(fields["ver"].asText(), "v1.0");
    EXPECT_EQ(fields["manufacturer"].asText(), "Quillo");
    EXPECT_EQ(fields["model"].asText(), "QT-10");
    EXPECT_EQ(answers, 1);
}

TEST_F(MobileCalls, SignsTheInitsAndTheMergeWithTheTokenOrNull) {
    // These follow the fixture's set-up on purpose, because the context's constructor sets both to
    // its own values.
    SetupMap::PLATFORM = "Amazon";
    SetupMap::SKIP_MAC_SENDING = true;
    // Both handlers may be null; the posts go out all the same.
    calls.initMobi(nullptr, nullptr);
    calls.initMobiGuest(nullptr, nullptr);
    signIn();
    calls.mergeGuestToFB("guest_7", nullptr, nullptr);

    const auto posts = context.posts();
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0].fields["token"].asText(), "null");
    // A missing token is sent and signed as the word "null", so the digest covers "1001null" and
    // the secret. An empty text in its place would give another digest.
    EXPECT_EQ(posts[0].fields["hash"].asText(),
              engine::Md5::hex(std::string("1001null") + CallsContext::SECRET));
    EXPECT_EQ(posts[0].fields["platform"].asText(), "aws");
    EXPECT_EQ(posts[1].fields["userId"].asText(), "1001");
    // Skipping the address empties the field but does not remove it.
    EXPECT_EQ(posts[1].fields["mac"].asText(), "");
    // The path ends in "Fb", although the method's name ends in "FB".
    EXPECT_EQ(posts[2].path, "/mergeGuestToFb");
    EXPECT_EQ(posts[2].fields["guestId"].asText(), "guest_7");
    EXPECT_EQ(posts[2].fields["hash"].asText(),
              engine::Md5::hex(std::string("1001tok") + CallsContext::SECRET));
    EXPECT_EQ(posts[2].fields["platform"].asText(), "aws");
    EXPECT_FALSE(posts[2].fields.has("ver"));
}

TEST_F(MobileCalls, AKnownGuestAndItsMergeProveTheGuestWithItsPassword) {
    context.user().setFacebookId("guest_7");
    context.user().setPassword("guest-password");
    calls.initMobiGuest(nullptr, nullptr);
    // The sign-in has made the social account active by the time of the merge.
    context.user().setFacebookId("1001");
    // Differs from the guest's password so that the check on the merge can tell which of the two
    // was sent.
    context.user().setPassword("account-password");
    signIn();
    calls.mergeGuestToFB("guest_7", nullptr, nullptr);

    const auto posts = context.posts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].fields["userId"].asText(), "guest_7");
    EXPECT_EQ(posts[0].fields["servicesHash"].asText(), "guest-password");
    // The user model holds the account's password by now, so this one has to have been kept from
    // before the switch of accounts.
    EXPECT_EQ(posts[1].fields["guestServicesHash"].asText(), "guest-password");
}

TEST_F(MobileCalls, TheDebugHashStandsInForTheInitsDigestsOnly) {
    SetupMap::USE_DEBUG_HASH = true;
    // Read only while USE_DEBUG_HASH is on, which every new context turns off again.
    SetupMap::DEBUG_HASH = "debugdebugdeb";
    calls.initMobi(nullptr, nullptr);
    calls.initMobiGuest(nullptr, nullptr);
    calls.mergeGuestToFB("guest_7", nullptr, nullptr);
    const auto posts = context.posts();
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0].fields["hash"].asText(), "debugdebugdeb");
    EXPECT_EQ(posts[1].fields["hash"].asText(), "debugdebugdeb");
    // The merge computes its digest even with the switch on.
    EXPECT_NE(posts[2].fields["hash"].asText(), "debugdebugdeb");
}

TEST_F(MobileCalls, RequestDialogsNeedASignInAndCarryTheGiftsObject) {
    MobileCallsMap::LIFE_GIFT_OBJECT_ID = "life-object";
    calls.inviteFriends(ids(3));
    calls.likeMe();
    // Without a sign-in these calls do nothing and are not queued: the dialogs counted below all
    // come from after signIn().
    EXPECT_TRUE(social.dialogs().empty());
    EXPECT_FALSE(CallsMap::hasLiked);

    signIn();
    // One id too many: the recipients below end at 50.
    calls.inviteFriends(ids(51));
    calls.inviteFriends();
    calls.sendGifts("life", {"7", "8"});
    calls.sendGifts("smash", {"7"});
    calls.likeMe();

    const auto& dialogs = social.dialogs();
    // Two invitations and two gifts. likeMe() opens the game's page instead of a dialog.
    ASSERT_EQ(dialogs.size(), 4u);
    EXPECT_EQ(dialogs[0].message, "fbDialog_invite_message");
    EXPECT_EQ(dialogs[0].recipients,
              "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,"
              "23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,41,"
              "42,43,44,45,46,47,48,49,50");
    // An invitation without a list leaves the recipients empty.
    EXPECT_EQ(dialogs[1].recipients, "");
    EXPECT_EQ(dialogs[2].title, "fbDialog_sendGift_title");
    // Compared as exact text, so the spaces after the colons and the comma count too.
    EXPECT_EQ(dialogs[2].data, R"({"data": {"gift": "life", "qty": 1}})");
    EXPECT_EQ(dialogs[2].recipients, "7,8");
    EXPECT_EQ(dialogs[2].actionType, "send");
    EXPECT_EQ(dialogs[2].objectId, "life-object");
    // Only the life gift has an object; the booster goes without one.
    EXPECT_EQ(dialogs[3].objectId, "");
    EXPECT_TRUE(CallsMap::hasLiked);
    EXPECT_THAT(social.pages(), ElementsAre(SetupMap::FACEBOOK_PAGE_ID));
}

TEST_F(MobileCalls, RatesThroughThePromptWhereThereIsOne) {
    // A device without a rating page has no prompt: nothing opens and nothing is reported.
    calls.rateGame();
    EXPECT_THAT(context.host.profileDevice().openedAddresses(), testing::IsEmpty());
    EXPECT_TRUE(context.posts().empty());

    ASSERT_TRUE(context.host.profileDevice().setRatingAddress("market://details?id=vovuz"));
    calls.rateGame();
    EXPECT_THAT(context.host.profileDevice().openedAddresses(),
                ElementsAre("market://details?id=vovuz"));
    const auto posts = context.posts();
    // Stops the test here if nothing was posted, since back() on an empty list is undefined. The
    // statistics post is the last one, after the stream's.
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts.back().path, "/stats");
    EXPECT_THAT(posts.back().fields["data"].asText(), testing::HasSubstr(R"("type":"rating")"));
}

TEST_F(MobileCalls, WritesTheContactMailAboutThePlayerAndTheDevice) {
    SetupMap::CONTACT_US_MAIL = "help@example.com";
    calls.contactUs("Nell Ray", "1001");
    // The subject is percent-encoded throughout, brackets and commas included. It ends with the
    // player's id in round brackets and the system and device in square ones, so %28 and %29
    // enclose 1001.
    EXPECT_THAT(context.host.profileDevice().openedAddresses(),
                ElementsAre("mailto:help@example.com?subject=Mobile%20App%20feedback%20from%20"
                            "Nell%20Ray%20%281001%29%20%5BAndroid%2014%2C%20Quillo%20QT-10%5D"));
}

} // namespace
} // namespace fendle
