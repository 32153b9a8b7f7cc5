// The game's calls maps against the local server: every request that the game makes is one that
// the server takes, and every answer that the game reads has what the game reads in it.

#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/service/RemoteService.h"
#include "engine/data/Amf0.h"
#include "fendle/model/DailyBonusModel.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsContext.h"
#include "server/ServerFixture.h"

namespace fendle {
namespace {

using engine::Value;

constexpr const char* SERVER = "http://server.test";

/// A calls map whose posts reach a real server, with every answer's status kept by path.
struct AgainstTheServer : testing::Test {
    explicit AgainstTheServer(bool mobile = true) : context(mobile) {
        SetupMap::API_PATH = std::string(SERVER) + "/api";
        SetupMap::SECRET_KEY = server.mobileSecret();
        CallsMap::STATS_ENDPOINT = SetupMap::API_PATH + "/stats";
        CallsMap::AWS_INIT_ENDPOINT = SetupMap::API_PATH + "/streamCredentials";
        CallsMap::AWS_RELAY_ENDPOINT = SetupMap::API_PATH + "/streamRelay";
        CallsMap::FUNNEL_ENDPOINT = SetupMap::API_PATH + "/funnel";
        context.host.scriptedHttp().route(SERVER, [this](const engine::HttpRequest& request) {
            const std::string path = request.url.substr(std::string_view(SERVER).size());
            // The gateway takes remoting packets; every other address takes forms.
            const char* type =
                path == "/api" ? "application/x-amf" : "application/x-www-form-urlencoded";
            auto answer =
                server.client().http().Post(path.c_str(), engine::textOf(request.body), type);
            const int status = answer ? answer->status : 0;
            if (path == "/api" && status == 200) {
                countSkippedCalls(answer->body);
            }
            statuses.emplace_back(path.substr(std::string_view("/api").size()), status);
            return engine::HttpResponse{.status = status,
                                        .body = engine::bytesOf(answer ? answer->body : "")};
        });
        context.host.scriptedSocial().setSupported(true);
    }

    /// The answer's text that the callback got.
    CallsMap::TextHandler keep(std::optional<Value>& answer) {
        return {&owner,
                [&answer](const std::string& text) { answer = engine::Json::read(text).value(); }};
    }

    void settle() { context.host.run(0.2); }

    /// Adds up the calls that a batch's answer says the server skipped.
    void countSkippedCalls(const std::string& body) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(body.data());
        auto reply = engine::Amf0::readPacket(std::span(bytes, body.size()));
        ASSERT_TRUE(reply);
        for (const engine::RemotingMessage& message : reply->messages) {
            skippedCalls += message.body["skipped"].asInt();
        }
    }

    /// The paths that the server did not take.
    std::vector<std::string> refused() {
        settle();
        std::vector<std::string> paths;
        for (const auto& [path, status] : statuses) {
            if (status != 200) {
                paths.push_back(path + " " + std::to_string(status));
            }
        }
        return paths;
    }

