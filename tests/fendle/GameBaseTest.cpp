/*
 * Runs the web or mobile program on a headless host with a null graphics device and checks how it
 * reacts to size, full screen, background, platform, lost textures and network. Running starts the
 * program, listens for resizes and attaches it to the host, whose calls such as resize, activate,
 * setOffline and run then drive it. Results are read from the program, from static values of
 * Context and SetupMap, and from the requests that the scripted HTTP service recorded. Those
 * statics outlive a program, so they are reset between runs.
 */
#include <memory>
#include <vector>

#include <gmock/gmock.h>

#include "core/events/ScreenEvent.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/managers/SoundsManager.h"
#include "core/service/ServerQueue.h"
#include "core/ui/Panel.h"
#include "core/ui/Screen.h"
#include "core/utils/AlignUtil.h"
#include "engine/render/NullDevice.h"
#include "fendle/GameBase.h"
#include "fendle/WobbinMobile.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/EventsMap.h"
#include "fendle/controller/InjectorMap.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/UserModel.h"
#include "hosts/headless/HeadlessHost.h"

namespace fendle {
namespace {

using hosts::DeviceProfile;

/// A program of either build on a headless host, with every manager but no loading chain; it
/// counts the resizes that the game hears.
template <class Program>
struct Running {
    explicit Running(engine::Point size, DeviceProfile::Kind device = DeviceProfile::Kind::Android)
        : host({.device = device, .size = size}),
          program(std::make_unique<engine::NullDevice>(),
                  GameApp::Setup{.instances = &InjectorMap::map, .startLoading = nullptr}) {
        program.start();
        // Listening starts before attach, so the resize that attaching brings is counted: the
        // first test expects at least one without resizing the host itself.
        Context::root().addEventListener(core::ScreenEvent::RESIZE, engine::Owner::forever(),
                                         [this] { ++resizes; });
        host.attach(program);
    }
    ~Running() {
        // The environment and the platform names are static; left as they are, they would carry
        // over into the next program.
        Context::registerEnvironment("");
        SetupMap::PLATFORM = UserModel::PLATFORM = "OtherOS";
    }

    engine::Point stageSize() {
        return {program.stage().stageWidth(), program.stage().stageHeight()};
    }

