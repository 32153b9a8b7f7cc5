/*
 * Runs the whole game against a test server and checks that the map screen appears, where its
 * buttons end up, and that it is released and built again. The tests start a ChainFixture, reach
 * the map through a CHANGE_SCREEN event or with a signed-in player on the web, and wait for
 * mapIsUp before they touch the screen. Screens are looked up through the global Context, so the
 * fixture has to be started first. Some tests also write PNG pictures, which are kept for viewing
 * and compared with nothing here.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/ScreensManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/base/Bitmap.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/ChainFixture.h"
#include "fendle/controller/LoadController.h"
#include "fendle/view/screens/MapScreen.h"
#include "fendle/view/screens/StartScreen.h"
#include "hosts/common/Framebuffer.h"

namespace fendle {
namespace {

using engine::Value;

// With 6 won levels the marker stands on level 7, and level 8 is still hidden.
constexpr int PLAYED_LEVELS = 6;

// A picture that can't be written fails the test but lets it go on, since this is an EXPECT.
// Creating a folder that already exists is no error.
void keep(const engine::Bitmap& picture, const std::string& name) {
    std::filesystem::create_directories(TEST_PICTURE_FOLDER);
    EXPECT_TRUE(hosts::savePng(picture, std::string(TEST_PICTURE_FOLDER) + "/" + name));
}

/// Wins the first levels on the server, two or three stars each.
void winLevels(ChainFixture& chain, const server::testing::Player& player) {
    // The batch is sent for the signed-in player before the game starts, so the game loads this
    // progress. Level 1 sends 1, 1000 and 3 stars, level 2 sends 2, 2000 and 2 stars.
    Value calls = Value::list();
    for (int level = 1; level <= PLAYED_LEVELS; ++level) {
        calls.push(Value::object({{"service", "UserService"},
                                  {"method", "saveUserData"},
                                  {"params", Value::list({level, 1000 * level, 2 + level % 2})}}));
    }
    chain.server.client().batch(player, calls);
}

// Gives a borrowed pointer, null if the registered screen is of another type. The screen object
// outlives the content of a hidden map, which is why isCreated can be asked after leaving it.
MapScreen* mapScreen() {
    return dynamic_cast<MapScreen*>(Context::screensManager().getScreen("mapScreen").get());
}

// Serves as a runUntil condition, so it must bear the stages in between: another screen showing,
// or a map screen whose map isn't built yet. It can turn true while the side buttons are still
// sliding in.
bool mapIsUp(ChainFixture& chain) {
    MapScreen* screen = chain.currentScreen() == "mapScreen" ? mapScreen() : nullptr;
    return screen && screen->map() && screen->map()->levelButton(1);
}

TEST(MapScreenPicture, ShowsTheFirstZoneOnTheWeb) {
    ChainFixture chain;
    const server::testing::Player player = chain.server.client().signIn("Ada");
    winLevels(chain, player);
    chain.start({.page = chain.webPage(player), .drawn = true});
    chain.host().resize({760, 650});
    ASSERT_TRUE(chain.runUntil([&chain] { return mapIsUp(chain); }));
    chain.host().run(4);
    keep(chain.host().picture(), "mapScreen.web.png");
    Map& map = *mapScreen()->map();
    EXPECT_TRUE(map.levelButton(PLAYED_LEVELS + 1)->hasMarker());
    EXPECT_TRUE(map.levelButton(PLAYED_LEVELS + 1)->visible());
    EXPECT_FALSE(map.levelButton(PLAYED_LEVELS + 2)->visible());
    EXPECT_EQ(map.levelButton(1)->stars().size(), 3U);
    EXPECT_EQ(map.levelButton(2)->stars().size(), 2U);
    EXPECT_TRUE(mapScreen()->giftsButton()->visible());
}

TEST(MapScreenPicture, ShowsTheMapInBothOrientationsOnMobile) {
    ChainFixture chain;
    chain.start({.mobile = true, .drawn = true});
    ASSERT_TRUE(chain.runUntil([&chain] {
        StartScreen* start = chain.startScreen();
        return start && start->startGameButton() && start->startGameButton()->visible();
    }));
    core::ScreenEvent event;
    event.screenName = "mapScreen";
    Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
    ASSERT_TRUE(chain.runUntil([&chain] { return mapIsUp(chain); }));
    chain.host().run(4);
    keep(chain.host().picture(), "mapScreen.landscape.png");
    chain.host().resize({576, 1024});
    chain.host().run(3);
    keep(chain.host().picture(), "mapScreen.portrait.png");
    // At 20:9 the buttons pinned to the right and bottom keep their distance from those edges.
    for (const auto& [size, name] : {std::pair{engine::Point{1600, 720}, "landscape-wide"},
                                     std::pair{engine::Point{540, 1200}, "portrait-tall"}}) {
        chain.host().resize(size);
        chain.host().run(1);
        // The names come out as mapScreen-landscape-wide.landscape.png for 1600 by 720 and
        // mapScreen-portrait-tall.portrait.png for 540 by 1200.
        keep(chain.host().picture(), "mapScreen-" + std::string(name) + "." +
                                         (size.x > size.y ? "landscape" : "portrait") + ".png");
        const engine::Rectangle earn = mapScreen()->fbEarnButton()->getBounds(nullptr);
        const engine::Rectangle stage = core::AlignUtil::stageRect();
        EXPECT_LT(stage.right() - earn.right(), 60) << name;
        EXPECT_LT(stage.bottom() - earn.bottom(), 80) << name;
    }
    // No levels were won in this test, so the marker stands on level 1.
    EXPECT_TRUE(mapScreen()->map()->levelButton(1)->hasMarker());
}

TEST(MapScreen, KeepsItsSideButtonsOnTheStageWhenTurnedWhileTheySlideIn) {
    ChainFixture chain;
    chain.start({.mobile = true});
    ASSERT_TRUE(chain.runUntil([&chain] {
        StartScreen* start = chain.startScreen();
        return start && start->startGameButton() && start->startGameButton()->visible();
    }));
    core::ScreenEvent event;
    event.screenName = "mapScreen";
    Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
    ASSERT_TRUE(chain.runUntil([&chain] { return mapIsUp(chain); }));
    // Turned upright before the buttons have come in: they end where the upright layout says.
    chain.host().resize({576, 1024});
    // Gives the slide time to finish. Buttons still heading for their landscape places would end
    // outside the narrower stage.
    chain.host().run(4);
    const engine::Rectangle stage = core::AlignUtil::stageRect();
    for (const core::Button* button :
         {mapScreen()->moreGamesButton(), mapScreen()->storyButton()}) {
        ASSERT_NE(button, nullptr);
        const engine::Rectangle bounds = button->getBounds(nullptr);
        EXPECT_GE(bounds.x, stage.x) << button->name();
        EXPECT_LE(bounds.right(), stage.right()) << button->name();
    }
}

TEST(MapScreen, UnderTheReleasingPolicyLetsGoOfTheMapWhenHiddenAndBuildsItAnew) {
    // Sets the policy for this test and puts the old one back. The initialiser of kept runs before
    // the constructor body, so it holds the earlier policy. Declared ahead of the chain, the
    // object is destroyed after it, also when an ASSERT returns early.
    struct Policy {
        Policy() { LoadController::LOADING_POLICY = std::string(LoadController::LOAD_AND_UNLOAD); }
        ~Policy() { LoadController::LOADING_POLICY = kept; }
        std::string kept = LoadController::LOADING_POLICY;
    } releasing;
    ChainFixture chain;
    chain.start({.mobile = true});
    ASSERT_TRUE(chain.runUntil([&chain] {
        StartScreen* start = chain.startScreen();
        return start && start->startGameButton() && start->startGameButton()->visible();
    }));
    const auto showScreen = [](const char* name) {
        core::ScreenEvent event;
        event.screenName = name;
        Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
    };
    const auto mapAtlases = [] {
        return Context::assetsManager().hasAtlases(Context::setupMap().mapAtlases());
    };
    showScreen("mapScreen");
    ASSERT_TRUE(chain.runUntil([&chain] { return mapIsUp(chain); }));
    showScreen("startScreen");
    ASSERT_TRUE(chain.runUntil([&chain] { return chain.currentScreen() == "startScreen"; }));
    // Checked as soon as the start screen is current, so the release has to be complete by then.
    EXPECT_FALSE(mapScreen()->isCreated());
    EXPECT_FALSE(mapAtlases());
    showScreen("mapScreen");
    ASSERT_TRUE(chain.runUntil([&chain] { return mapIsUp(chain); }));
    EXPECT_TRUE(mapAtlases());
    // The marker comes back on the next level without a flight.
    const MapLevel& first = *mapScreen()->map()->levelButton(1);
    ASSERT_NE(first.myself(), nullptr);
    EXPECT_LT(first.myself()->x(), first.x());
}

} // namespace
} // namespace fendle
