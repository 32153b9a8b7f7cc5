/*
 * Checks how Context answers questions about platform, network, guest and login for the web and
 * mobile builds. Each test builds a ModelContext, web by default and mobile with true, changes the
 * host, the user or a static flag, and reads the static answers back. The static flags outlive a
 * test, so tests that set them clear them at the end.
 */
#include <gmock/gmock.h>

#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/model/ModelContext.h"

namespace fendle {
namespace {

TEST(ContextFlags, TheWebIsLandscapeOnlineAndNeverAGuest) {
    ModelContext web;
    // Offline and the guest flag would both change a mobile build's answers; the web ignores them.
    web.host.setOffline(true);
    Context::guestFlag = true;
    EXPECT_FALSE(Context::isMobile());
    EXPECT_TRUE(Context::isLandscape());
    EXPECT_TRUE(Context::isOnline());
    EXPECT_FALSE(Context::isRegisteredGuest());
    EXPECT_TRUE(Context::isUnidentified());
    EXPECT_FALSE(Context::isFBConnected());
    // On the web the token alone makes the player connected.
    web.user().setToken("token");
    EXPECT_TRUE(Context::isFBConnected());
    web.user().setFacebookId("1001");
    EXPECT_FALSE(Context::isUnidentified());
    Context::guestFlag = false;
}

TEST(ContextFlags, TellsAMobileGuestByTheStartOrByTheStoredName) {
    ModelContext mobile(true);
    struct Case {
        const char* name;
        bool guest;
    };
    // The prefix guest_ counts in lower, upper and mixed case and with nothing after it, but only
    // at the start of the name and with its underscore.
    for (const Case& test : {Case{"guest_1234", true}, Case{"GUEST_77", true}, Case{"Guest_", true},
                             Case{"xguest_1", false}, Case{"guest", false}, Case{"", false}}) {
        engine::Value record = Context::storageManager().getUserData();
        // Nothing writes the record back, so the test relies on this Value sharing the stored
        // data.
        record.set("userData", engine::Value::object({{"username", test.name}}));
        EXPECT_EQ(Context::isRegisteredGuest(), test.guest) << test.name;
    }
    // The last name stored was empty, so the flag alone decides here.
    Context::guestFlag = true;
    EXPECT_TRUE(Context::isRegisteredGuest());
    Context::guestFlag = false;
}

TEST(ContextFlags, AMobileDeviceWithoutNetworkIsNeitherOnlineNorConnected) {
    ModelContext mobile(true);
    SetupMap::MOBILE_SIMULATOR_TESTING = false;
    mobile.user().setToken("token");
    EXPECT_TRUE(Context::isOnline());
    EXPECT_TRUE(Context::isFBConnected());
    // The token stays set, so losing the network alone ends the connection.
    mobile.host.setOffline(true);
    EXPECT_FALSE(Context::isOnline());
    EXPECT_FALSE(Context::isFBConnected());
    // The desktop simulator counts as online whatever the network does.
    SetupMap::MOBILE_SIMULATOR_TESTING = true;
    EXPECT_TRUE(Context::isOnline());
    SetupMap::MOBILE_SIMULATOR_TESTING = false;
}

TEST(ContextFlags, SwitchingFullScreenAlwaysClosesTheTutorial) {
    ModelContext web;
    int closed = 0;
    web.root->addEventListener(TutorialEvent::CLOSE_TUTORIAL, engine::Owner::forever(),
                               [&closed] { ++closed; });
    Context::setFullscreen(true);
    EXPECT_TRUE(Context::fullscreen());
    Context::setFullscreen(true);
    // The second call leaves the mode as it was, yet it closes the tutorial too.
    EXPECT_EQ(closed, 2);
    Context::setFullscreen(false);
    EXPECT_FALSE(Context::fullscreen());
}

TEST(ContextFlags, GivesAnEmptyObjectWithoutLaunchParameters) {
    ModelContext web;
    const engine::Value parameters = Context::launchParameters();
    EXPECT_TRUE(parameters.isObject());
    EXPECT_EQ(parameters.size(), 0U);
    EXPECT_TRUE(parameters["firstRun"].isUndefined());
}

} // namespace
} // namespace fendle
