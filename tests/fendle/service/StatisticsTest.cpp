/*
 * Follows a statistics event from addStatsEvent() to the posts. An event is kept in the user
 * record, under "stats" for the statistics endpoint, under "awsStats" for the stream, or under
 * both, until sendStatsEvents() takes the records out and sends them. The stream goes through the
 * server's relay, or through the page once credentials are held. The endpoints and switches are
 * static, and each new CallsContext sets them again, so a test may clear them freely.
 */
#include <gmock/gmock.h>

#include "engine/data/Md5.h"
#include "fendle/service/CallsContext.h"

namespace fendle {
namespace {

using engine::Value;
using testing::ElementsAre;

// Keeps the order of the items, so a test can compare what was recorded and when with a single
// list.
std::vector<std::string> typesOf(const Value& items) {
    std::vector<std::string> types;
    for (const Value& item : items.items()) {
        types.push_back(item["type"].asText());
    }
    return types;
}

struct Statistics : testing::Test {
    explicit Statistics(bool mobile = false) : context(mobile) {}

    // Reads the first of the two categories, appStats. The record is fetched anew on each call, so
    // the result reflects the events added so far.
    Value stored() { return context.record()["stats"][0]["items"]; }
    Value streamed() { return context.record()["awsStats"]; }

    CallsContext context;
    CallsMap& calls = *context.calls;
};

// TEST_F makes its fixture without arguments, so the mobile build needs a type of its own to pass
// the flag.
struct MobileStatistics : Statistics {
    MobileStatistics() : Statistics(true) {}
};

TEST_F(Statistics, KeepsAWebRecordWithItsFourFieldsAndCopiesItToTheStream) {
    context.connect("tok");
    context.host.run(2.5);
    calls.addStatsEvent("score", Value::object({{"level_id", 4}, {"score", 1500}}));

    const Value record = context.record()["stats"];
    // Both categories are written with the first event, even though userStats has no items.
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[1]["category"].asText(), "userStats");
    EXPECT_EQ(record[1]["items"].size(), 0u);
    const Value data = stored()[0]["data"];
    EXPECT_EQ(stored()[0]["type"].asText(), "score");
    EXPECT_EQ(data["gameId"].asText(), "vovuzazuz");
    EXPECT_EQ(data["platform"].asText(), "facebook_desktop");
    EXPECT_EQ(data["uid"].asText(), "1001");
    // The host has run for 2.5 seconds, which gives 2.
    EXPECT_EQ(data["timestamp"].asNumber(), 2) << "whole seconds, the fraction dropped";
    EXPECT_EQ(data["score"].asInt(), 1500);
    ASSERT_EQ(streamed().size(), 1u);
    EXPECT_EQ(streamed()[0]["type"].asText(), "score");
    EXPECT_EQ(streamed()[0]["platform"].asText(), "facebook_desktop");
    // The guest flag belongs to the mobile stream; a web record does not carry it at all.
    EXPECT_FALSE(streamed()[0].has("isGuest"));
}

TEST_F(Statistics, StreamsSomeRecordsUnderOtherNamesAndSomeOnly) {
    for (const char* type : {"buyer_stats", "purchase_award", "level_fail", "bubble_delta",
                             "helper_pre", "daily_bonus_award"}) {
        calls.addStatsEvent(type, Value::object({{"level_id", 1}}));
    }
    // Six events go in and four are kept for the statistics: purchase_award and daily_bonus_award
    // are not among them.
    EXPECT_THAT(typesOf(stored()),
                ElementsAre("buyer_stats", "level_fail", "bubble_delta", "helper_pre"));
    // Here level_fail, bubble_delta and helper_pre appear as fail_reason, moves_left and helper.
    // The two events buyer_stats and purchase_award leave a single purchase_award between them.
    EXPECT_THAT(typesOf(streamed()), ElementsAre("purchase_award", "fail_reason", "moves_left",
                                                 "helper", "daily_bonus_award"));
}

TEST_F(Statistics, ASendTakesTheKeptRecordsOutAndPostsThemOnce) {
    calls.addStatsEvent("attempts", Value::object({{"level_id", 2}}));
    calls.sendStatsEvents();
    // The first send has emptied the record, so this one finds nothing to post.
    calls.sendStatsEvents();

    // Checked before posts() runs the host, which shows that the records leave the store at the
    // send and not when an answer arrives.
    EXPECT_FALSE(context.record().has("stats"));
    EXPECT_FALSE(context.record().has("awsStats"));
    const auto posts = context.posts();
    ASSERT_EQ(posts.size(), 2u) << "one post for the statistics and one for the stream";
    EXPECT_EQ(posts[0].path, "/streamRelay");
    EXPECT_EQ(posts[1].path, "/stats");
    // The statistics wrap their categories in an object with a "data" member, while the relay
    // below gets the bare list of records.
    const Value sent = ModelContext::json(posts[1].fields["data"].asText());
    EXPECT_EQ(sent["data"][0]["category"].asText(), "appStats");
    EXPECT_EQ(sent["data"][0]["items"][0]["type"].asText(), "attempts");
    // A player without a token signs the relay with "null".
    EXPECT_EQ(posts[0].fields["token"].asText(), "null");
    // The relay's digest puts the token before the id, the reverse of the social digest, and
    // covers just those two.
    EXPECT_EQ(posts[0].fields["hash"].asText(), engine::Md5::hex("null1001"));
    EXPECT_EQ(ModelContext::json(posts[0].fields["data"].asText())[0]["type"].asText(), "attempts");
}

TEST_F(Statistics, UnsetEndpointsAndTheMasterSwitchTurnTheirPartsOff) {
    CallsMap::STATS_ENDPOINT.clear();
    calls.addStatsEvent("attempts", Value::object());
    EXPECT_FALSE(context.record().has("stats"));
    // The stream has its own endpoint, so it still takes the event.
    EXPECT_EQ(streamed().size(), 1u);

    CallsMap::AWS_INIT_ENDPOINT.clear();
    calls.addStatsEvent("attempts", Value::object());
    // Still the one record from before: without the credentials endpoint the stream takes no more
    // events.
    EXPECT_EQ(streamed().size(), 1u);

    SetupMap::SEND_STATS = false;
    // Set again so that the switch alone is what stops the event.
    CallsMap::STATS_ENDPOINT = "http://api.test/stats";
    calls.addStatsEvent("attempts", Value::object());
    // One stream record is still waiting, and the switch holds that back as well.
    calls.sendStatsEvents();
    calls.funnel("loadingStart");
    // The funnel ignores the switch but posts a step once, so the repeat adds nothing. The path is
    // made of the endpoint, the step and the game's id.
    calls.funnel("loadingStart");
    EXPECT_THAT(context.paths(), ElementsAre("/funnel/loadingStart/vovuzazuz"));

    CallsMap::FUNNEL_ENDPOINT.clear();
    // A step not sent before, so it is the empty endpoint and not the check for repeats that stops
    // it. The one path counted is the earlier post.
    calls.funnel("loadingHalf");
    EXPECT_EQ(context.paths().size(), 1u);
}

TEST_F(Statistics, TheWebAsksForStreamCredentialsAtEveryStartAndNeverKeepsThem) {
    // Together with a page that is present, this lets the stream go out through the page instead
    // of the relay.
    CallsMap::IS_BROWSER_AWS_COMPAT = true;
    context.host.scriptedPage().setPresent(true);
    context.connect("tok");
    // Stands for keys left in the record by an earlier run, which the start has to remove.
    context.record().set("awsAuth", Value::object({{"AccessKeyId", "old"}}));
    context.answer = R"({"AccessKeyId": "A", "SecretAccessKey": "S", "SessionToken": "T"})";
    calls.initAWSStats();
    EXPECT_FALSE(context.record().has("awsAuth"));
    const auto posts = context.posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "/streamCredentials");
    EXPECT_EQ(posts[0].fields["hash"].asText(), engine::Md5::hex("tok1001"));
    // Holds only once the answer has come in, which the posts() call above has seen to.
    EXPECT_TRUE(calls.hasStreamCredentials());