    server::testing::ServerFixture server;
    CallsContext context;
    engine::Scope owner;
    std::vector<std::pair<std::string, int>> statuses;
    int skippedCalls = 0;
};

TEST_F(AgainstTheServer, AGuestStartsSignsInMergesAndReadsItsSocialData) {
    MobileCallsMap& calls = *context.mobileCalls;
    context.user().setFacebookId("unidentified");
    std::optional<Value> guest;
    calls.initMobiGuest(keep(guest), nullptr);
    settle();
    ASSERT_TRUE(guest);
    const std::string guestId = (*guest)["userId"].asText();
    EXPECT_FALSE(guestId.empty());
    EXPECT_FALSE((*guest)["servicesHash"].asText().empty());
    EXPECT_TRUE((*guest)["gameServers"][0].asText().ends_with("/api"));

    // The guest comes back with its id, then signs in with the login service and is merged.
    context.user().setFacebookId(guestId);
    context.user().setPassword((*guest)["servicesHash"].asText());
    std::optional<Value> again;
    calls.initMobiGuest(keep(again), nullptr);
    const server::testing::Player player = server.client().signIn("Nell");
    context.user().setFacebookId(player.id);
    context.connect(player.token);
    std::optional<Value> merged;
    calls.mergeGuestToFB(guestId, keep(merged), nullptr);
    std::optional<Value> init;
    calls.initMobi(keep(init), nullptr);
    std::optional<Value> social;
    calls.getFBData(keep(social));
    calls.changeLocale("pt");
    calls.deleteApprequests({"no-such-request"});
    settle();

    EXPECT_EQ((*again)["userId"].asText(), guestId);
    EXPECT_EQ((*merged)["mergeStatus"].asInt(), MobileCallsMap::MERGED);
    EXPECT_FALSE((*init)["servicesHash"].asText().empty()) << "a valid token earns a password";
    EXPECT_TRUE((*social)["userQuery"]["inviteFriends"].isList());
    EXPECT_TRUE((*social)["appQuery"]["appRequests"].isList());
    EXPECT_THAT(refused(), testing::IsEmpty());

    std::optional<Value> relocated;
    calls.initMobi(keep(relocated), nullptr);
    settle();
    EXPECT_EQ((*relocated)["locale"].asText(), "pt");
}

TEST_F(AgainstTheServer, TakesEveryShareStatisticAndFunnelStep) {
    CallsMap& calls = *context.calls;
    const server::testing::Player player = server.client().signIn("Nell");
    context.user().setFacebookId(player.id);
    context.connect(player.token);
    calls.setHasPublishPermission(true);
    calls.shareLevelComplete(1, 900, 2);
    calls.sharePassFriend("2", 1);
    calls.shareUnlockBooster("smash");
    calls.shareUnlockZone(2);
    calls.shareBeatABoss(5);
    calls.shareWinBonus(30);
    calls.shareHighscore(player.id, 900);
    calls.addStatsEvent("score", Value::object({{"level_id", 1}, {"score", 900}}));
    calls.sendStatsEvents();
    calls.funnel("loadingStart");

    EXPECT_THAT(refused(), testing::IsEmpty());
    EXPECT_EQ(statuses.size(), 10u);
}

/// The levels 1 to `count`, each a plain score level.
Value levelRows(int count) {
    std::string rows = "[";
    for (int number = 1; number <= count; ++number) {
        rows += fmt::format(R"({}[{}, "score", [50, 75, 90], {{"score": 1000}}, "o", null, ""])",
                            number > 1 ? "," : "", number);
    }
    return ModelContext::json(rows + "]");
}

TEST_F(AgainstTheServer, KeepsWhatTheAccountModelKeptThroughItsQueuedCalls) {
    // The model and the server read the same game data: its tuning, ten levels, its chest and
    // its lock.
    std::ifstream file(server.dataFolder() / "gameData.json");
    const Value gameData = ModelContext::json(
        std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    Context::registerConfig(gameData["CONFIG"]);
    ASSERT_TRUE(context.levels().loadLevels(levelRows(10)));
    ASSERT_TRUE(context.levels().loadChests(gameData["CHESTS"]));
    ASSERT_TRUE(context.levels().loadLocks(gameData["LOCKS"]));

    const server::testing::Player player = server.client().signIn("Nell");
    UserModel& user = context.user();
    user.setFacebookId(player.id);
    core::RemoteService::SERVICES_GATEWAY = SetupMap::API_PATH;
    core::RemoteService::USERNAME = player.id;
    core::RemoteService::PASSWORD = player.password;
    context.sendingDisabled = false;
    user.loadUserData(server.client().initGame(player)["userData"]);
    const auto play = [&user](int level, int score, int stars) {
        user.setCurrentLevel(level);
        user.saveUserScore(score, stars);
    };
    play(1, 0, 0);   // lost twice at the next level
    play(1, 0, 1);   // a lost level can carry stars, but saves none
    play(1, 500, 1); // one new star
    play(1, 900, 3); // two more
    play(1, 300, 3); // a lower replay pays nothing
    play(2, 0, 0);
    play(2, 700, 2);
    play(1, 0, 0); // a lost replay of an earlier level leaves the failures alone
    play(3, 0, 0);
    EXPECT_TRUE(user.removeCoins(15));
    EXPECT_FALSE(user.removeCoins(100000));
    EXPECT_TRUE(user.removeCoins(0));
    EXPECT_TRUE(user.openChest(1));
    EXPECT_FALSE(user.openChest(1));
    EXPECT_TRUE(user.buyValue(10));
    EXPECT_TRUE(user.rateGame());
    EXPECT_FALSE(user.rateGame());
    EXPECT_TRUE(user.removeCash(1));

    // The game's own queue sends the calls, in as many batches as its answers allow.
    settle();
    EXPECT_FALSE(Context::serverQueue().hasCallsInQueue()) << "every batch was answered";
    EXPECT_THAT(refused(), testing::IsEmpty());
    EXPECT_EQ(skippedCalls, 0) << "every call that the model queued makes sense to the server";

    const Value kept = server.client().initGame(player)["userData"];
    const Value local = user.user()->toObject();
    // 100 to start, 10 + 20 + 20 for new stars, 15 spent, 40 in the chest, 10 for value, 25 for
    // the rating.
    EXPECT_EQ(local["coins"].asInt(), 190);
    EXPECT_EQ(local["failedAttempts"].asInt(), 1);
    for (const char* field : {"coins", "cash", "value", "highScores", "levelStars", "chests",
                              "ratings", "failedAttempts", "points", "xpLevel"}) {
        EXPECT_EQ(engine::Json::write(kept[field]).value(),
                  engine::Json::write(local[field]).value())
            << field;
    }
}

TEST_F(AgainstTheServer, ShowsAndCreditsTheDailyBonusThatTheServerBooked) {
    std::ifstream file(server.dataFolder() / "gameData.json");
    const Value gameData = ModelContext::json(
        std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    DailyBonusModel::loadSettings(gameData["DAILY_BONUS"]);
    DailyBonusModel::SPIN_COST_CURRENCY = "coins";
    Context::container().add<FriendsModel>(std::make_shared<FriendsModel>());
    auto& bonus = Context::container().add<DailyBonusModel>(std::make_shared<DailyBonusModel>());

    // On the server the player comes back for the second day in a row and has one friend.
    const server::testing::Player player = server.client().signIn("Dora");
    const server::testing::Player friendOf = server.client().signIn("A friend");
    server.client().batch(friendOf, Value::list({server::testing::item(
                                        "UserService", "saveUserData", Value::list({1, 500, 1}))}));
    server.client().initGame(player);
    server.advanceSeconds(86400);
    const Value state = server.client().initGame(player);
    ASSERT_EQ(state["dailyBonus"]["returnDays"].asInt(), 2);

    // The device knows of neither: its friend list never came, and its day count is its own.
    UserModel& user = context.user();
    user.setFacebookId(player.id);
    core::RemoteService::SERVICES_GATEWAY = SetupMap::API_PATH;
    core::RemoteService::USERNAME = player.id;
    core::RemoteService::PASSWORD = player.password;
    user.loadUserData(state["userData"]);
    bonus.loadDailyBonus(Value::object({{"freeSpin", true}, {"returnDays", 0}}));
    ASSERT_EQ(bonus.returnBonus() + bonus.friendsBonus(), 0);

    for (const bool paid : {false, true}) {
        const int before = user.coins();
        int answers = 0;
        bonus.spinSlots({&owner, [&answers](const Value&) { ++answers; }});
        settle();
        ASSERT_EQ(answers, 1) << paid;
        // What the panel credits once the counters have counted.
        const int shown = bonus.spinBonus() + bonus.returnBonus() + bonus.friendsBonus();
        user.alterCurrency(shown, DailyBonusModel::PRIZES_CURRENCY);
        EXPECT_EQ(bonus.spinBonus(), 50) << paid;
        EXPECT_EQ(bonus.returnBonus(), 10) << paid;
        EXPECT_EQ(bonus.friendsBonus(), 1) << paid;
        EXPECT_EQ(user.coins(), before + shown - (paid ? DailyBonusModel::SPIN_COST : 0)) << paid;
        EXPECT_EQ(user.coins(), server.client().initGame(player)["userData"]["coins"].asInt())
            << paid;
    }
    DailyBonusModel::loadSettings(Value::object());
    DailyBonusModel::SPIN_COST_CURRENCY = "cash";
}

} // namespace
} // namespace fendle
