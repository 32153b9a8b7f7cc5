// Friends are the other signed-in players, and gifts really travel between them.

#include <set>

#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "engine/data/Json.h"
#include "engine/data/Md5.h"

namespace server::testing {
namespace {

using engine::Value;

class Friends : public ::testing::Test {
protected:
    GameClient& client() { return fixture.client(); }

    // The hash is the MD5 of id, token and mobile secret joined in that order with nothing between
    // them. Tests add further fields such as "to" or "guestId" after signing, so the hash does not
    // cover them.
    Value signedForm(const Player& player) {
        return Value::object(
            {{"userId", player.id},
             {"token", player.token},
             {"hash", engine::Md5::hex(player.id + player.token + fixture.mobileSecret())}});
    }

    // Gives the gifts that wait for this player, seen from the receiver's side; a sender finds
    // none of their own here.
    Value appRequests(const Player& player) {
        return client().post("/getFBData", signedForm(player)).body["appQuery"]["appRequests"];
    }

    /// A first level lost: the player has played.
    void play(const Player& player) {
        client().batch(player,
                       Value::list({item("UserService", "saveUserData", Value::list({1, 0, 0}))}));
    }

    // The inner list is deliberate: the call takes a single argument, which is itself a list of
    // receivers.
    Value sendLives(const Player& from, const Player& to) {
        return client().batch(from, Value::list({item("FriendsService", "sendLives",
                                                      Value::list({Value::list({to.id})}))}));
    }

    ServerFixture fixture;
};

TEST_F(Friends, LivesAndBoostersReachTheFriendOnce) {
    const Player alice = client().signIn("Alice");
    const Player bob = client().signIn("Bob");
    // Bob has to play first, because a player who never played is not in Alice's list of friends.
    play(bob);
    EXPECT_EQ(sendLives(alice, bob)["applied"].asInt(), 1);
    EXPECT_EQ(sendLives(alice, bob)["skipped"].asInt(), 1); // the friend's cool-down runs
    Value form = signedForm(alice);
    form.set("to", bob.id);
    form.set("gift", "life");
    EXPECT_EQ(client().post("/sendGifts", form).status, 400) << "a life came with the call";
    form.set("gift", "smash");
    // The same form passes once the gift is a booster, so it was the kind of gift that was refused
    // above, not the signature or the receiver.
    EXPECT_EQ(client().post("/sendGifts", form).body["sent"].asInt(), 1);

    const Value requests = appRequests(bob);
    // The life from the first batch and the booster from the form, in the order they were sent.
    // The skipped second sendLives left no request.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["data"]["gift"].asText(), "life");
    EXPECT_EQ(requests[0]["from"]["id"].asText(), alice.id);
    EXPECT_EQ(requests[1]["to"]["name"].asText(), "Bob");
    EXPECT_EQ(appRequests(alice).size(), 0u);

    const Value friends = client().initGame(alice)["friends"];
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0]["userId"].asText(), bob.id);
    // The cool-down is kept for this friend, in seconds, and still stands at the full day.
    EXPECT_EQ(friends[0]["sendLifeCooldown"].asInt(), 24 * 3600);

    // Bob accepts the booster: the game deletes the request and queues the booster.
    const std::string smashRequest = requests[1]["id"].asText();
    // requestIdsJSON is a text that contains a JSON array, hence the brackets and quotes built
    // into the string.
    client().post("/deleteApprequests",
                  Value::object({{"requestIdsJSON", "[\"" + smashRequest + "\"]"}}));
    EXPECT_EQ(appRequests(bob).size(), 1u);
    const Value accepted = client().batch(
        bob, Value::list({item("HelpersService", "addHelper", Value::list({"smash"})),
                          item("HelpersService", "addHelper", Value::list({"smash"}))}));
    // One gift covers one booster: of the two addHelper calls the second is skipped, and Bob ends
    // with 1.
    EXPECT_EQ(accepted["applied"].asInt(), 1);
    EXPECT_EQ(client().initGame(bob)["helpers"][0]["amount"].asInt(), 1);
}

