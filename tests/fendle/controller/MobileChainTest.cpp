/*
 * Runs the mobile start chain against the test server on three kinds of device and checks what the
 * player and the store end up with. A test usually sets chain.intercept to change or replace an
 * answer, starts the game, waits until hasControl is true and then looks at Context, the store,
 * the alerts and the paths the server was asked for. The store outlives a stop, so the order of
 * stop, change and start decides what the next run finds. The init request, the reading of the
 * player's data and the game data file are separate steps, and they are made to fail one at a
 * time.
 */
#include <gmock/gmock.h>

#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/StorageManager.h"
#include "core/service/RemoteService.h"
#include "engine/data/Amf3.h"
#include "engine/data/FormEncoding.h"
#include "engine/data/Json.h"
#include "engine/data/Zlib.h"
#include "engine/host/Bytes.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/controller/ChainFixture.h"
#include "fendle/controller/GameDataFile.h"
#include "fendle/controller/MobileLoadController.h"
#include "fendle/events/MapEvent.h"
#include "fendle/events/ProductEvent.h"
#include "fendle/model/ProductsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/model/ViewLinks.h"
#include "fendle/view/alerts/ServerErrorAlert.h"
#include "fendle/view/screens/StartScreen.h"

namespace fendle {
namespace {

using engine::Value;
using testing::Contains;

/// The paths of the requests, counted.
int count(const std::vector<std::string>& paths, const std::string& path) {
    return static_cast<int>(std::count(paths.begin(), paths.end(), path));
}

// Tells the calls in AMF from the form requests of the init by their content type. Only the
// header's value is compared, whatever its name.
bool isAmf(const engine::HttpRequest& request) {
    for (const auto& [name, value] : request.headers) {
        if (value == "application/x-amf") {
            return true;
        }
    }
    return false;
}

engine::HttpResponse json(const std::string& text) {
    return {.status = 200, .body = engine::bytesOf(text)};
}

/// Each kind of device, with its own platform, product ids and device fields.
struct MobileChain : testing::TestWithParam<hosts::DeviceProfile::Kind> {
    ChainFixture chain{true, GetParam()};

