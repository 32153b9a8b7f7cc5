/*
 * Drives the live map screen of a web game started against a test server. The fixture signs a
 * player in, waits for the map to stand on screen, and records the value of each tutorial trigger
 * dispatched from then on. Tests hand the map lists of pending events, move the host's clock
 * forward by hand and compare what was released by then. Further tests call a level button's
 * action, measure the clouds and turn on locks and chests, while the icon test calls a static
 * method and needs no fixture.
 */
#include <gmock/gmock.h>

#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/ui/Panel.h"
#include "fendle/Context.h"
#include "fendle/controller/ChainFixture.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/PendingEvents.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/screens/MapScreen.h"

namespace fendle {
namespace {

using engine::Value;

/// A signed-in web player on the map, with the tutorial triggers that the map releases.
class MapTest : public ::testing::Test {
protected:
    // Polls until the first level button exists, then gives the map one more second. The listener
    // is added last, so triggers dispatched during the start are not in released when a test body
    // begins.
    void SetUp() override {
        const server::testing::Player player = chain.server.client().signIn("Ada");
        chain.start({.page = chain.webPage(player)});
        ASSERT_TRUE(chain.runUntil([this] { return screen() && map() && map()->levelButton(1); }));
        chain.host().run(1);
        listen.listen(
            Context::dispatcher(), TutorialEvent::TRIGGER_TUTORIAL,
            [this](const TutorialEvent& event) { released.push_back(event.triggerValue.asInt()); });
    }

    // Looks the screen up on each call and answers null while another screen is current, which
    // lets SetUp poll it during loading.
    MapScreen* screen() const {
        return chain.currentScreen() == "mapScreen"
                   ? dynamic_cast<MapScreen*>(
                         Context::screensManager().getScreen("mapScreen").get())
                   : nullptr;
    }
    // Callers should ask again instead of keeping the pointer, since a language change puts
    // another Map in its place.
    Map* map() const { return screen() ? screen()->map() : nullptr; }

    /// Events that open no pop-up, each telling its place in the list.
    static Value events(int count) {
        // Values count from 1, so the contents of released show both which events came and in what
        // order.
        Value list = Value::list();
        for (int index = 1; index <= count; ++index) {
            list.push(PendingEvents::tutorialTrigger("test", index));
        }
        return list;
    }