TEST(FriendLists, HoldThePlayersWhoPlayedAndAlwaysTheSamples) {
    // Needs a server with sample friends, which the Friends fixture does not have, so it builds
    // its own.
    ServerFixture fixture({}, {.sampleFriends = true});
    GameClient& client = fixture.client();
    const Player player = client.signIn("Nell");
    std::vector<std::string> played;
    // One player more than the list can hold, so exactly one has to drop out, and it must be the
    // first who played.
    for (int i = 0; i < Accounts::MAX_FRIENDS + 1; ++i) {
        const Player other = client.signIn("Player");
        // Even turns lose with a score of 0 and odd turns win with 300, which shows that a lost
        // level also counts as having played.
        client.batch(other, Value::list({item("UserService", "saveUserData",
                                              Value::list({1, i % 2 == 0 ? 0 : 300, 1}))}));
        played.push_back(other.id);
    }
    // Visitors who never played make no friends.
    const Player idle = client.signIn("Player");

    const Value friends = client.initGame(player)["friends"];
    int samples = 0;
    std::set<std::string> listed;
    for (const Value& entry : friends.items()) {
        samples += entry["isSample"].asBool() ? 1 : 0;
        listed.insert(entry["userId"].asText());
    }
    EXPECT_EQ(samples, 5);
    // The samples take no places from the real players: the limit applies to the players alone,
    // and the five come on top.
    EXPECT_EQ(friends.size(), 5u + Accounts::MAX_FRIENDS);
    EXPECT_EQ(listed.count(played.front()), 0u) << "the least recent drops out";
    EXPECT_EQ(listed.count(played.back()), 1u);
    // This player signed in last of all, so a list ordered by sign-in alone would have included
    // them.
    EXPECT_EQ(listed.count(idle.id), 0u);
}

TEST_F(Friends, AGuestHasNoFriendsAndCannotSendToPlayers) {
    const Player alice = client().signIn("Alice");
    const Player guest = client().guest(fixture.mobileSecret());
    EXPECT_EQ(client().initGame(guest)["friends"].size(), 0u);
    EXPECT_EQ(sendLives(guest, alice)["skipped"].asInt(), 1);
    EXPECT_EQ(appRequests(alice).size(), 0u);
    // rfind with position 0 looks at the start of the name only, so a result of 0 means that the
    // name begins with "guest_".
    EXPECT_EQ(client().initGame(guest)["userData"]["username"].asText().rfind("guest_", 0), 0u);
}

TEST_F(Friends, AMergeCarriesTheGuestsProgressIntoTheAccount) {
    const Player guest = client().guest(fixture.mobileSecret());
    client().batch(guest,
                   Value::list({item("UserService", "saveUserData", Value::list({1, 700, 2})),
                                item("HelpersService", "addHelpers", Value::list({"smash", 3}))}));
    const Player player = client().signIn("Mira");
    // A merge needs proof for both sides: the signed form speaks for the account, the guest's id
    // and password for the guest.
    Value form = signedForm(player);
    form.set("guestId", guest.id);
    form.set("guestServicesHash", guest.password);
    EXPECT_EQ(client().post("/mergeGuestToFb", form).body["mergeStatus"].asInt(), 700);

    const Value state = client().initGame(player);
    EXPECT_EQ(state["userData"]["highScores"][0].asInt(), 700);
    // The new account's starting coins do not come on top of the guest's own.
    EXPECT_EQ(state["userData"]["coins"].asInt(), 100 + 20);
    EXPECT_EQ(state["helpers"][0]["amount"].asInt(), 3);
    // After the merge the guest can no longer be used; its progress lives on in the account alone.
    EXPECT_TRUE(client().call(guest, "InitService.initGame").isFault);

    // A game that lost the answer asks again: the merge is done, and is not done twice.
    EXPECT_EQ(client().post("/mergeGuestToFb", form).body["mergeStatus"].asInt(), 700);
    EXPECT_EQ(client().initGame(player)["userData"]["coins"].asInt(), 100 + 20);
    // Nobody else learns of it, with or without the guest's password.
    const Player other = client().signIn("Oskar");
    Value claim = signedForm(other);
    claim.set("guestId", guest.id);
    claim.set("guestServicesHash", guest.password);
    // The right guest password is not enough when a different account asks. The check below turns
    // it round: the right account with a wrong guest password gets no 700 either.
    EXPECT_NE(client().post("/mergeGuestToFb", claim).body["mergeStatus"].asInt(), 700);
    form.set("guestServicesHash", other.password);
    EXPECT_NE(client().post("/mergeGuestToFb", form).body["mergeStatus"].asInt(), 700);
}