    // Declared before the program, so the host is made first and destroyed last, after the program
    // attached to it.
    hosts::HeadlessHost host;
    Program program;
    int resizes = 0;
};

using Mobile = Running<WobbinMobile>;
using Web = Running<GameBase>;

TEST(GameBase, GivesAMobileStageItsShortSideAndTheScreensProportions) {
    struct Case {
        engine::Point screen;
        engine::Point stage;
    };
    // The short side becomes 768 units and the long side follows in proportion, without its
    // fraction: 1600 * 768 / 900 = 1365.33 gives 1365. The view port still covers the whole
    // screen.
    for (const Case& test : {Case{{900, 1600}, {768, 1365}}, Case{{1600, 900}, {1365, 768}},
                             Case{{1024, 768}, {1024, 768}}, Case{{1536, 2048}, {768, 1024}}}) {
        Mobile mobile(test.screen, DeviceProfile::Kind::Ios);
        EXPECT_EQ(mobile.stageSize().x, test.stage.x) << test.screen.x;
        EXPECT_EQ(mobile.stageSize().y, test.stage.y) << test.screen.x;
        EXPECT_EQ(core::AlignUtil::STAGE_WIDTH, test.stage.x);
        EXPECT_EQ(core::AlignUtil::STAGE_HEIGHT, test.stage.y);
        const engine::Rectangle& view = mobile.program.viewPort();
        EXPECT_EQ(view.width, test.screen.x);
        EXPECT_EQ(view.height, test.screen.y);
        EXPECT_GE(mobile.resizes, 1);
    }
}

TEST(GameBase, KeepsTheWebSceneInProportionBetweenOnePairOfSideBarsInFullScreen) {
    Web web({1000, 700});
    EXPECT_EQ(web.stageSize().x, 760);
    EXPECT_FALSE(web.program.leftBar());
    Context::setFullscreen(true);
    for (int resize = 0; resize < 3; ++resize) {
        web.host.resize({1920, 1080});
    }
    // The scene keeps its 760 by 650 proportions at full height: 1080 * 760 / 650 = 1262.77, cut
    // to 1262. The rest is split between the sides: (1920 - 1262) / 2 = 329.
    const engine::Rectangle& view = web.program.viewPort();
    EXPECT_EQ(view.height, 1080);
    EXPECT_EQ(view.width, 1262);
    EXPECT_EQ(view.x, 329);
    ASSERT_TRUE(web.program.leftBar() && web.program.rightBar());
    int bars = 0;
    for (int child = 0; child < web.program.stage().numChildren(); ++child) {
        const auto* shown = web.program.stage().getChildAt(child);
        // Each match adds 1, so 2 means that both bars are children of the stage.
        bars += shown == web.program.leftBar() || shown == web.program.rightBar();
    }
    EXPECT_EQ(bars, 2);
    // The bars meet the scene's edges, in the units of the stage.
    const double scene = web.program.root()->x();
    EXPECT_NEAR(web.program.leftBar()->x() + web.program.leftBar()->width(), scene, 1e-9);
    // The right bar starts one unit before the mirrored position of the left bar's edge, hence the
    // 1.
    EXPECT_NEAR(web.program.rightBar()->x(), web.stageSize().x - scene - 1, 1e-9);
    EXPECT_EQ(core::AlignUtil::STAGE_WIDTH, 760);

    Context::setFullscreen(false);
    // Out of full screen the view port takes the window's whole width, so the scene starts at 0
    // and no bars are kept.
    web.host.resize({1000, 700});
    EXPECT_FALSE(web.program.leftBar());
    EXPECT_FALSE(web.program.rightBar());
    EXPECT_EQ(web.program.viewPort().width, 1000);
    EXPECT_EQ(web.program.root()->x(), 0);
}

TEST(GameBase, ShowsTheSplashAtTheStagesSizeUntilTheStartScreenIsUp) {
    Mobile mobile({900, 1600}, DeviceProfile::Kind::Ios);
    ASSERT_NE(mobile.program.preloading(), nullptr);
    // The turn comes while the splash is up, so the splash has to take the new stage size, 1365 by
    // 768, rather than keep 768 by 1365.
    mobile.host.resize({1600, 900});
    EXPECT_DOUBLE_EQ(mobile.program.preloading()->width(), 1365);
    EXPECT_DOUBLE_EQ(mobile.program.preloading()->height(), 768);
    mobile.program.stage().dispatch(GameBase::START_APP);
    EXPECT_EQ(mobile.program.preloading(), nullptr);
    mobile.host.resize({900, 1600});
    EXPECT_EQ(mobile.program.preloading(), nullptr);
    EXPECT_FALSE(mobile.program.isPreloadingNeeded());
}

TEST(GameBase, QuitsAfterTenMinutesInTheBackground) {
    Mobile away({1024, 768});
    away.host.activate(false);
    EXPECT_FALSE(away.program.isRunning());
    EXPECT_TRUE(Context::soundsManager().isMute());
    // The limit is 600 s: 599 s leave the program alive, and 1.1 s more bring it to 600.1.
    away.host.run(599);
    EXPECT_FALSE(away.host.hasQuit());
    away.host.run(1.1);
    EXPECT_TRUE(away.host.hasQuit());

    Mobile back({1024, 768});
    back.host.activate(false);
    back.host.run(599);
    back.host.activate(true);
    EXPECT_TRUE(back.program.isRunning());
    EXPECT_FALSE(back.program.isExitPending());
    EXPECT_FALSE(Context::soundsManager().isMute());
    // 599 and 5 s together pass the limit, so this shows that coming back cancels the pending
    // exit.
    back.host.run(5);
    EXPECT_FALSE(back.host.hasQuit());
}

TEST(GameBase, NamesThePlatformOfTheDevice) {
    struct Case {
        DeviceProfile::Kind device;
        const char* platform;
    };
    for (const Case& test :
         {Case{DeviceProfile::Kind::Amazon, "Amazon"},
          Case{DeviceProfile::Kind::Android, "Android"}, Case{DeviceProfile::Kind::Ios, "iOS"}}) {
        // Set to a neutral value so that the name found afterwards must come from starting the
        // program.
        SetupMap::PLATFORM = "OtherOS";
        Mobile mobile({1024, 768}, test.device);
        EXPECT_EQ(SetupMap::PLATFORM, test.platform);
    }
    SetupMap::PLATFORM = "OtherOS";
    {
        Mobile simulator({1024, 768}, DeviceProfile::Kind::Simulator);
        EXPECT_EQ(SetupMap::PLATFORM, "OtherOS");
    }
    // Running gives this host the Android profile by default, so FB comes from the web build and
    // not from the device.
    Web web({760, 650});
    EXPECT_EQ(SetupMap::PLATFORM, "FB");
}

TEST(GameBase, HidesTheSceneOfATurnedAndroidHostUntilItsTexturesAreBack) {
    Mobile android({1024, 768}, DeviceProfile::Kind::Android);
    const int before = android.resizes;
    // This host gives the textures back right after the turn.
    android.host.resize({768, 1024});
    EXPECT_TRUE(android.program.root()->visible());
    EXPECT_EQ(android.resizes, before + 1);
    Context::root().setVisible(true);
    // Calls the program directly, past the host, so nothing restores the textures and the hidden
    // scene can be seen until restoreGraphics.
    android.program.resize({1024, 768}, 1);
    EXPECT_FALSE(android.program.root()->visible());
    android.program.restoreGraphics();
    EXPECT_TRUE(android.program.root()->visible());
}

TEST(GameBase, SendsTheQueuedCallsAndReadsTheFacebookDataWhenTheNetworkComesBack) {
    Mobile mobile({1024, 768}, DeviceProfile::Kind::Ios);
    // With this flag set, Context counts as online even without network, and going offline would
    // not be noticed.
    SetupMap::MOBILE_SIMULATOR_TESTING = false;
    SetupMap::API_PATH = "http://server.test/api";
    mobile.host.setOffline(true);
    Context::userModel().setFacebookId("1001");
    Context::userModel().setToken("token");
    Context::serverQueue().enqueueCall("LivesService", "removeLife");
    // Requests are looked at from this index on, so those sent before the network returned are
    // left out.
    const std::size_t sent = mobile.host.scriptedHttp().requests().size();
    mobile.host.setOffline(false);
    mobile.host.run(0.1);
    std::vector<std::string> addresses;
    for (std::size_t i = sent; i < mobile.host.scriptedHttp().requests().size(); ++i) {
        addresses.push_back(mobile.host.scriptedHttp().requests()[i].url);
    }
    EXPECT_THAT(addresses, testing::Contains(testing::EndsWith("/getFBData")));
    EXPECT_GE(addresses.size(), 2u);
    SetupMap::API_PATH.clear();
}

TEST(GameBase, TakesUpTheDevicesLoginAndReadsTheSocialDataWhenTheNetworkComesBack) {
    Mobile mobile({1024, 768});
    SetupMap::MOBILE_SIMULATOR_TESTING = false;
    SetupMap::API_PATH = "http://server.test/api";
    mobile.host.setOffline(true);
    Context::userModel().setFacebookId("1001");
    // The login is placed on the device while offline, under the id that the user model already
    // has. The model itself gets no token, so the player is not connected until the program takes
    // the login up.
    hosts::ScriptedSocial& social = mobile.host.scriptedSocial();
    social.setSupported(true);
    social.setProfile(R"({"id": "1001"})");
    social.setSignedIn(true, "token");
    int logins = 0;
    Context::root().addEventListener(UserEvent::USER_LOGIN, engine::Owner::forever(),
                                     [&logins] { ++logins; });
    const auto asked = [&mobile](const std::string& path) {
        int count = 0;
        for (const engine::HttpRequest& request : mobile.host.scriptedHttp().requests()) {
            count += request.url.ends_with(path) ? 1 : 0;
        }
        return count;
    };

    // Back online, the login that the device kept signs the player in and reads the account.
    mobile.host.setOffline(false);
    mobile.host.run(0.5);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(Context::userModel().token(), "token");
    EXPECT_EQ(asked("/initMobi"), 1);

    // Connected now, the next return of the network reads the friends and gifts that are missing.
    ASSERT_TRUE(Context::isFBConnected());
    // Counted first because the earlier return of the network may have asked for it already; only
    // the increase matters.
    const int before = asked("/getFBData");
    mobile.host.setOffline(true);
    mobile.host.setOffline(false);
    mobile.host.run(0.5);
    EXPECT_EQ(asked("/getFBData"), before + 1);
    EXPECT_EQ(logins, 1) << "a known login is not taken up again";
    SetupMap::API_PATH.clear();
}

class StandInPanel : public core::Panel {};
class StandInScreen : public core::Screen {};

TEST(GameBase, ClosesTheGiftsPanelOnTheMapWhenTheNetworkGoes) {
    // The routing table is static. The factory is copied, since the route is overwritten below,
    // and put back at the end; a missing route is kept as an empty factory.
    const EventsMap::PopUpFactory* routed = EventsMap::routeOf(OpenPanelEvent::GIFTS_PANEL.name);
    const EventsMap::PopUpFactory before = routed != nullptr ? *routed : nullptr;
    struct Case {
        const char* screen;
        bool offline;
        bool closed;
    };
    // The screen and the direction of the change both matter: a loss on the map closes the panel,
    // while a return on the map or a loss on the story screen does not.
    for (const Case& each : {Case{"mapScreen", true, true}, Case{"mapScreen", false, false},
                             Case{"storyScreen", true, false}}) {
        Mobile mobile({1024, 768});
        // A panel that does not close itself, routed over the game's own once the game has
        // routed its panels, so that only the shell can close it.
        EventsMap::route<StandInPanel>(OpenPanelEvent::GIFTS_PANEL.name);
        core::ScreensManager& screens = Context::screensManager();
        screens.registerScreen(each.screen, engine::make<StandInScreen>());
        Context::root().dispatch(core::ScreenEvent::CHANGE_SCREEN, {.screenName = each.screen});
        ASSERT_EQ(screens.currentScreenName(), each.screen);
        // Coming back leaves the panel as it was; only a loss of the network closes it.
        mobile.host.setOffline(!each.offline);
        // The panel opens after the host was put in the opposite state, so the one network change
        // that follows is the change under test.
        Context::root().dispatch(OpenPanelEvent::GIFTS_PANEL);
        ASSERT_NE(Context::popUpManager().getPanelNamed("giftsPanel"), nullptr);
        mobile.host.setOffline(each.offline);
        mobile.host.run(1);
        EXPECT_EQ(Context::popUpManager().getPanelNamed("giftsPanel") == nullptr, each.closed)
            << each.screen << " " << each.offline;
        mobile.host.setOffline(false);
    }
    EventsMap::route(OpenPanelEvent::GIFTS_PANEL.name, before);
}

} // namespace
} // namespace fendle
