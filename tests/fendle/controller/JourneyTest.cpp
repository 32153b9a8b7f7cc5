/*
 * Plays whole runs of the game against the test server, with restarts between, on the web build
 * and three mobile ones. Runs holds the chain, the player and a list of the events heard;
 * startAndWait starts a run and listens to its dispatcher, and the tests then act through the
 * Context models and wait with runUntil. The host and the server live on while the chain is
 * stopped and started, which is how progress, purchases and accounts can be compared over a
 * restart. Anything taken from Context belongs to one run and has to be fetched again after the
 * next start.
 */
#include <gmock/gmock.h>

#include "core/managers/StorageManager.h"
#include "core/service/ServerQueue.h"
#include "engine/base/Actor.h"
#include "engine/data/FormEncoding.h"
#include "engine/data/Json.h"
#include "fendle/Context.h"
#include "fendle/controller/ChainFixture.h"
#include "fendle/events/ProductEvent.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/ProductsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/screens/StartScreen.h"

namespace fendle {
namespace {

using engine::Value;
using testing::Contains;
using testing::Not;
using Kind = hosts::DeviceProfile::Kind;

/// One build on one kind of device.
struct Build {
    // Serves as the suffix of the test names through nameOf, so it has to be unique and may hold
    // only letters, digits and underscores.
    const char* name;
    bool mobile;
    Kind device;
};

// The web build names a device too, because Runs passes one to the ChainFixture in either case;
// the mobile flag chooses how the game is started.
constexpr Build WEB{"Web", false, Kind::Android};
constexpr Build ANDROID{"Android", true, Kind::Android};
constexpr Build IOS{"iOS", true, Kind::Ios};
constexpr Build AMAZON{"Amazon", true, Kind::Amazon};

std::string nameOf(const testing::TestParamInfo<Build>& info) {
    return info.param.name;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Build.
// Without it a failing test would print the parameter as raw bytes.
void PrintTo(const Build& build, std::ostream* out) {
    *out << build.name;
}

/// A player's runs of the game on one build, against the real server, with restarts between.
struct Runs {
    explicit Runs(const Build& build) : chain(true, build.device), mobile(build.mobile) {}

    // Declared before webPlayer, as is mobile, because the initialiser of webPlayer reads both and
    // members are initialised in the order of their declaration.
    ChainFixture chain;
    bool mobile;
    /// The web player, signed in at the server; the mobile player is the guest of the first run.
    server::testing::Player webPlayer =
        mobile ? server::testing::Player{} : chain.server.client().signIn("Ada");
    engine::Actor listener;
    // Names of the events heard, in order. Nothing here clears the list, so the counts run on over
    // restarts, and a test that restarts has to compare with an earlier count.
    std::vector<std::string> heard;

    /// Starts the game and runs it until the player has control; tells whether it came.
    bool startAndWait() {
        auto page = chain.webPage(webPlayer);
        // Gives the page an address for statistics under the API, so that a test can find those
        // requests by their ending "/stats".
        page["statsEndpoint"] = std::string(ChainFixture::API) + "/stats";
        chain.start(mobile ? ChainFixture::Start{.mobile = true}
                           : ChainFixture::Start{.page = page});
        // Listens to one event type and notes its name. The dispatcher is that of the run just
        // started, so the listening is set up again at each start, before runUntil lets the chain
        // go on.
        const auto hear = [this](const auto& type) {
            listener.listen(Context::dispatcher(), type,
                            [this, name = type.name] { heard.emplace_back(name); });
        };
        hear(ProductEvent::PAYMENT_SUCCESS);
        hear(ProductEvent::PAYMENT_FAILED);
        hear(UserEvent::USER_LOGIN);
        hear(UserEvent::USER_LOGIN_FAILED);
        hear(UserEvent::USER_LOADED);
        return chain.runUntil([this] { return hasControl(); });
    }
    /// The buttons of an online player without Facebook, the map, or an alert.
    bool hasControl() const {
        StartScreen* start = chain.startScreen();
        // An alert also counts as control, since the chain waits for the player there. A true
        // result therefore does not mean that the start went well, and the tests look at the
        // alerts separately.
        return (start && start->startGameButton() && start->startGameButton()->visible()) ||
               chain.screensAsked().size() > 1 || !chain.alerts().empty();
    }
    int count(std::string_view type) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), type));
    }
    // True once no call waits in the queue. Tests wait for it before a stop so that the server has
    // what the player did.
    static bool queueSent() { return !Context::serverQueue().hasCallsInQueue(); }

    /// Plays level 1 to a win of the score given, as the board would report it.
    static LevelResult winLevelOne(int score) {
        GameModel& game = Context::gameModel();
        game.startGame(1, {});
        game.setPlaying(true);
        // SCORING is static and shared with the rest of the program. It is swapped for a table in
        // which one REMOVE_ICE event is worth the whole score, so a single dispatch reaches for
        // example 5000, and it is put back before the level ends.
        const Value scoring = GameModel::SCORING;
        GameModel::SCORING = Value::object({{std::string(ScoreEvent::REMOVE_ICE.name), score}});
        Context::dispatcher()->dispatch(ScoreEvent::REMOVE_ICE);
        GameModel::SCORING = scoring;
        game.endGame(GameModel::END_SUCCESS);
        return game.levelResult();
    }
    /// An account signed in at the server, and the device's Facebook login that knows it.
    server::testing::Player facebookAccount() {
        // Makes the account and lets the device's profile name its id, but does not sign the
        // device in. A test can thus start as a guest first and choose the moment and the token
        // with setSignedIn.
        const server::testing::Player player = chain.server.client().signIn("Ada");
        hosts::ScriptedSocial& social = chain.host().scriptedSocial();
        social.setSupported(true);
        social.setProfile(R"({"id": ")" + player.id + R"("})");
        return player;
    }
    void buy(const std::string& productId) const {
        if (mobile) {
            Context::productsModel().purchaseMobileProduct(productId);
        } else {
            Context::productsModel().purchaseProduct(productId);
        }
    }
};

