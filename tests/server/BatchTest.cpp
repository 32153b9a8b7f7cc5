// Batches of queued calls: applied once, by the models' rules, and what makes no sense is skipped.

#include <algorithm>

#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "engine/data/Json.h"

namespace server::testing {
namespace {

using engine::Value;

// GoogleTest builds a new Batches object for each test, so every test gets its own ServerFixture,
// and players or clock steps from one test do not reach the next.
class Batches : public ::testing::Test {
protected:
    GameClient& client() { return fixture.client(); }
    // Asks with a fresh initGame, so a check made after a batch sees the state the server reports
    // then, not the batch's own answer.
    Value user(const Player& player) { return client().initGame(player)["userData"]; }

    ServerFixture fixture;
};

// The result is -1 for a booster that is not in the list, which keeps "not listed" apart from an
// amount of 0.
int amountOf(const Value& helpers, const std::string& name) {
    for (const Value& helper : helpers.items()) {
        if (helper["name"].asText() == name) {
            return helper["amount"].asInt();
        }
    }
    return -1;
}

TEST_F(Batches, ApplyEachCallOnceAndSkipWhatMakesNoSense) {
    const Player player = client().guest(fixture.mobileSecret());
    // The calls run in the listed order and the sums depend on it: the three stars bring the coins
    // to 130, removing 30 leaves 100, and so the request for 1000 falls short. A skipped call does
    // not stop the ones after it.
    const Value answer = client().batch(
        player, Value::list({
                    item("UserService", "saveUserData", Value::list({1, 900, 3})),
                    item("UserService", "saveUserData", Value::list({5, 900, 3})), // not open
                    item("HelpersService", "addHelpers", Value::list({"smash", 3})),
                    item("HelpersService", "addHelpers", Value::list({"smash", 99})), // no package
                    item("HelpersService", "removeHelper", Value::list({"smash"})),
                    item("UserService", "removeCoins", Value::list({30})),
                    item("UserService", "removeCoins", Value::list({1000})), // short
                    item("UserService", "removeCash", Value::list({"ten"})), // not a number
                    item("ProfileService", "awardTrophy", Value::list({7})),
                    item("ProfileService", "awardTrophy", Value::list({7})), // already won
                    item("NoService", "nothing"),
                    Value("not a call"),
                }));
    // Applied are the first save, the package of 3, the removed booster, the 30 coins and the
    // first trophy; the other seven of the twelve calls are skipped.
    EXPECT_EQ(answer["applied"].asInt(), 5);
    EXPECT_EQ(answer["skipped"].asInt(), 7);

    const Value state = client().initGame(player);
    // 100 to start, 30 for three new stars, 30 spent.
    EXPECT_EQ(state["userData"]["coins"].asInt(), 100);
    // One entry shows that the refused save for level 5 left neither stars nor empty places for
    // the levels before it.
    EXPECT_EQ(engine::Json::write(state["userData"]["levelStars"]).value(), "[3]");
    EXPECT_EQ(amountOf(state["helpers"], "smash"), 2);
    EXPECT_EQ(engine::Json::write(state["profile"]["trophies"]).value(), "[7]");
}

TEST_F(Batches, WhatTheClientNamedReachesTheLogWithItsControlCharactersEscaped) {
    const Player player = client().guest(fixture.mobileSecret());
    // The names carry an escape byte, a line break and U+009B, which is the two bytes c2 9b in
    // UTF-8. Written raw, the line break would let the client start a log line of its own.
    client().batch(player,
                   Value::list({item("No\x1b[2JService", "nothing\r\nfaked line\xc2\x9b")}));
    // This second request names no player, and its method text has a newline and a bell character.
    // It has to be logged as refused, with both escaped.
    client().call(Value(), "Init\nService.initGame\x07", Value::list({nullptr}));

    const std::vector<std::string> lines = fixture.logLines();
    // One line for each of the two requests. It is an ASSERT because lines[0] and lines[1] are
    // read below.
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_EQ(std::count_if(line.begin(), line.end(),
                                [](unsigned char c) { return c < 0x20 || c == 0x7f; }),
                  0)
            << line;
    }
    EXPECT_NE(lines[0].find("No\\x1b[2JService.nothing\\r\\nfaked line\\u009b"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("refused Init\\nService.initGame\\x07"), std::string::npos) << lines[1];
}

TEST_F(Batches, CurrenciesChestsRatingsAndPermanentBoostersPayOnce) {
    const Player player = client().guest(fixture.mobileSecret());
    // The chest shows its threshold by the order of the calls: refused at 0 stars and at 2, opened
    // at 3. Moving a save changes which of the three attempts succeeds.
    const Value answer = client().batch(
        player, Value::list({
                    item("UserService", "openChest", Value::list({1})),            // too few stars
                    item("UserService", "saveUserData", Value::list({1, 500, 2})), // 20 coins
                    item("UserService", "openChest", Value::list({1})),            // still too few
                    item("UserService", "saveUserData", Value::list({2, 500, 1})), // 10 coins
                    item("UserService", "openChest", Value::list({1})),    // 40 coins, 2 cash
                    item("UserService", "openChest", Value::list({1})),    // already open
                    item("UserService", "openChest", Value::list({9})),    // no such chest
                    item("UserService", "buyValue", Value::list({10})),    // 20 of value
                    item("UserService", "rateGame", Value::list({"iOS"})), // 25 coins
                    item("UserService", "rateGame", Value::list({"iOS"})),
                    item("UserService", "rateGame", Value::list({"Android"})), // 25 more
                    item("UserService", "rateGame", Value::list({"Plan9"})),
                    item("UserService", "removeCash", Value::list({2})),
                    item("UserService", "removeCash", Value::list({1})),
                    item("HelpersService", "addHelper", Value::list({"lucky"})),
                    item("HelpersService", "addHelper", Value::list({"lucky"})),
                }));
    // Two saves, one chest, one purchase of value, two ratings, one removal of cash and one
    // booster make 8. The other eight are repeats, unknown names, or asks for more than the player
    // has.
    EXPECT_EQ(answer["applied"].asInt(), 8);
    const Value state = client().initGame(player);
    // In order: 100, 120, 130, 170 after the chest, 160 after buying value, then 185 and 210 after
    // the two ratings.
    EXPECT_EQ(state["userData"]["coins"].asInt(), 100 + 20 + 10 + 40 - 10 + 25 + 25);
    // The chest's 2 cash are spent by the first removeCash, so the one after it finds nothing to
    // take.
    EXPECT_EQ(state["userData"]["cash"].asInt(), 0);
    EXPECT_EQ(state["userData"]["value"].asInt(), 20);
    EXPECT_EQ(engine::Json::write(state["userData"]["chests"]).value(), "[1]");
    EXPECT_EQ(amountOf(state["helpers"], "lucky"), 1);

    // A purchase goes through a form post, not through a batch; the player's password travels in
    // it as servicesHash.
    const Value form = Value::object(
        {{"userId", player.id}, {"servicesHash", player.password}, {"productId", "coins1"}});
    ASSERT_EQ(client().post("/bookProduct", form).status, 200);
    EXPECT_EQ(user(player)["coins"].asInt(), 210 + 100);
}

TEST_F(Batches, TheDealBooksItsCoinsAndADayOfLivesTogether) {
    const Player player = client().signIn("Dino");
    // The balance is read before the booking, so the check below measures what the deal adds,
    // whatever the account starts with.
    const int coins = user(player)["coins"].asInt();
    const Value form = Value::object(
        {{"userId", player.id}, {"servicesHash", player.password}, {"productId", "deal"}});
    ASSERT_EQ(client().post("/bookProduct", form).status, 200);
    EXPECT_EQ(user(player)["coins"].asInt(), coins + 600);
    // freeLives counts seconds: 24 * 3600 = 86400. Exact equality requires that no second goes by
    // on the server's clock between the booking and this call.
    EXPECT_EQ(client().call(player, "LivesService.getLives").body["freeLives"].asInt(), 86400);
}

TEST_F(Batches, FollowTheRulesOfStarsAndAttempts) {
    const Player player = client().guest(fixture.mobileSecret());
    // The first three numbers are sent to the server, the last three are expected afterwards. All
    // steps play on the same account, so each row builds on the rows before it and they cannot be
    // reordered.
    struct Step {
        int level, score, stars;
        int coins, stars1, failed;
    };
    // Coins start at 100; prizes are 10, 20 and 30 for one, two and three new stars.
    const Step steps[] = {
        {1, 0, 0, 100, 0, 1},   // lost the next level: one failed attempt
        {1, 0, 2, 100, 0, 2},   // stars without a score count for nothing
        {1, 400, 1, 110, 1, 0}, // won with one star
        {1, 300, 3, 130, 3, 0}, // two new stars, although the score is lower
        {1, 999, 3, 130, 3, 0}, // nothing new
        {2, 0, 0, 130, 3, 1},   // level 2 is now the next level
        {1, 0, 0, 130, 3, 1},   // a lost replay leaves the attempts alone
    };
    // Row four shows the prize rule: level 1 goes from one star to three, two stars are new, and
    // 110 becomes 130. Row three shows that a win sets the failed attempts from 2 back to 0.
    for (const Step& step : steps) {
        client().batch(player,
                       Value::list({item("UserService", "saveUserData",
                                         Value::list({step.level, step.score, step.stars}))}));
        const Value data = user(player);
        EXPECT_EQ(data["coins"].asInt(), step.coins) << step.level << " " << step.score;
        EXPECT_EQ(data["levelStars"][0].asInt(), step.stars1) << step.level << " " << step.score;
        EXPECT_EQ(data["failedAttempts"].asInt(), step.failed) << step.level << " " << step.score;
    }
    // Level 1 saw 400, 300, 999 and then 0. The best score stays, so neither a weaker win nor a
    // lost replay lowers it.
    EXPECT_EQ(user(player)["highScores"][0].asInt(), 999);
}

TEST_F(Batches, ALockHoldsTheNextLevelUntilItsValueIsBought) {
    const Player player = client().guest(fixture.mobileSecret());
    Value won = Value::list();
    // The levels go in ascending order because a save for a level that is not open yet is skipped.
    // The seven prizes also leave enough coins for the purchase below.
    for (int level = 1; level <= 7; ++level) {
        won.push(item("UserService", "saveUserData", Value::list({level, 100, 1})));
    }
    EXPECT_EQ(client().batch(player, won)["applied"].asInt(), 7);

    // Sends one star with every score. With a score of 0 that star does not count and the save is
    // a lost attempt.
    const auto save = [&](int level, int score) {
        return client().batch(
            player,
            Value::list({item("UserService", "saveUserData", Value::list({level, score, 1}))}));
    };
    EXPECT_EQ(save(8, 100)["skipped"].asInt(), 1) << "the lock closes level 8";
    // Level 7 is already won, and a lost replay would normally leave the attempts alone. It counts
    // here because the lock keeps level 8 from becoming the next level.
    save(7, 0);
    EXPECT_EQ(user(player)["failedAttempts"].asInt(), 1) << "level 7 is still the next level";

    client().batch(player, Value::list({item("UserService", "buyValue", Value::list({5}))}));
    EXPECT_EQ(save(8, 0)["applied"].asInt(), 1);
    // The counter goes on from 1 to 2: buying the value moves the next level to 8 but does not
    // clear the attempts already counted.
    EXPECT_EQ(user(player)["failedAttempts"].asInt(), 2) << "now level 8 is";
    EXPECT_EQ(save(8, 100)["applied"].asInt(), 1);
    EXPECT_EQ(user(player)["levelStars"][7].asInt(), 1);
}

TEST_F(Batches, LivesGrowBackAndUnlimitedLivesCostNothing) {
    const Player player = client().signIn("Lena");
    // Asks the server on each use, so every check below sees the lives as of the fixture's current
    // time.
    const auto lives = [&] { return client().call(player, "LivesService.getLives").body; };
    client().batch(player, Value::list({item("LivesService", "removeLife"),
                                        item("LivesService", "removeLife")}));
    // A new account has 5 lives and two are taken. They are compared as numbers, not integers,
    // because a life that is growing back shows as a fraction.
    EXPECT_EQ(lives()["lives"].asNumber(), 3);
    fixture.advanceSeconds(150); // one and a half lives of 100 s each
    EXPECT_EQ(lives()["lives"].asNumber(), 4.5);
    fixture.advanceSeconds(1000);
    // 1000 s would be ten more lives, but growth stops at 5. With the lives full, the addLife
    // below has nothing to add and is skipped.
    EXPECT_EQ(lives()["lives"].asNumber(), 5);
    EXPECT_EQ(
        client().batch(player, Value::list({item("LivesService", "addLife")}))["skipped"].asInt(),
        1);

    const Value form = Value::object(
        {{"userId", player.id}, {"servicesHash", player.password}, {"productId", "week"}});
    ASSERT_EQ(client().post("/bookProduct", form).status, 200);
    // While unlimited lives run, losing one leaves the count at 5.
    client().batch(player, Value::list({item("LivesService", "removeLife")}));
    EXPECT_EQ(lives()["lives"].asNumber(), 5);
    EXPECT_EQ(lives()["freeLives"].asInt(), 7 * 86400);
    fixture.advanceSeconds(86400);
    // The remaining time shrinks with the clock: one day gone from seven leaves six.
    EXPECT_EQ(lives()["freeLives"].asInt(), 6 * 86400);
}

TEST_F(Batches, TheDailyBonusPaysAllThreeAmountsOnce) {
    const Player player = client().signIn("Dora");
    const Player friendOf = client().signIn("A friend");
    // The friend has to play a level, since players who never played are not listed as friends and
    // would bring no friends bonus.
    client().batch(friendOf,
                   Value::list({item("UserService", "saveUserData", Value::list({1, 500, 1}))}));
    // This visit belongs to the first day. The one after the clock moves by a day is then the
    // second in a row, and returnDays reads 2.
    client().initGame(player);
    fixture.advanceSeconds(86400);
    const Value daily = client().initGame(player)["dailyBonus"];
    EXPECT_TRUE(daily["freeSpin"].asBool());
    EXPECT_EQ(daily["returnDays"].asInt(), 2);

    // The argument tells a paid spin from the free one. Further down, a second false on the same
    // day is a fault, while true goes through.
    const CallAnswer free = client().call(player, "DailyBonusService.spin", Value::list({false}));
    ASSERT_FALSE(free.isFault);
    // The spin's 50, 10 for the second day in a row and 1 for the one friend, each named.
    EXPECT_EQ(free.body["prize"].asText(), "50");
    EXPECT_EQ(free.body["returnBonus"].asInt(), 10);
    EXPECT_EQ(free.body["friendsBonus"].asInt(), 1);
    EXPECT_EQ(user(player)["coins"].asInt(), 100 + 50 + 10 + 1);
    EXPECT_TRUE(client().call(player, "DailyBonusService.spin", Value::list({false})).isFault);
    EXPECT_FALSE(client().call(player, "DailyBonusService.spin", Value::list({true})).isFault);
    // The paid spin takes 20 and brings 61, so 161 becomes 202.
    EXPECT_EQ(user(player)["coins"].asInt(), 161 - 20 + 61);
    EXPECT_FALSE(client().initGame(player)["dailyBonus"]["freeSpin"].asBool());
}

TEST_F(Batches, TheActiveTimeAwardWaitsForAFullMeter) {
    const Player player = client().guest(fixture.mobileSecret());
    // Each call is a real claim that may pay out and empty the meter, so the order of the three
    // checks below matters.
    const auto award = [&] {
        return client().call(player, "UserService.awardActiveTimeBonus").body.asBool();
    };
    EXPECT_FALSE(award());
    fixture.advanceSeconds(600);
    EXPECT_TRUE(award());
    EXPECT_FALSE(award());
    // The 600 s fill the meter once. Of the three claims the middle one pays 15 on top of the 100,
    // and the refused ones add nothing.
    EXPECT_EQ(user(player)["coins"].asInt(), 115);
}

} // namespace
} // namespace server::testing