TEST_F(Friends, AMergeKeepsTheBestOfBothAndPaysNothingTwice) {
    const Player guest = client().guest(fixture.mobileSecret());
    // Three stars on level 1 are enough for the chest, so it must come after that save. The coins
    // run 130, 170 with the chest, 195 with the rating and 190 after buying value. The loss on
    // level 2 leaves one failed attempt, which the merge has to deal with.
    client().batch(guest,
                   Value::list({item("UserService", "saveUserData", Value::list({1, 700, 3})),
                                item("UserService", "saveUserData", Value::list({2, 0, 0})),
                                item("UserService", "openChest", Value::list({1})),
                                item("UserService", "rateGame", Value::list({"iOS"})),
                                item("UserService", "buyValue", Value::list({5})),
                                item("ProfileService", "awardTrophy", Value::list({7})),
                                item("HelpersService", "addHelpers", Value::list({"smash", 3}))}));
    // These purchases are made by the guest alone, so the extra life slot, the week of lives and
    // the mark as a buyer found on the account later must come from the merge.
    for (const char* product : {"slot", "week"}) {
        client().post("/bookProduct", Value::object({{"userId", guest.id},
                                                     {"servicesHash", guest.password},
                                                     {"productId", product}}));
    }
    // The account has progress of its own, partly paid for the same things.
    const Player player = client().signIn("Mira");
    // One star and then two reach the three that the chest needs. The coins run 110, 130, 170 and
    // 195.
    client().batch(player,
                   Value::list({item("UserService", "saveUserData", Value::list({1, 300, 1})),
                                item("UserService", "saveUserData", Value::list({2, 400, 2})),
                                item("UserService", "openChest", Value::list({1})),
                                item("UserService", "rateGame", Value::list({"iOS"})),
                                item("LivesService", "removeLife"),
                                item("HelpersService", "addHelpers", Value::list({"smash", 3}))}));
    Value form = signedForm(player);
    form.set("guestId", guest.id);
    form.set("guestServicesHash", guest.password);
    ASSERT_EQ(client().post("/mergeGuestToFb", form).body["mergeStatus"].asInt(), 700);

    const Value state = client().initGame(player);
    const Value& user = state["userData"];
    // Scores and stars are compared level by level and the better one stays: 700 over 300 and 3
    // over 1 from the guest, 400 and 2 for level 2 from the account.
    EXPECT_EQ(engine::Json::write(user["highScores"]).value(), "[700,400]");
    EXPECT_EQ(engine::Json::write(user["levelStars"]).value(), "[3,2]");
    // The guest had 100 + 30 + 40 + 25 - 5 and the account 100 + 10 + 20 + 40 + 25: the
    // starting coins, the chest, the rating and the first star of level 1 count once.
    EXPECT_EQ(user["coins"].asInt(), 190 + 195 - (100 + 40 + 25 + 10));
    // Both had 2 cash from the same chest, so 2 remain and not 4. The value of 10 was bought by
    // the guest alone and is carried over whole.
    EXPECT_EQ(user["cash"].asInt(), 2);
    EXPECT_EQ(user["value"].asInt(), 10);
    EXPECT_EQ(engine::Json::write(user["chests"]).value(), "[1]");
    EXPECT_TRUE(user["ratings"]["iOS"].asBool());
    EXPECT_EQ(user["failedAttempts"].asInt(), 0) << "the account has won level 2";
    EXPECT_EQ(engine::Json::write(state["profile"]["trophies"]).value(), "[7]");
    EXPECT_EQ(state["lives"]["lifeSlots"].asInt(), 6);
    EXPECT_GT(state["lives"]["freeLives"].asInt(), 6 * 86400);
    // Boosters are added up, not compared: each side got a package of its own, and 3 + 3 = 6.
    EXPECT_EQ(state["helpers"][0]["amount"].asInt(), 6);
    // Nothing is paid a second time.
    const Value again = client().batch(
        player, Value::list({item("UserService", "openChest", Value::list({1})),
                             item("UserService", "rateGame", Value::list({"iOS"}))}));
    // The chest and the rating count as used up on the merged account, so neither can be claimed
    // again.
    EXPECT_EQ(again["skipped"].asInt(), 2);
    // The account itself never booked a product; it counts as a buyer through the guest's
    // purchases.
    EXPECT_TRUE(client().post("/initMobi", signedForm(player)).body["isBuyer"].asBool());
}

} // namespace
} // namespace server::testing