struct Journey : testing::TestWithParam<Build> {
    // Has to stand before chain, which is a reference into it.
    Runs runs{GetParam()};
    ChainFixture& chain = runs.chain;
};
// Holds no Runs of its own, because its tests make a new one for each case and so begin with a new
// server and device.
struct MobileJourney : testing::TestWithParam<Build> {};

TEST_P(Journey, KeepsAWonLevelAndWhatWasBoughtOverARestartAndOffline) {
    ASSERT_TRUE(runs.startAndWait());
    EXPECT_TRUE(chain.alerts().empty());
    EXPECT_EQ(runs.count(UserEvent::USER_LOADED.name), 1);
    // Points into the current run's context. It is set anew after each start below, and the id is
    // copied out of it before the chain is stopped.
    UserModel* user = &Context::userModel();
    ASSERT_EQ(user->maxCompletedLevel(), 0);
    // Coins and slots are noted before the win and the purchases, so that the checks after a
    // restart can be made as differences.
    const int coins = user->coins();
    const int slots = Context::livesModel().lifeSlots();

    const LevelResult won = Runs::winLevelOne(5000);
    // Without a star the level might not count as won, and the later check of the stars would
    // prove little.
    ASSERT_GT(won.stars, 0);
    ASSERT_EQ(won.score, 5000);
    // A coins package and a further life slot, each booked by the server before it is told.
    runs.buy("101");
    runs.buy("202");
    // Waits for both payments and for an empty queue. Stopping with only the payments told could
    // leave the win unsent, and the later starts would then not show what the server knows.
    ASSERT_TRUE(chain.runUntil([this] {
        return runs.count(ProductEvent::PAYMENT_SUCCESS.name) == 2 && Runs::queueSent();
    }));
    EXPECT_EQ(runs.count(ProductEvent::PAYMENT_FAILED.name), 0);
    EXPECT_TRUE(chain.alerts().empty());
    // The level's statistics went out with the chain's, each record told apart by player.
    Context::callsMap().sendStatsEvents();
    chain.host().run(1);
    std::vector<std::string> reported;
    for (const engine::HttpRequest& request : chain.host().scriptedHttp().requests()) {
        if (!request.url.ends_with("/stats")) {
            continue;
        }
        // The body is a form whose field "data" holds JSON text, so it is decoded twice. The
        // records lie in the items of the first entry of the inner "data" list.
        const Value form = engine::FormEncoding::decode(engine::textOf(request.body));
        const auto sent = engine::Json::read(form["data"].asText());
        ASSERT_TRUE(sent);
        for (const Value& record : (*sent)["data"][0]["items"].items()) {
            reported.push_back(record["type"].asText());
            EXPECT_EQ(record["data"]["uid"], Value(user->userId())) << record["type"].asText();
        }
    }
    EXPECT_THAT(reported, Contains("stars_num"));

    struct Run {
        const char* what;
        bool offline;
    };
    // The web build counts as always online: it has no offline road.
    const std::vector<Run> later =
        GetParam().mobile ? std::vector<Run>{{"a later start", false}, {"an offline start", true}}
                          : std::vector<Run>{{"a later start", false}};
    for (const Run& run : later) {
        // A copy of the id, since user is no longer valid after the stop in the next line.
        const std::string id = user->userId();
        chain.stop();
        // Set between the stop and the start, so that the run is offline from its first request
        // and has to live on what the device stored.
        chain.host().setOffline(run.offline);
        ASSERT_TRUE(runs.startAndWait()) << run.what;
        user = &Context::userModel();
        EXPECT_TRUE(chain.alerts().empty()) << run.what;
        EXPECT_EQ(user->userId(), id) << run.what;
        EXPECT_EQ(user->maxCompletedLevel(), 1) << run.what;
        EXPECT_EQ(user->getBestScore(1), won.score) << run.what;
        EXPECT_EQ(user->getLevelStars(1), won.stars) << run.what;
        // The sum is what the player had, the prize of the won level and the 100 coins of product
        // 101. With 50 coins and a prize of 20 it would be 170; a purchase credited twice after a
        // restart would give 270.
        EXPECT_EQ(user->coins(), coins + won.prize + 100) << run.what;
        EXPECT_EQ(Context::livesModel().lifeSlots(), slots + 1) << run.what;
        // Not a first run any more: the web player goes to the map, and nobody into level 1.
        EXPECT_THAT(chain.screensAsked(), Not(Contains("gameScreen"))) << run.what;
        if (!GetParam().mobile) {
            EXPECT_THAT(chain.screensAsked(), Contains("mapScreen"));
        }
    }
    chain.host().setOffline(false);
}