    void startAndWait() {
        chain.start({.mobile = true});
        // A failed ASSERT leaves only this helper, and the calling test goes on. Tests that need
        // to stop, or to name the case, call runUntil themselves.
        ASSERT_TRUE(chain.runUntil([this] { return hasControl(); })) << "no control given";
    }
    /// The buttons of an online player without Facebook, the map, or an alert.
    bool hasControl() {
        StartScreen* start = chain.startScreen();
        return (start && start->startGameButton() && start->startGameButton()->visible()) ||
               chain.screensAsked().size() > 1 || !chain.alerts().empty();
    }
    core::StorageManager& store() { return Context::storageManager(); }
    /// A first start whose reading of the guest's data gets the answer given plays on from the
    /// local record, and the next start knows the guest again.
    void keepsTheGuestAfterAFirstReading(const ChainFixture::Intercept& answer) {
        // The handler has to be there before the start, since the first reading happens during it,
        // and is taken away before the second start so that this one is answered normally.
        chain.intercept = answer;
        startAndWait();
        const std::string guest = Context::userModel().userId();
        EXPECT_TRUE(chain.alerts().empty());
        EXPECT_NE(Context::userModel().user(), nullptr) << "the local record was read";
        chain.intercept = nullptr;
        chain.stop();
        startAndWait();
        // The same id shows that the second start did not make a new guest in place of the one
        // whose data could not be read.
        EXPECT_EQ(Context::userModel().userId(), guest);
        EXPECT_TRUE(Context::isRegisteredGuest());
        // One guest init for each of the two starts and no init of a signed-in player: the failure
        // has not changed what kind of player the store holds.
        EXPECT_EQ(count(chain.serverPaths(), "/initMobiGuest"), 2);
        EXPECT_EQ(count(chain.serverPaths(), "/initMobi"), 0);
    }
};

TEST_P(MobileChain, MakesAGuestAtTheFirstStartAndKeepsThePackagedData) {
    startAndWait();
    EXPECT_TRUE(chain.alerts().empty());
    EXPECT_FALSE(Context::isUnidentified());
    EXPECT_EQ(store().activeUser(), Context::userModel().userId());
    EXPECT_TRUE(Context::isRegisteredGuest());
    EXPECT_EQ(store().soDataRev().substr(0, 2), "4|");
    // Only the revision of the packaged data is recorded. The data itself is not copied into the
    // store, because the package can be read again.
    EXPECT_TRUE(store().soGameData().isUndefined());
    EXPECT_EQ(store().soGateways().size(), 1U);
    // The gateway used for the calls is the one that came with the init answer and was stored.
    EXPECT_EQ(core::RemoteService::SERVICES_GATEWAY, store().soGateways()[0].asText());
    EXPECT_THAT(chain.serverPaths(), Contains("/initMobiGuest"));
    EXPECT_TRUE(Context::loadController().gameDataLoaded());
    // The server lets lives be sent on every device, and the friends' model hears it.
    EXPECT_TRUE(ViewLinks::isLifeGiftEnabled());
    // The guest init names the device as the server reads it.
    const bool ios = GetParam() == hosts::DeviceProfile::Kind::Ios;
    const char* platform = GetParam() == hosts::DeviceProfile::Kind::Amazon ? "aws"
                           : ios                                            ? "ios"
                                                                            : "android";
    for (const engine::HttpRequest& request : chain.host().scriptedHttp().requests()) {
        if (request.url.ends_with("/initMobiGuest")) {
            const Value form = engine::FormEncoding::decode(engine::textOf(request.body));
            // Empty because no guest exists yet; the answer to this request brings the id.
            EXPECT_EQ(form["userId"], "");
            EXPECT_EQ(form["platform"], platform);
            EXPECT_EQ(form["ver"], "v1.0");
            EXPECT_FALSE(form["os"].asText().empty());
            // The device's mac is expected to be empty on iOS and filled on the other two, so the
            // comparison covers both directions.
            EXPECT_EQ(form["mac"].asText().empty(), ios);
        }
    }
}

TEST_P(MobileChain, KeepsAGuestAGuestWhenTheFirstReadingOfTheirDataFails) {
    keepsTheGuestAfterAFirstReading(
        [](const engine::HttpRequest& request) -> std::optional<engine::HttpResponse> {
            // Only the AMF calls fail. The init goes through, so the guest exists at the server
            // before the reading of their data breaks.
            if (isAmf(request)) {
                return engine::HttpResponse{.status = 500};
            }
            return std::nullopt;
        });
}

TEST_P(MobileChain, TakesANullAnswerToTheFirstReadingForAFailure) {
    // An answer that arrives without a fault but holds null must lead to the same place as a
    // failed request, or the player would be left without data.
    keepsTheGuestAfterAFirstReading(ChainFixture::nullAnswerTo("InitService.initGame"));
}

TEST_P(MobileChain, TakesAFirstReadingWithoutThePlayersDataForAFailure) {
    // Here the answer is a proper object with friends but without the player's own data, which is
    // not enough to go on from.
    keepsTheGuestAfterAFirstReading(ChainFixture::answerTo(
        "InitService.initGame", Value::object({{"friends", Value::list()}})));
}

TEST_P(MobileChain, TakesAnIncompleteInitAnswerForNoAnswer) {
    startAndWait();
    // A clone, so that the comparison further down is with the list as it was after the good
    // start.
    const Value gateways = store().soGateways().clone();
    const std::string guest = Context::userModel().userId();
    // The answers are an empty server list, a missing servicesHash, one that has both fields and
    // is still not complete, a list in place of an object, and text that is no JSON. None of them
    // may change the stored gateways or password, not even in part.
    for (const char* answer :
         {R"({"servicesHash": "new", "gameServers": []})",
          R"({"gameServers": ["http://elsewhere.test/api"]})",
          R"({"servicesHash": "new", "gameServers": ["http://elsewhere.test/api"]})", "[]",
          "<html>"}) {
        chain.intercept =
            [answer](const engine::HttpRequest& request) -> std::optional<engine::HttpResponse> {
            // The rest of the traffic is untouched, so the player's data can still be read from
            // the gateway stored before.
            if (request.url.ends_with("/initMobiGuest")) {
                return json(answer);
            }
            return std::nullopt;
        };
        chain.stop();
        chain.start({.mobile = true});
        ASSERT_TRUE(chain.runUntil([this] { return hasControl(); })) << answer;
        EXPECT_TRUE(chain.alerts().empty()) << answer;
        EXPECT_EQ(store().soGateways(), gateways) << answer;
        // The stored password still opens the account, so the player's data came.
        EXPECT_EQ(Context::userModel().userId(), guest) << answer;
        EXPECT_NE(Context::userModel().password(), "new") << answer;
    }
}

TEST_P(MobileChain, GivesAPlayerWhoseLoginLapsedTheRunsSettingsAndKeepsTheirPassword) {
    const server::testing::Player ada = chain.server.client().signIn("Ada");
    startAndWait();
    // Writes a signed-in player into the store by hand: the active user, their record and their
    // password. The flush below has to come before the stop, so that the next start reads them.
    store().setActiveUser(ada.id);
    store().getUserData().set("userData", Value::object({{"userId", ada.id}, {"username", "Ada"}}));
    store().setSecret(ada.id, core::StorageManager::Secret::Password, ada.password);
    // Emptied so that the one gateway found at the end must have come from this run's init answer.
    store().setSoGateways(Value::list());
    store().flushData();
    // Starts as true, so the check below fails if the init was never asked for and the handler
    // never ran.
    bool hadPassword = true;
    chain.intercept =
        [this,
         &hadPassword](const engine::HttpRequest& request) -> std::optional<engine::HttpResponse> {
        // Compares the end of the address, so the guest's request "/initMobiGuest" does not match
        // here.
        if (!request.url.ends_with("/initMobi")) {
            return std::nullopt;
        }
        Value answer = *engine::Json::read(engine::textOf(chain.forward(request).body));
        hadPassword = answer.has("servicesHash");
        // Far above the game's own v1.0, so the run ends at the update alert. The settings in the
        // answer must have been taken over by then.
        answer.set("minVersion", "99.0");
        return json(*engine::Json::write(answer));
    };
    chain.stop();
    chain.start({.mobile = true});
    ASSERT_TRUE(chain.runUntil([this] { return !chain.alerts().empty(); }));
    EXPECT_FALSE(hadPassword) << "a request without a token earns no password";
    EXPECT_EQ(chain.alerts()[0]["id"], "updateAppAlert");
    EXPECT_EQ(store().soGateways().size(), 1U);
    // The answer brought no password, and that must not wipe the one the player has, neither in
    // the model nor in the store.
    EXPECT_EQ(Context::userModel().password(), ada.password);
    EXPECT_EQ(store().secret(ada.id, core::StorageManager::Secret::Password), ada.password);
}

TEST_P(MobileChain, AsksTheInitAtOnceWithoutALoginServiceForAStoredPlayer) {
    const server::testing::Player ada = chain.server.client().signIn("Ada");
    startAndWait();
    store().setActiveUser(ada.id);
    store().getUserData().set("userData", Value::object({{"userId", ada.id}, {"username", "Ada"}}));
    store().setSecret(ada.id, core::StorageManager::Secret::Password, ada.password);
    store().flushData();
    chain.stop();
    chain.start({.mobile = true});
    ASSERT_TRUE(chain.runUntil([this] { return hasControl(); }));
    // The stored account is asked for directly with the init of a signed-in player, although no
    // login service has answered.
    EXPECT_THAT(chain.serverPaths(), Contains("/initMobi"));
    EXPECT_EQ(Context::userModel().userId(), ada.id);
    EXPECT_FALSE(Context::isRegisteredGuest());
    EXPECT_TRUE(chain.alerts().empty());
}

TEST_P(MobileChain, KeepsTheServersGameDataOnlyOnceItHasBeenRead) {
    // Captured by reference in the handler below, so that the three starts can be served different
    // files by assigning to it.
    engine::Bytes served = engine::bytesOf("not game data");
    // The init answer names a newer revision, kept at another place.
    chain.intercept =
        [this, &served](const engine::HttpRequest& request) -> std::optional<engine::HttpResponse> {
        if (request.url.starts_with("http://server.test/newer/")) {
            return engine::HttpResponse{.status = 200, .body = served};
        }
        if (!request.url.ends_with("/initMobiGuest")) {
            return std::nullopt;
        }
        Value answer = *engine::Json::read(engine::textOf(chain.forward(request).body));
        // Revision 9 is above the packaged 4, which makes the chain fetch the file, and the asset
        // path sends it to the address handled above.
        answer.set("dataRev", 9);
        answer.set("assetPath", "http://server.test/newer");
        return json(*engine::Json::write(answer));
    };
    startAndWait();
    EXPECT_TRUE(Context::loadController().gameDataLoaded());
    // The mark stays at the packaged revision after a file that cannot be read. Had 9 been
    // recorded, the next start would take its data for current and not ask again.
    EXPECT_EQ(store().soDataRev(), "4|v1.0");
    EXPECT_TRUE(store().soGameData().isUndefined());
    EXPECT_THAT(chain.serverPaths(), Contains("/initMobiGuest"));

    // A copy that decodes, but whose locks the catalogue refuses, hands out none of its sections.
    Value refused = *GameDataFile::decodeBinary(ChainFixture::packagedFile("mobileData.bin"));
    refused.set("LOCKS", Value::list({Value::list({1})}));
    Value config = refused["CONFIG"];
    // The number and the layout entry are marks. They would show up in the checks below if a
    // section were handed out before the whole copy had been accepted.
    config.set("ONLINE_USER_PING", 4242);
    Value layout = refused["LAYOUT"];
    layout.set("fromTheRefusedCopy", true);
    served = engine::Zlib::deflate(*engine::Amf3::write(refused));
    chain.stop();
    startAndWait();
    EXPECT_TRUE(Context::loadController().gameDataLoaded());
    EXPECT_TRUE(chain.alerts().empty());
    EXPECT_EQ(store().soDataRev(), "4|v1.0");
    EXPECT_TRUE(store().soGameData().isUndefined());
    EXPECT_NE(Context::config()["ONLINE_USER_PING"].asInt(), 4242);
    EXPECT_TRUE(core::LayoutManager::LAYOUT_DATA["fromTheRefusedCopy"].isUndefined());

    // A good file at last, so now the revision and the data are stored together.
    served = ChainFixture::packagedFile("mobileData.bin");
    chain.stop();
    startAndWait();
    EXPECT_EQ(store().soDataRev(), "9|v1.0");
    EXPECT_TRUE(store().soGameData().isObject());
}

TEST_P(MobileChain, PlaysOnOfflineWithWhatWasBoughtAndOnlyClearsTheCloudsOfAShownMap) {
    // A plain screen takes the place of the map, which is enough for the chain to show something
    // under that name. The table is static, so the entry is cleared at the end of the test.
    GameApp::SCREENS.map = [] { return engine::Ref<core::Screen>(engine::make<core::Screen>()); };
    startAndWait();
    // The guest finishes level 1 elsewhere, so that the next start is not a first run.
    const server::testing::Player guest{
        Context::userModel().userId(),
        *store().secret(Context::userModel().userId(), core::StorageManager::Secret::Password)};
    chain.server.client().batch(guest,
                                Value::list({server::testing::item("UserService", "saveUserData",
                                                                   Value::list({1, 500, 3}))}));
    chain.stop();
    // Fetches the finished level from the server, and the device keeps it. The offline start later
    // can know of level 1 only through this.
    startAndWait();
    ASSERT_EQ(Context::userModel().maxCompletedLevel(), 1);
    // A coins package that the server books, credited on the device as the coin shop does.
    const int coins = Context::userModel().coins() + 100;
    engine::Actor shop;
    // Buying does not add the coins here by itself: a listener does it on PAYMENT_SUCCESS, as the
    // shop would. Product 101 awards 100, so the balance must reach exactly the old one plus 100.
    shop.listen(Context::dispatcher(), ProductEvent::PAYMENT_SUCCESS,
                [](const ProductEvent& event) {
                    Context::userModel().alterCoins(
                        Context::productsModel().getProductById(event.productId)->award.asInt());
                });
    Context::productsModel().purchaseMobileProduct("101");
    ASSERT_TRUE(chain.runUntil([coins] { return Context::userModel().coins() == coins; }));
    chain.stop();
    // After the stop, so the run has no connection at all and the coins can only come from what
    // the device stored.
    chain.host().setOffline(true);
    chain.start({.mobile = true});
    ASSERT_TRUE(chain.runUntil([this] { return chain.currentScreen() == "mapScreen"; }));
    EXPECT_TRUE(chain.alerts().empty());
    EXPECT_EQ(Context::userModel().userId(), guest.id);
    EXPECT_EQ(Context::userModel().coins(), coins);

    // A later pass of the chain, still offline, finds the map shown.
    int cloudsCleared = 0;
    engine::Actor listener;
    listener.listen(Context::dispatcher(), MapEvent::UPDATE_CLOUDS,
                    [&cloudsCleared](const MapEvent& event) {
                        // Counts only events that also ask to show the current level; other
                        // updates of the clouds do not end the wait below.
                        cloudsCleared += event.showCurrentLevel ? 1 : 0;
                    });
    const std::size_t asked = chain.screensAsked().size();
    // Calls the step directly instead of restarting, because the case needs the map to be on the
    // screen already.
    Context::mobileLoadController()->loadInitEndpointGuest();
    ASSERT_TRUE(chain.runUntil([&cloudsCleared] { return cloudsCleared > 0; }));
    // The same number as before: the map was refreshed and not asked for a second time.
    EXPECT_EQ(chain.screensAsked().size(), asked);
    GameApp::SCREENS.map = nullptr;
}

TEST_P(MobileChain, OffersTheOfflineAlertToAnUnidentifiedPlayerUntilTheServerAnswers) {
    chain.host().scriptedHttp().setFaults({.offline = true});
    chain.start({.mobile = true});
    // The first confirmation is given while still offline, so it leads to a second alert. Before
    // the second one the connection is restored, and the retry gets through.
    for (int shown = 1; shown <= 2; ++shown) {
        ASSERT_TRUE(
            chain.runUntil([&] { return static_cast<int>(chain.alerts().size()) == shown; }));
        EXPECT_EQ(chain.alerts().back()["type"], "simpleError");
        EXPECT_EQ(chain.alerts().back()["error"], "alert_serverError_offline");
        EXPECT_TRUE(Context::isUnidentified());
        if (shown == 2) {
            // Has to come before the button's action below, since that action starts the next
            // attempt.
            chain.host().scriptedHttp().setFaults({});
        }
        auto* alert = Context::popUpManager().getPanel<ServerErrorAlert>();
        ASSERT_NE(alert, nullptr);
        alert->okButton()->action()(nullptr);
    }
    // hasControl is already true because of the earlier alerts, so the real wait is for the player
    // to be identified.
    ASSERT_TRUE(chain.runUntil([this] { return hasControl() && !Context::isUnidentified(); }));
    EXPECT_EQ(chain.alerts().size(), 2U);
}

TEST_P(MobileChain, StopsAtTheUpdateAlertBelowTheServersMinimumVersion) {
    struct Case {
        const char* minimum;
        bool stops;
    };
    // The game is v1.0: a minimum of v1.1 stops it, an equal one does not, and "0.9" shows that a
    // minimum without the leading "v" is understood too.
    for (const Case& each : {Case{"v1.1", true}, Case{"v1.0", false}, Case{"0.9", false}}) {
        chain.intercept =
            [this,
             each](const engine::HttpRequest& request) -> std::optional<engine::HttpResponse> {
            if (!request.url.ends_with("/initMobiGuest")) {
                return std::nullopt;
            }
            Value answer = *engine::Json::read(engine::textOf(chain.forward(request).body));
            answer.set("minVersion", each.minimum);
            return json(*engine::Json::write(answer));
        };
        // The paths add up over the loop, so the count is noted first and the difference checked.
        // The empty path is that of the requests for the player's data.
        const int asked = count(chain.serverPaths(), "");
        startAndWait();
        const bool updateAsked =
            !chain.alerts().empty() && chain.alerts()[0]["id"] == "updateAppAlert";
        EXPECT_EQ(updateAsked, each.stops) << each.minimum;
        // Below the minimum the player's data is never asked for.
        EXPECT_EQ(count(chain.serverPaths(), "") - asked, each.stops ? 0 : 1) << each.minimum;
    }
}

std::string deviceName(const testing::TestParamInfo<hosts::DeviceProfile::Kind>& info) {
    switch (info.param) {
    case hosts::DeviceProfile::Kind::Ios:
        return "iOS";
    case hosts::DeviceProfile::Kind::Amazon:
        return "Amazon";
    default:
        // Android is the default, so a new kind of device would get the same name and clash in the
        // suite until it has a case here.
        return "Android";
    }
}

INSTANTIATE_TEST_SUITE_P(EachDevice, MobileChain,
                         testing::Values(hosts::DeviceProfile::Kind::Android,
                                         hosts::DeviceProfile::Kind::Ios,
                                         hosts::DeviceProfile::Kind::Amazon),
                         deviceName);

TEST(MobileChainFiles, TryAMissingPackagedFileAgainAfterPausesAndThenGiveUp) {
    // Passing false leaves out the packaged files, unlike the fixture above, so the first step of
    // the chain cannot succeed.
    ChainFixture chain(false);
    chain.start({.mobile = true});
    // A second and a half in there is still no alert, which shows that the first failure is not
    // yet taken as final.
    chain.host().run(1.5);
    EXPECT_TRUE(chain.alerts().empty());
    ASSERT_TRUE(chain.runUntil([&chain] { return !chain.alerts().empty(); }, 10));
    EXPECT_EQ(chain.alerts()[0]["type"], "fatalError");
    EXPECT_EQ(chain.alerts()[0]["error"], "alert_serverError_gameData");
    // The server was not asked for anything: without the packaged data the chain does not get as
    // far as the init.
    EXPECT_TRUE(chain.serverPaths().empty());
}

} // namespace
} // namespace fendle
