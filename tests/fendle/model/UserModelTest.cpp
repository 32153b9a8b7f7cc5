/*
 * Tests the player's record in UserModel: progress, stars, coins and cash, chests, ratings, what
 * is stored on mobile, and the meter that pays for active play. Each test builds a fresh Player,
 * loads a record from JSON and acts on it, then checks the model, the calls queued for the server
 * and the announcements heard. Those three are separate: a refused spend touches none of them,
 * while a server grant is announced but not queued. ActivePlayer adds a configured meter and a
 * scripted gateway, and its tests drive the clock with host.run.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/service/RemoteService.h"
#include "engine/data/Amf0.h"
#include "engine/scene/TouchEvent.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/ModelContext.h"

namespace fendle {
namespace {

using engine::Value;
using testing::ElementsAre;
using testing::IsEmpty;

Value json(std::string_view text) {
    return ModelContext::json(text);
}

/// The levels 1 to `count`, each a plain score level.
Value levelRows(int count) {
    std::string rows = "[";
    for (int number = 1; number <= count; ++number) {
        // Doubled braces give single ones in the output. Level 1 becomes [1, "score", [50, 75,
        // 90], {"score": 1000}, "o", null, ""], and each later row starts with a comma. A count of
        // 0 gives an empty list.
        rows += fmt::format(R"({}[{}, "score", [50, 75, 90], {{"score": 1000}}, "o", null, ""])",
                            number > 1 ? "," : "", number);
    }
    return json(rows + "]");
}

/// A player with a catalogue of ten levels, who hears the record's announcements.
struct Player : ModelContext {
    explicit Player(bool mobile = false) : ModelContext(mobile) {
        // The catalogue is loaded before any record, because nextLevel depends on which levels
        // exist.
        EXPECT_TRUE(levels().loadLevels(levelRows(10)));
        // Keeps the record carried by each change event, so both the number of announcements and
        // the balance at that time can be checked.
        root->addEventListener(UserEvent::USER_DATA_CHANGE, engine::Owner::forever(),
                               [this](const UserEvent& event) { announced.push_back(event.user); });
    }
    /// Plays the level and saves its result.
    void play(int level, int score, int stars) {
        // saveUserScore takes no level number; it saves for the current level, which must
        // therefore be set first.
        user().setCurrentLevel(level);
        user().saveUserScore(score, stars);
    }
    std::vector<UserVO> announced;
};

TEST(UserModel, AnswersProgressForAFreshAndAnAdvancedPlayer) {
    Player player;
    // Before a record is loaded there is no user, the next level is 0, and the game counts as
    // rated.
    EXPECT_TRUE(player.user().hasRated()) << "before the first load";
    EXPECT_EQ(player.user().nextLevel(), 0);
    EXPECT_EQ(player.user().user(), nullptr);

    // An empty value is a valid load: it makes a new player with default names, next level 1 and
    // one announcement.
    player.user().loadUserData(Value());
    EXPECT_EQ(player.user().maxCompletedLevel(), 0);
    EXPECT_EQ(player.user().nextLevel(), 1);
    EXPECT_FALSE(player.user().hasRated());
    EXPECT_EQ(player.user().getTotalStars(), 0);
    EXPECT_EQ(player.user().username(), "Anonymous");
    EXPECT_EQ(player.user().user()->userId, "unidentified");
    EXPECT_EQ(player.user().xpLevel(), 1);
    ASSERT_EQ(player.announced.size(), 1U);

    player.user().loadUserData(json(R"({"levelStars": [3, 1, 2, 0, 1, 0, 0],
                                         "highScores": [900, 400, 800, 0, 500], "chests": [2]})"));
    // The highest level with stars counts, not the first gap: level 4 has 0 stars, but level 5 has
    // 1, so 5 is the maximum and 6 is next. The totals are 3+1+2+0+1 = 7 stars and
    // 900+400+800+0+500 = 2600 points.
    EXPECT_EQ(player.user().maxCompletedLevel(), 5);
    EXPECT_EQ(player.user().nextLevel(), 6);
    EXPECT_FALSE(player.user().hasFinishedLevel(4));
    EXPECT_EQ(player.user().getTotalStars(), 7);
    EXPECT_EQ(player.user().getOverallScore(), 2600);
    EXPECT_EQ(player.user().getBestScore(3), 800);
    // A level past the end of the list has 0 stars instead of being an error.
    EXPECT_EQ(player.user().getLevelStars(12), 0);
    // Counts stars beyond the best so far: level 2 holds 1, so a result of 3 wins 2. Level 1
    // already holds 3, so a result of 2 wins none.
    EXPECT_EQ(player.user().getStarsWon(2, 3), 2);
    EXPECT_EQ(player.user().getStarsWon(1, 2), 0);
    EXPECT_TRUE(player.user().hasOpenedChest(2));

    // A lock that the player's value does not reach, or the end of the catalogue, holds them.
    ASSERT_TRUE(player.levels().loadLocks(json(R"([[1, 6, 10]])")));
    // The lock holds level 6 back, so the next level falls from 6 to 5, a level already finished.
    EXPECT_EQ(player.user().nextLevel(), 5);
    ASSERT_TRUE(player.levels().loadLocks(Value()));
    ASSERT_TRUE(player.levels().loadLevels(levelRows(5)));
    // With the locks gone, the catalogue of five levels is now the limit, again giving 5 instead
    // of 6.
    EXPECT_EQ(player.user().nextLevel(), 5);
}

TEST(UserModel, PaysThePrizeForNewStarsOnly) {
    Player player;
    player.user().loadUserData(Value());
    const struct {
        int level;
        int score;
        int stars;
        int coins;
        // The coins column is the balance after the play, not the prize. Three new stars pay 50,
        // one pays 10 (50 to 60) and two pay 25 (60 to 85). The last two rows win no star and pay
        // nothing.
        std::string why;
    } plays[] = {
        {1, 950, 3, 50, "three new stars on the next level"},
        {2, 500, 1, 60, "one new star"},
        {2, 990, 3, 85, "two more stars on a replay"},
        {2, 990, 3, 85, "no new star"},
        {2, 200, 1, 85, "a worse replay"},
    };
    for (const auto& [level, score, stars, coins, why] : plays) {
        player.play(level, score, stars);
        EXPECT_EQ(player.user().coins(), coins) << why;
    }
    // The worse replay, 200 points and 1 star, leaves the best score and stars as they were.
    EXPECT_EQ(player.user().getBestScore(2), 990);
    EXPECT_EQ(player.user().getLevelStars(2), 3);
    // The queue gets each result as it was played, including the repeated and the worse one.
    EXPECT_THAT(player.queued(), ElementsAre("saveUserData[1,950,3]", "saveUserData[2,500,1]",
                                             "saveUserData[2,990,3]", "saveUserData[2,990,3]",
                                             "saveUserData[2,200,1]"));
    // One for the load and five for the plays, even those that changed no best result.
    EXPECT_EQ(player.announced.size(), 6U) << "every save is announced";
    EXPECT_EQ(player.announced.back().coins, 85);
}

TEST(UserModel, CountsFailedAttemptsAtTheNextLevelOnly) {
    Player player;
    // Two levels are finished, so level 3 is next and is the one whose failures count.
    player.user().loadUserData(json(R"({"levelStars": [2, 1], "highScores": [600, 500]})"));
    for (int attempt = 0; attempt < 3; ++attempt) {
        player.play(3, 0, 0);
    }
    EXPECT_EQ(player.user().user()->failedAttempts, 3);
    // The score of 0 makes this a failed play even though a star is passed along. Level 1 keeps
    // its 2 stars, and the counter stays at 3 because this is a replay.
    player.play(1, 0, 1);
    EXPECT_EQ(player.user().user()->failedAttempts, 3) << "a lost replay leaves them";
    EXPECT_EQ(player.user().getLevelStars(1), 2) << "a failed play saves no stars";
    player.play(3, 700, 2);
    // Finishing the next level sets the counter back to 0.
    EXPECT_EQ(player.user().user()->failedAttempts, 0);
    EXPECT_EQ(player.user().maxCompletedLevel(), 3);
    // Three failures, one lost replay and one success.
    EXPECT_EQ(player.queued().size(), 5U) << "a score of 0 is saved too";
}

TEST(UserModel, SpendsOnlyWhatThePlayerHas) {
    Player player;
    player.user().loadUserData(json(R"({"coins": 9, "cash": 3})"));
    // Spending 0 succeeds without queueing or announcing anything. Too large or negative amounts
    // are refused with just as little trace, so the single announcement is still the load's.
    EXPECT_TRUE(player.user().removeCoins(0));
    EXPECT_FALSE(player.user().removeCoins(10));
    EXPECT_FALSE(player.user().removeCash(-2));
    EXPECT_THAT(player.queued(), IsEmpty());
    EXPECT_EQ(player.announced.size(), 1U);

    // The exact balance may be spent: 9 of 9 leaves 0.
    EXPECT_TRUE(player.user().removeCoins(9));
    EXPECT_TRUE(player.user().removeCash(1));
    EXPECT_EQ(player.user().coins(), 0);
    EXPECT_EQ(player.user().cash(), 2);

    // Grants of the server are announced and not queued.
    player.user().alterCoins(10);
    player.user().alterCoins(-20);
    player.user().alterCurrency(5, "cash");
    // An unknown currency changes nothing and is not announced.
    player.user().alterCurrency(5, "gems");
    // From 0, +10 and -20 give -10: a change from the server may take the balance below zero,
    // unlike a spend.
    EXPECT_EQ(player.user().coins(), -10);
    EXPECT_EQ(player.user().cash(), 7);
    EXPECT_THAT(player.queued(), ElementsAre("removeCoins[9]", "removeCash[1]"));
    // One load, two spends and three known grants.
    EXPECT_EQ(player.announced.size(), 6U);
}

TEST(UserModel, OpensChestsBuysValueAndIsRatedOnceAPlatform) {
    Player player;
    ASSERT_TRUE(player.levels().loadChests(json(R"([[1, 30, {"coins": 100, "cash": 1}]])")));
    player.user().loadUserData(json(R"({"coins": 20})"));

    ASSERT_TRUE(player.user().openChest(1));
    EXPECT_EQ(player.user().openChest(1), std::nullopt) << "opened already";
    EXPECT_EQ(player.user().openChest(2), std::nullopt) << "no such chest";
    // The record's 20 coins and the chest's 100; the two refused openings add nothing.
    EXPECT_EQ(player.user().coins(), 120);
    EXPECT_EQ(player.user().cash(), 1);

    // Buying 0 succeeds but is not queued. 121 is one more than the 120 coins held and is refused.
    EXPECT_TRUE(player.user().buyValue(0));
    EXPECT_FALSE(player.user().buyValue(121));
    EXPECT_TRUE(player.user().buyValue(20));
    EXPECT_EQ(player.user().value(), 40);
    EXPECT_EQ(player.user().coins(), 100);

    EXPECT_TRUE(player.user().rateGame());
    EXPECT_FALSE(player.user().rateGame()) << "rated here already";
    // A static shared by the tests, so it is put back to "OtherOS" below, before the last checks.
    UserModel::PLATFORM = "FB";
    EXPECT_TRUE(player.user().rateGame()) << "another platform pays again";
    UserModel::PLATFORM = "OtherOS";
    // Each paid rating adds 30 coins: 100 after the purchase, then 130 and 160. The repeated
    // rating on the first platform adds none.
    EXPECT_EQ(player.user().coins(), 160);
    EXPECT_THAT(player.queued(), ElementsAre("openChest[1]", "buyValue[20]",
                                             R"(rateGame["OtherOS"])", R"(rateGame["FB"])"));
}

TEST(UserModel, OnMobileKeepsTheRecordAndTheLanguageInTheAccountsStore) {
    Player player(true);
    // Set before the load, so the record is written under account 1234.
    player.user().setFacebookId("1234");
    EXPECT_EQ(player.store->activeUser(), "1234");
    player.user().loadUserData(json(R"({"coins": 5, "levelStars": [1]})"));
    // Reads the store again at each call, so the checks see what was written and not an earlier
    // copy.
    const auto stored = [&] { return player.store->recordOf("1234")["userData"]; };
    EXPECT_EQ(stored()["coins"].asInt(), 5);

    player.play(2, 300, 2);
    EXPECT_EQ(stored()["levelStars"], json("[1, 2]"));
    player.user().alterCoins(100);
    // 5 from the record, 25 for two new stars on level 2 and 100 granted make 130.
    EXPECT_EQ(stored()["coins"].asInt(), 130) << "a grant is written";
    EXPECT_TRUE(player.user().removeCoins(1));
    EXPECT_EQ(stored()["coins"].asInt(), 129);

    int changes = 0;
    player.root->addEventListener(UserEvent::LOCALE_CHANGE, engine::Owner::forever(),
                                  [&] { ++changes; });
    player.user().setLocale("de");
    // Setting the same language again announces nothing, hence one change. The language is kept
    // beside userData in the account's record, and the language manager follows it.
    player.user().setLocale("de");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(player.store->recordOf("1234")["locale"].asText(), "de");
    EXPECT_EQ(Context::langManager().locale(), "de");

    player.user().setPassword("secret");
    EXPECT_EQ(player.store->secret("1234", core::StorageManager::Secret::Password), "secret");
    // The password goes to the store's separate place for secrets and must not appear in the plain
    // record.
    EXPECT_FALSE(player.store->recordOf("1234").has("password"));
}

TEST(UserModel, OnTheWebWritesNothingToTheStore) {
    // Built without the mobile flag. Loading and changing the language still work, but neither
    // leaves an entry in the store.
    Player player;
    player.user().loadUserData(json(R"({"coins": 5})"));
    player.user().setLocale("fr");
    EXPECT_FALSE(player.store->getUserData().has("userData"));
    EXPECT_FALSE(player.store->getUserData().has("locale"));
}

/// A player whose meter fills in 60 seconds of play and stops after 10 without a touch, with a
/// gateway that answers the award call as the test says.
struct ActivePlayer : Player {
    ActivePlayer() {
        setConfig(R"({"ACTIVE_TIME_AWARD": 25, "ACTIVE_TIME_DURATION": 60,
                      "ACTIVE_TIME_IDLE": 10, "AWARD_COIN_ALERT_LEVEL": 5})");
        // Both the configuration and the gateway are set before the record is loaded, because
        // loading starts the meter.
        core::RemoteService::SERVICES_GATEWAY = "http://gateway.test/amf";
        host.scriptedHttp().route("http://gateway.test/",
                                  [this](const engine::HttpRequest& sent) { return answer(sent); });
        root->addEventListener(
            OpenAlertEvent::AWARD_COIN_ALERT, engine::Owner::forever(),
            [this](const OpenAlertEvent& event) { alerts.push_back(event.initObj.asInt()); });
        user().loadUserData(Value());
    }
    // The gateway address is static and would otherwise stay set for the tests that follow.
    ~ActivePlayer() { core::RemoteService::SERVICES_GATEWAY.clear(); }

    // Counts each request and answers its first call with whatever reply holds at that moment, so
    // a test can change the outcome between two awards.
    engine::HttpResponse answer(const engine::HttpRequest& sent) {
        ++awardCalls;
        auto call = engine::Amf0::readPacket(sent.body);
        engine::RemotingPacket packet;
        packet.messages.push_back({call->messages.at(0).responseUri + "/onResult", "null", reply});
        return {.status = 200, .headers = {}, .body = *engine::Amf0::writePacket(packet)};
    }
    void touch() { root->dispatch(engine::TouchEvent::TOUCH); }

    Value reply = 25;
    int awardCalls = 0;
    std::vector<int> alerts;
};

TEST(UserModel, StopsTheMeterWhenThePlayerStopsTouching) {
    ActivePlayer player;
    EXPECT_TRUE(player.user().activeTimeRunning());
    player.touch();
    player.host.run(12);
    EXPECT_FALSE(player.user().activeTimeRunning());
    // The touch starts the 10 idle seconds. The meter stops when they are over, so 10 of the 12
    // seconds count and 50 remain.
    EXPECT_EQ(player.user().activeTimeLeft(), 50);

    // A touch resumes the meter from 50 and does not refill it. After 5.5 seconds 45 remain, as
    // whole seconds are counted.
    player.touch();
    EXPECT_TRUE(player.user().activeTimeRunning());
    player.host.run(5.5);
    player.user().stopActiveTimer();
    EXPECT_FALSE(player.user().activeTimeRunning());
    EXPECT_EQ(player.user().activeTimeLeft(), 45);
}

TEST(UserModel, PaysTheAwardWhenTheMeterIsFullAndStartsAgain) {
    ActivePlayer player;
    for (int second = 0; second < 60; ++second) {
        // A touch each second keeps the idle limit of 10 from stopping the meter before its 60
        // seconds are full.
        player.touch();
        player.host.run(1);
    }
    // One more second for the award call to be sent and answered.
    player.host.run(1);
    EXPECT_EQ(player.awardCalls, 1);
    EXPECT_EQ(player.user().coins(), 25);
    EXPECT_THAT(player.alerts, ElementsAre(25));
    EXPECT_TRUE(player.user().activeTimeRunning());
    // A lower bound, because up to two seconds of the new round may already have passed.
    EXPECT_GE(player.user().activeTimeLeft(), 58);
    EXPECT_THAT(player.queued(), IsEmpty()) << "the award is the server's own grant";

    // An answer that grants nothing pays nothing, and the meter starts again.
    player.reply = false;
    for (int second = 0; second < 61; ++second) {
        player.touch();
        player.host.run(1);
    }
    EXPECT_EQ(player.awardCalls, 2);
    EXPECT_EQ(player.user().coins(), 25);
    EXPECT_TRUE(player.user().activeTimeRunning());
}

TEST(UserModel, NeverFillsAMeterOfNoDuration) {
    ActivePlayer player;
    player.setConfig(R"({"ACTIVE_TIME_AWARD": 25, "ACTIVE_TIME_DURATION": 0,
                         "ACTIVE_TIME_IDLE": 10})");
    // The constructor has already started a meter of 60 seconds. Loading again applies the
    // duration of 0, and touches then neither start the meter nor lead to an award call.
    player.user().loadUserData(Value());
    for (int second = 0; second < 30; ++second) {
        player.touch();
        player.host.run(1);
    }
    EXPECT_FALSE(player.user().activeTimeRunning());
    EXPECT_EQ(player.awardCalls, 0);
    EXPECT_EQ(player.user().activeTimeLeft(), 0);
}

} // namespace
} // namespace fendle