TEST_P(Journey, AWebStartWithoutTheServerEndsInTheFatalAlertAndAMobileOneInTheOfflineAlert) {
    chain.host().setOffline(true);
    ASSERT_TRUE(runs.startAndWait());
    // Exactly one alert: a failing start must not pile up several messages for the same cause.
    ASSERT_EQ(chain.alerts().size(), 1U);
    const Value& alert = chain.alerts()[0];
    if (GetParam().mobile) {
        // A first start has no account to play on from.
        EXPECT_EQ(alert["type"], "simpleError");
        EXPECT_EQ(alert["error"], "alert_serverError_offline");
        // No guest was made, as that takes the server, so there is nobody yet to whom progress
        // could belong.
        EXPECT_TRUE(Context::isUnidentified());
    } else {
        EXPECT_EQ(alert["type"], "fatalError");
        EXPECT_EQ(alert["error"], "alert_serverError_gameData");
    }
    EXPECT_THAT(chain.screensAsked(), Not(Contains("mapScreen")));
}

TEST_P(MobileJourney, MergesAGuestIntoTheSignedInAccountOrKeepsTheGuestWhenTheMergeFails) {
    struct Case {
        const char* what;
        bool knownToken;
    };
    for (const Case& each :
         {Case{"a token the server knows", true}, Case{"a token the server refuses", false}}) {
        // A fresh server, device and store for each case, so the merge of the first cannot
        // influence the second.
        Runs guestRuns(GetParam());
        ChainFixture& journey = guestRuns.chain;
        const server::testing::Player ada = guestRuns.facebookAccount();
        hosts::ScriptedSocial& social = journey.host().scriptedSocial();
        const auto start = [&guestRuns] { return guestRuns.startAndWait(); };
        ASSERT_TRUE(start()) << each.what;
        const std::string guest = Context::userModel().userId();
        ASSERT_TRUE(Context::isRegisteredGuest()) << each.what;
        // The guest wins level 1, and signs in on the device before the win has gone out.
        Context::userModel().setCurrentLevel(1);
        // Saved straight on the model, without a played level. The check that follows shows that
        // the call is still queued, which is the point of the case: the sign-in must not lose a
        // win the server has not seen.
        Context::userModel().saveUserScore(5000, 3);
        ASSERT_TRUE(Context::serverQueue().hasCallsInQueue()) << each.what;
        // The device counts as signed in either way; only the token decides whether the server
        // accepts the merge.
        social.setSignedIn(true, each.knownToken ? ada.token : std::string("stale"));
        // Waits for either outcome, so that a wrong one shows in the count below and not as a wait
        // that runs out.
        ASSERT_TRUE(journey.runUntil([&guestRuns] {
            return guestRuns.count(UserEvent::USER_LOGIN.name) +
                       guestRuns.count(UserEvent::USER_LOGIN_FAILED.name) >
                   0;
        })) << each.what;
        EXPECT_EQ(guestRuns.count(UserEvent::USER_LOGIN.name), each.knownToken ? 1 : 0)
            << each.what;
        if (each.knownToken) {
            // The account's own data comes next, with the guest's progress in it.
            ASSERT_TRUE(journey.runUntil([&guestRuns] {
                // The first USER_LOADED came from the guest's start, the second comes from the
                // account after the merge.
                return guestRuns.count(UserEvent::USER_LOADED.name) == 2;
            })) << each.what;
            EXPECT_EQ(Context::userModel().userId(), ada.id) << each.what;
            EXPECT_FALSE(Context::isRegisteredGuest()) << each.what;
            EXPECT_THAT(journey.serverPaths(), Contains("/initMobi")) << each.what;
        } else {
            EXPECT_EQ(Context::userModel().userId(), guest) << each.what;
            // The store has to agree with the model, because the next start picks its player from
            // the stored active user.
            EXPECT_EQ(Context::storageManager().activeUser(), guest) << each.what;
            EXPECT_TRUE(Context::isRegisteredGuest()) << each.what;
        }
        EXPECT_EQ(Context::userModel().getBestScore(1), 5000) << each.what;

        // The next start goes on with the account that the sign-in left.
        const std::string kept = each.knownToken ? ada.id : guest;
        journey.stop();
        ASSERT_TRUE(start()) << each.what;
        EXPECT_TRUE(journey.alerts().empty()) << each.what;
        EXPECT_EQ(Context::userModel().userId(), kept) << each.what;
        // Still a guest only where the merge was refused; a merged player must come back as an
        // owner of the account.
        EXPECT_EQ(Context::isRegisteredGuest(), !each.knownToken) << each.what;
        EXPECT_EQ(Context::userModel().maxCompletedLevel(), 1) << each.what;
        EXPECT_EQ(Context::userModel().getBestScore(1), 5000) << each.what;
    }
}

