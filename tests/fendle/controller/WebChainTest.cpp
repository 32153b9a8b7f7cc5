/*
 * Runs the whole start of the web build against a test server, from the page's variables to the
 * first screen that gives the player control or to an alert. Each test signs a player in, takes
 * the page made for that player, changes it or the chain where needed, and only then starts the
 * chain, because the start reads both. It then runs until a condition holds and checks the screens
 * asked for, the alerts, the game's state or the requests sent. An intercept set on the chain can
 * watch a request or answer it.
 */
#include <gmock/gmock.h>

#include "engine/data/FormEncoding.h"
#include "engine/data/Json.h"
#include "engine/data/Md5.h"
#include "engine/scene/TextField.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/ChainFixture.h"
#include "fendle/controller/LoadController.h"
#include "fendle/model/DailyBonusModel.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/screens/StartScreen.h"

namespace fendle {
namespace {

using testing::Contains;
using testing::ElementsAre;

// The order of the members matters: player is signed in through the server of chain, which must
// therefore be built first.
struct WebChain : testing::Test {
    ChainFixture chain;
    server::testing::Player player = chain.server.client().signIn("Ada");

    // The start screen is the first one asked for, so a second screen or any alert ends the wait.
    // A failed start thus stops at once and shows up in the checks that follow.
    bool gaveControl() { return chain.screensAsked().size() > 1 || !chain.alerts().empty(); }
    // Gives an empty text while the start screen or its field does not exist.
    std::string percent() {
        StartScreen* start = chain.startScreen();
        return start && start->txtLoadingPercent() ? start->txtLoadingPercent()->text() : "";
    }
};

TEST_F(WebChain, TakesAConnectedPlayerFromTheStartScreenToTheMap) {
    chain.start({.page = chain.webPage(player)});
    ASSERT_TRUE(chain.runUntil([this] { return gaveControl(); }));
    EXPECT_THAT(chain.screensAsked(), ElementsAre("startScreen", "mapScreen"));
    EXPECT_TRUE(chain.alerts().empty());
    EXPECT_EQ(percent(), "Loading: 100%");
    EXPECT_TRUE(Context::loadController().gameDataLoaded());
    // The tuning that play reads came with the data.
    EXPECT_TRUE(GameModel::SCORING["match"].isList());
    EXPECT_GT(DailyBonusModel::SPIN_COST, 0);
    EXPECT_EQ(Context::userModel().userId(), player.id);
    EXPECT_THAT(chain.serverPaths(), Contains(""));
}

TEST_F(WebChain, SendsAFirstRunStraightIntoLevelOne) {
    auto page = chain.webPage(player);
    // Page variables are texts, so the flag is "true" in quotes. It makes level one take the place
    // of the map.
    page["firstRun"] = "true";
    chain.start({.page = page});
    ASSERT_TRUE(chain.runUntil([this] { return gaveControl(); }));
    EXPECT_THAT(chain.screensAsked(), ElementsAre("startScreen", "gameScreen"));
    EXPECT_TRUE(SetupMap::FIRST_RUN);
}

TEST_F(WebChain, PingsThatThePlayerIsOnlineOnOneTimerHoweverOftenTheMapIsReached) {
    auto page = chain.webPage(player);
    page["statsEndpoint"] = std::string(ChainFixture::API) + "/stats";
    chain.start({.page = page});
    ASSERT_TRUE(chain.runUntil([this] { return gaveControl(); }));
    // Two further calls on top of the one made when the map was reached. Each sends an initial
    // ping, but none may add a timer.
    Context::loadController().pingOnlineUser(true);
    Context::loadController().pingOnlineUser(true);
    // The period comes from the loaded configuration, so it is read after the start. At 0 the run
    // below would cover no periods.
    const double period = Context::config()["ONLINE_USER_PING"].asNumber();
    ASSERT_GT(period, 0);
    // Long enough for three ticks, with a second to spare so that the third is sent.
    chain.host().run(3 * period + 1);
    std::vector<bool> pings;
    for (const engine::HttpRequest& request : chain.host().scriptedHttp().requests()) {
        if (!request.url.ends_with("/stats")) {
            continue;
        }
        // The body is a form whose data field holds JSON text, hence the two decoding steps.
        const auto sent = engine::Json::read(
            engine::FormEncoding::decode(engine::textOf(request.body))["data"].asText());
        ASSERT_TRUE(sent);
        for (const engine::Value& record : (*sent)["data"][0]["items"].items()) {
            // Records of other types go to the same address and are passed over.
            if (record["type"].asText() == "log_online_users") {
                pings.push_back(record["data"]["initialLogin"].asBool());
            }
        }
    }
    // Three initial pings, one from the map and two from the calls above, then three from the
    // timer. A timer for each call would give nine of the latter.
    EXPECT_THAT(pings, ElementsAre(true, true, true, false, false, false));
}

TEST(WebChainStatistics, AskForTheStreamCredentialsAsThePlayerOnlyWhenThePageCanPostThem) {
    struct Case {
        const char* compatible;
        std::size_t asked;
    };
    // The flag on the page decides whether the credentials are requested once or not at all.
    for (const Case& each : {Case{"true", 1}, Case{"false", 0}}) {
        ChainFixture web;
        const server::testing::Player ada = web.server.client().signIn("Ada");
        std::vector<std::pair<engine::Value, int>> asked;
        web.intercept =
            [&web,
             &asked](const engine::HttpRequest& request) -> std::optional<engine::HttpResponse> {
            if (!request.url.ends_with("/streamCredentials")) {
                // No answer here lets the request take its usual way.
                return std::nullopt;
            }
            // The request still goes to the test server, so the status kept is the server's own
            // verdict and not a made-up one.
            engine::HttpResponse answer = web.forward(request);
            asked.emplace_back(engine::FormEncoding::decode(engine::textOf(request.body)),
                               answer.status);
            return answer;
        };
        auto page = web.webPage(ada);
        page["awsInitEndpoint"] = std::string(ChainFixture::API) + "/streamCredentials";
        page["isBrowserAWSCompat"] = each.compatible;
        web.start({.page = page});
        ASSERT_TRUE(web.runUntil([&web] { return web.screensAsked().size() > 1; }));
        ASSERT_EQ(asked.size(), each.asked) << each.compatible;
        for (const auto& [form, status] : asked) {
            EXPECT_EQ(status, 200) << "the server takes the player's own request";
            EXPECT_EQ(form["userId"].asText(), ada.id);
            EXPECT_EQ(form["token"].asText(), ada.token);
            // The hash covers the token followed directly by the id; the other order would give a
            // different value.
            EXPECT_EQ(form["hash"].asText(), engine::Md5::hex(ada.token + ada.id));
        }
        // The server keeps no stream of its own: the game holds no credentials and uses the relay.
        EXPECT_FALSE(Context::callsMap().hasStreamCredentials());
    }
}

TEST(WebChainFailures, EndInTheFatalAlert) {
    struct Case {
        const char* what;
        // Receives both the chain and the page, since a start can be spoilt through either.
        std::function<void(ChainFixture&, std::map<std::string, std::string>&)> spoil;
    };
    const Case cases[] = {
        {"a page without the gateway",
         [](ChainFixture&, std::map<std::string, std::string>& page) { page.erase("gameServer"); }},
        {"game data that does not decode",
         [](ChainFixture& chain, std::map<std::string, std::string>&) {
             chain.addAsset("/assets/webData.bin", "not a zlib stream");
         }},
        {"a password that the server refuses",
         [](ChainFixture&, std::map<std::string, std::string>& page) {
             page["servicesHash"] = "wrong";
         }},
        {"a null answer to the init call",
         [](ChainFixture& chain, std::map<std::string, std::string>&) {
             // Replaces the answer to this one call, while the server itself stays as it was.
             chain.intercept = ChainFixture::nullAnswerTo("InitService.initGame");
         }},
    };
    for (const Case& each : cases) {
        ChainFixture spoilt;
        const server::testing::Player ada = spoilt.server.client().signIn("Ada");
        auto page = spoilt.webPage(ada);
        // Has to come before start, which takes the page and loads the assets.
        each.spoil(spoilt, page);
        spoilt.start({.page = page});
        ASSERT_TRUE(spoilt.runUntil([&spoilt] { return !spoilt.alerts().empty(); })) << each.what;
        EXPECT_EQ(spoilt.alerts()[0]["type"], "fatalError") << each.what;
        // All four causes end in the same alert, so the name of the case is printed to tell which
        // one failed.
        EXPECT_EQ(spoilt.alerts()[0]["error"], "alert_serverError_gameData") << each.what;
        EXPECT_THAT(spoilt.screensAsked(), testing::Not(Contains("mapScreen"))) << each.what;
    }
}

} // namespace
} // namespace fendle