    ChainFixture chain;
    // Declared after chain, so it is destroyed before chain.
    engine::Actor listen;
    std::vector<int> released;
};

TEST_F(MapTest, ReleasesPendingEventsEveryHalfSecondByOneTimer) {
    map()->update(1, events(3), false);
    // The first event does not wait out the half second: 0.1 s is enough for it.
    chain.host().run(0.1);
    EXPECT_EQ(released, std::vector<int>{1});
    // A second update starts the release anew; the first one's timer does not run on beside it.
    map()->update(1, events(3), false);
    // The first update's timer would bring its second event about 0.5 s after that update, which
    // is 0.4 s into this run. A timer left running would therefore show up as an extra 2.
    chain.host().run(0.45);
    EXPECT_EQ(released, (std::vector<int>{1, 1}));
    // Now 1.55 s have passed since the second update, enough for the events due at about 0.5 s and
    // 1 s.
    chain.host().run(1.1);
    EXPECT_EQ(released, (std::vector<int>{1, 1, 2, 3}));
}

TEST_F(MapTest, HoldsPendingEventsWhileAPopUpIsOpen) {
    // An ordinary panel is enough to hold the events back. Two seconds would otherwise release
    // both of them.
    engine::Ref<core::Panel> panel = Context::popUpManager().createPanel<core::Panel>();
    map()->update(1, events(2), false);
    chain.host().run(2);
    EXPECT_TRUE(released.empty());
    panel->close();
    // Held events are kept and not dropped: once the panel closes, both arrive in order, half a
    // second apart.
    chain.host().run(1.2);
    EXPECT_EQ(released, (std::vector<int>{1, 2}));
}

TEST_F(MapTest, KeepsReleasingPendingEventsAfterALanguageChange) {
    map()->update(1, events(3), false);
    chain.host().run(0.1);
    const Map* before = map();
    Context::userModel().setLocale("es");
    // The locale change replaces the Map object, so the events still waiting have to pass to the
    // new one. The old pointer is compared but not followed.
    ASSERT_NE(map(), before);
    chain.host().run(1.5);
    // Event 1 is not repeated by the new map, and 2 and 3 are not lost with the old one.
    EXPECT_EQ(released, (std::vector<int>{1, 2, 3}));
}

TEST_F(MapTest, DropsWaitingEventsOnAnUpdateWithoutThem) {
    map()->update(1, events(3), false);
    chain.host().run(0.1);
    // An empty Value in place of a list clears the queue, so 2 and 3 do not come even after two
    // seconds.
    map()->update(1, Value(), false);
    chain.host().run(2);
    EXPECT_EQ(released, std::vector<int>{1});
}

TEST_F(MapTest, ATapAsksForTheLevelStartWithALifeAndForLivesWithout) {
    std::vector<std::string> asked;
    listen.listen(Context::dispatcher(), OpenPanelEvent::LEVEL_START_PANEL,
                  [&asked](const OpenPanelEvent& event) {
                      asked.push_back("start " + event.initObj.asText());
                  });
    listen.listen(Context::dispatcher(), OpenAlertEvent::NO_LIVES_ALERT,
                  [&asked] { asked.push_back("noLives"); });
    core::Button& level = *map()->levelButton(1)->level();
    // Calls the button's action directly, without a touch, so the outcome does not depend on where
    // the map is scrolled.
    level.action()(Value());
    // Lives can be fractional: 0.9 is less than one whole life, and with no free lives the second
    // tap asks for lives.
    Context::livesModel().loadLives(
        Value::object({{"lives", 0.9}, {"lifeSlots", 5}, {"freeLives", 0}, {"timeStamp", 0}}));
    level.action()(Value());
    EXPECT_EQ(asked, (std::vector<std::string>{"start 1", "noLives"}));
    // The avatar went to the tapped level, and the marker stayed on the next level.
    EXPECT_NE(map()->levelButton(1)->myself(), nullptr);
    EXPECT_TRUE(map()->levelButton(1)->hasMarker());
}

TEST_F(MapTest, OpensTheCloudsOfTheNextLevelsZoneOnly) {
    // Waits out the hiding delay, so that clouds which have gone are already invisible when they
    // are counted below.
    chain.host().run(Clouds::HIDE_DELAY);
    const Clouds& clouds = *map()->clouds();
    const MapLevel& lastOfZone = *map()->levelButton(Map::LEVELS_PER_ZONE);
    const engine::Point last{lastOfZone.x(), lastOfZone.y()};
    int aroundLast = 0;
    int farAbove = 0;
    for (const engine::Ref<engine::Image>& cloud : clouds.clouds()) {
        if (!cloud->visible()) {
            continue;
        }
        // The box is measured in the clouds' own space and compared with the button's x and y,
        // which takes both to share one origin.
        const engine::Rectangle box = cloud->getBounds(&clouds);
        aroundLast += box.contains(last) ? 1 : 0;
        // y grows downwards, so a bottom edge with a smaller y lies higher up the map.
        farAbove += box.bottom() < last.y - 400 ? 1 : 0;
    }
    EXPECT_EQ(aroundLast, 0);
    // Without this check a map that shows no clouds at all would pass as well.
    EXPECT_GT(farAbove, 0);
}

TEST(MapLevel, ShowsTheIconOfItsMode) {
    const auto levelOf = [](std::string mode, std::vector<std::string> tasks) {
        LevelVO level;
        level.mode = std::move(mode);
        for (std::string& type : tasks) {
            TaskVO task;
            task.taskType = std::move(type);
            level.tasks.push_back(task);
        }
        return level;
    };
    // In the tasks mode a gingerbread task decides the icon wherever it stands in the list, then a
    // collect task. A level with neither falls back to the score icon, as the time mode does.
    const std::vector<std::pair<LevelVO, std::string>> cases = {
        {levelOf("jelly", {}), "mapLevelJelly"},
        {levelOf("tasks", {"collectTask", "gingerbreadTask"}), "mapLevelGingerman"},
        {levelOf("tasks", {"gingerbreadTask", "collectTask"}), "mapLevelGingerman"},
        {levelOf("tasks", {"colorTask", "collectTask"}), "mapLevelMuffin"},
        {levelOf("tasks", {"colorTask"}), "mapLevelScore"},
        {levelOf("time", {}), "mapLevelScore"},
        {levelOf("captured", {}), "mapLevelCaptured"},
    };
    for (const auto& [level, texture] : cases) {
        EXPECT_EQ(MapLevel::getModeTexture(level), texture) << level.mode;
    }
}

TEST_F(MapTest, WithTheirSwitchesOnLocksAndChestsStandOnTheMap) {
    // SetUp has already put a map on screen, so the switches and the locks loaded below reach it
    // through changeMap.
    Map::ENABLE_LOCKS = true;
    Map::ENABLE_CHESTS = true;
    Map::DISPLAY_MODE = Map::SHOW_UP_TO_NEXT_LOCK;
    // Both locks are priced from the player's present value. They start closed whatever that value
    // is, and a gain of 50 reaches the first lock but not the second, which needs 90.
    const int value = Context::userModel().value();
    ASSERT_TRUE(Context::levelsModel().loadLocks(
        Value::list({Value::list({1, 3, value + 50, "300,3900", 1}),
                     Value::list({2, 5, value + 90, "300,3700", 1})})));
    map()->changeMap(1);
    chain.host().run(1);
    ASSERT_EQ(map()->locks().size(), 2U);
    // Only the next lock is shown, and the levels from it on stay hidden.
    EXPECT_TRUE(map()->locks()[0]->active());
    EXPECT_FALSE(map()->locks()[1]->active());
    EXPECT_FALSE(map()->locks()[1]->visible());
    EXPECT_FALSE(map()->levelButton(3)->visible());
    EXPECT_EQ(map()->chests().size(), Context::levelsModel().chests().size());
    // With the value bought, the lock goes.
    ASSERT_TRUE(Context::userModel().buyValue(50 / Context::config()["CURRENCY_VALUE"].asInt()));
    map()->update(1);
    EXPECT_FALSE(map()->locks()[0]->active());
    // The second lock becomes the next one and takes over as the active lock.
    EXPECT_TRUE(map()->locks()[1]->active());
}

} // namespace
} // namespace fendle