TEST_P(MobileJourney, AMergeWhoseAnswerIsLostIsAskedAgainAndNeverRevivesTheGuest) {
    for (const bool answersComeBack : {true, false}) {
        const char* what = answersComeBack ? "one answer lost" : "every answer lost";
        Runs guestRuns(GetParam());
        ChainFixture& journey = guestRuns.chain;
        const server::testing::Player ada = guestRuns.facebookAccount();
        hosts::ScriptedSocial& social = journey.host().scriptedSocial();
        ASSERT_TRUE(guestRuns.startAndWait()) << what;
        const std::string guest = Context::userModel().userId();
        // Id and password are taken while the guest is still active, for the direct call to the
        // server after the merge. By then the game itself is on the other account.
        const server::testing::Player guestPlayer{
            guest,
            *Context::storageManager().secret(guest, core::StorageManager::Secret::Password)};
        Context::userModel().setCurrentLevel(1);
        Context::userModel().saveUserScore(5000, 3);
        // The server makes the merge, and its answer never reaches the game.
        int lost = 0;
        // The request is forwarded first, so the server really merges, and then the game gets a
        // 504 in place of the answer. When answers come back, lost is 1 after the first request
        // and the next one passes untouched; otherwise each merge request is treated the same way.
        // An empty optional lets a request through.
        journey.intercept =
            [&journey, &lost, answersComeBack](
                const engine::HttpRequest& request) -> std::optional<engine::HttpResponse> {
            if (request.url.find("/mergeGuestToFb") == std::string::npos ||
                (answersComeBack && lost > 0)) {
                return std::nullopt;
            }
            journey.forward(request);
            ++lost;
            return engine::HttpResponse{.status = 504};
        };
        social.setSignedIn(true, ada.token);
        ASSERT_TRUE(journey.runUntil([&guestRuns] {
            return guestRuns.count(UserEvent::USER_LOGIN.name) +
                       guestRuns.count(UserEvent::USER_LOGIN_FAILED.name) >
                   0;
        })) << what;
        // With one answer lost the game asks again within the run and hears a login. With none
        // coming back it hears a failure, although the server has made the merge.
        EXPECT_EQ(guestRuns.count(UserEvent::USER_LOGIN.name), answersComeBack ? 1 : 0) << what;
        // Whatever the game heard, it is on the account that holds the guest's progress now.
        EXPECT_EQ(Context::userModel().userId(), ada.id) << what;
        EXPECT_EQ(Context::storageManager().activeUser(), ada.id) << what;
        // The merge stays noted in the store for as long as its outcome is unknown to the game,
        // and this note is what lets a later start ask again.
        EXPECT_EQ(Context::storageManager().pendingMerge().isObject(), !answersComeBack) << what;
        // A fault on the guest's own id and password proves that the guest is gone at the server,
        // so going back to the guest would leave the player without an account.
        EXPECT_TRUE(journey.server.client().call(guestPlayer, "InitService.initGame").isFault)
            << what << ": the server has merged the guest";

        // The next start signs in again, and a merge still in doubt is asked for again.
        journey.intercept = nullptr;
        journey.stop();
        // The events heard carry on over the restart, so the wait is for one login more than
        // before, not for a fixed number.
        const int logins = guestRuns.count(UserEvent::USER_LOGIN.name);
        ASSERT_TRUE(guestRuns.startAndWait()) << what;
        ASSERT_TRUE(journey.runUntil([&guestRuns, logins] {
            return guestRuns.count(UserEvent::USER_LOGIN.name) > logins;
        })) << what;
        EXPECT_EQ(Context::userModel().userId(), ada.id) << what;
        EXPECT_FALSE(Context::storageManager().pendingMerge().isObject()) << what;
        EXPECT_EQ(Context::userModel().getBestScore(1), 5000) << what;
        EXPECT_FALSE(Context::isRegisteredGuest()) << what;
        EXPECT_NE(Context::userModel().userId(), guest) << what;
    }
}

// The web build takes part only in Journey, since a guest who merges into an account exists only
// on the mobile builds.
INSTANTIATE_TEST_SUITE_P(EachBuild, Journey, testing::Values(WEB, ANDROID, IOS, AMAZON), nameOf);
INSTANTIATE_TEST_SUITE_P(EachDevice, MobileJourney, testing::Values(ANDROID, IOS, AMAZON), nameOf);

} // namespace
} // namespace fendle