    calls.addStatsEvent("helper_use", Value::object({{"helper_id", "smash"}}));
    calls.sendStatsEvents();
    const auto& made = context.host.scriptedPage().calls();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].function, "postToAWSKinesis");
    // The first three arguments are the credentials in the order of the answer, as JSON texts. The
    // rest is not compared.
    EXPECT_THAT(std::vector(made[0].arguments.begin(), made[0].arguments.begin() + 3),
                ElementsAre("\"A\"", "\"S\"", "\"T\""));
    // Searches the whole store as text, so credentials kept under any name would be found.
    const std::string storedText = *engine::Json::write(Context::storageManager().data());
    EXPECT_EQ(storedText.find("SessionToken"), std::string::npos);

    // An answer without keys leaves the stream to the relay.
    context.answer = "{}";
    calls.initAWSStats();
    // Delivers the empty answer; before that, the outcome of the new request is not known.
    context.host.run(0.1);
    EXPECT_FALSE(calls.hasStreamCredentials());
}

TEST_F(MobileStatistics, NamesTheDeviceAndTellsTheStreamOfAGuest) {
    calls.addStatsEvent("rating", Value::object({{"rated", 1}}));
    EXPECT_EQ(stored()[0]["data"]["gameId"].asText(), "vovuzazuz_android");
    // A player without a token counts as a guest; after connect() the prefix turns into
    // "facebook".
    EXPECT_EQ(stored()[0]["data"]["platform"].asText(), "guest_android");
    EXPECT_TRUE(streamed()[0]["isGuest"].asBool());

    // Changed between two events to show that the names are worked out for each event and not once
    // at the start.
    SetupMap::PLATFORM = "Amazon";
    context.connect("tok");
    calls.addStatsEvent("rating", Value::object({{"rated", 1}}));
    EXPECT_EQ(stored()[1]["data"]["gameId"].asText(), "vovuzazuz_aws");
    EXPECT_EQ(stored()[1]["data"]["platform"].asText(), "facebook_aws");
    EXPECT_FALSE(streamed()[1]["isGuest"].asBool());
}

TEST(StarsAchieved, NamesOneToThreeStars) {
    EXPECT_EQ(CallsMap::starsAchieved(1), "one_star");
    EXPECT_EQ(CallsMap::starsAchieved(3), "three_stars");
    // Numbers outside 1 to 3 give an empty text rather than the nearest name.
    EXPECT_EQ(CallsMap::starsAchieved(0), "");
    EXPECT_EQ(CallsMap::starsAchieved(4), "");
}

} // namespace
} // namespace fendle
