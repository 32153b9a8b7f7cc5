/*
 * Checks how a ScreensManager keeps a stack of screen names and shows the screen for the top one,
 * either by adding and removing screens on a layer or by switching their visibility on a
 * container. Most tests push and pop names on the Screens fixture and compare a shared log, in
 * which each LoggedScreen writes its show and hide calls, so the order of the calls is tested too.
 * Cross-fades need the fixture's clock to run frames, while plain pushes take effect at once.
 */
#include <stdexcept>

#include <gmock/gmock.h>

#include "core/events/ScreenEvent.h"
#include "core/managers/LayersManager.h"
#include "core/managers/ScreensManager.h"
#include "engine/base/Console.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/Quad.h"

namespace core {
namespace {

using engine::make;
using engine::Ref;
using engine::Value;
using testing::ElementsAre;

/// A screen that writes what happens to it into a shared log.
class LoggedScreen : public Screen {
public:
    // The line is written after the base class has done its work. A missing level gives an empty
    // text, so such a line ends in a blank, as in "show map ".
    void show(const Value& startParameters) override {
        Screen::show(startParameters);
        log->push_back("show " + name() + " " + startParameters["level"].asText());
    }
    void hide() override {
        Screen::hide();
        log->push_back("hide " + name());
    }
    const Value& startParameters() const { return initObj; }

    // Not owned, and needed before the first show() or hide(). The fixture's screen() sets it.
    std::vector<std::string>* log = nullptr;
};

class OtherScreen : public Screen {};

// Members are initialised in the order they stand in, which matters here: layers needs root, and
// screens needs layers. SetUp() runs after them all.
struct Screens : testing::Test {
    Ref<LoggedScreen> screen(const char* name) {
        auto made = make<LoggedScreen>();
        made->setName(name);
        made->log = &log;
        return made;
    }

    engine::DisplayObjectContainer* screensLayer() const {
        return layers.getLayer(LayersManager::SCREENS_LAYER);
    }

    /// Runs frames until that many milliseconds have passed.
    void runFor(std::int64_t milliseconds) {
        // Frames are at most 33 ms apart and the last is cut to end exactly on time: 150 ms is
        // four frames of 33 and one of 18.
        const std::int64_t end = clock.now() + milliseconds;
        while (clock.now() < end) {
            clock.advanceTo(std::min(end, clock.now() + 33));
            clock.runFrame();
        }
    }

    engine::Clock clock;
    engine::Tweener tweener;
    std::vector<std::string> traces;
    engine::Console console{[this](std::string_view line) { traces.emplace_back(line); }};
    std::vector<std::string> log;
    Ref<engine::Sprite> root = make<engine::Sprite>();
    LayersManager layers{root};
    ScreensManager screens{&layers, LayersManager::SCREENS_LAYER};
    Ref<LoggedScreen> map = screen("map");
    Ref<LoggedScreen> game = screen("game");

    void SetUp() override {
        // The mode comes before the screens, because registering a screen in visibility mode hides
        // it.
        screens.setMode(ScreensManager::DISPLAY_LIST_MODE);
        screens.registerScreen("mapScreen", map);
        screens.registerScreen("gameScreen", game);
    }
};

TEST_F(Screens, ShowOneAtATimeAndHideTheOldOneFirst) {
    screens.push("mapScreen");
    screens.push("gameScreen", Value::object({{"level", 4}}));
    EXPECT_THAT(log, ElementsAre("show map ", "hide map", "show game 4"));
    EXPECT_EQ(screens.currentScreen(), game);
    EXPECT_EQ(screens.currentScreenName(), "gameScreen");
    EXPECT_EQ(game->startParameters()["level"].asInt(), 4);
    EXPECT_EQ(screensLayer()->numChildren(), 1);
    EXPECT_EQ(map->parent(), nullptr);
    EXPECT_FALSE(map->isDisposed());
}

TEST_F(Screens, PushTheShownScreenAgainToPutItBackOnTop) {
    auto other = make<engine::Quad>(5, 5);
    screens.push("mapScreen", Value::object({{"level", 1}}));
    layers.addChild(other, LayersManager::SCREENS_LAYER);
    // The map is taken off and added again. It was at index 0 below the quad, so it comes back at
    // index 1.
    screens.push("mapScreen", Value::object({{"level", 2}}));
    EXPECT_THAT(log, ElementsAre("show map 1", "hide map", "show map 2"));
    EXPECT_EQ(screensLayer()->getChildIndex(map), 1);
}

TEST_F(Screens, KeepAnUnknownNameOnTheStackWithNoScreenShown) {
    screens.push("mapScreen");
    // An unknown name still hides the old screen and goes onto the stack, so the stack's top and
    // currentScreenName() differ here.
    screens.push("storyScreen");
    EXPECT_THAT(log, ElementsAre("show map ", "hide map"));
    EXPECT_EQ(screens.currentScreen(), nullptr);
    EXPECT_EQ(screens.currentScreenName(), "");
    EXPECT_THAT(screens.screenStack(), ElementsAre("mapScreen", "storyScreen"));
    EXPECT_THAT(traces, ElementsAre("No such screen 'storyScreen'"));
}

TEST_F(Screens, PopBackToTheScreenBelowWithoutStartParameters) {
    screens.push("mapScreen", Value::object({{"level", 3}}));
    screens.push("gameScreen", Value::object({{"level", 3}}));
    // The stack shrinks to the map, which is shown again with undefined parameters, not with the
    // level 3 it was first given.
    screens.pop();
    EXPECT_EQ(screens.currentScreen(), map);
    EXPECT_TRUE(map->startParameters().isUndefined());

    // The last name goes, and the screen stays shown; after that the stack is empty.
    screens.pop();
    EXPECT_EQ(map->parent(), screensLayer());
    EXPECT_TRUE(traces.empty());
    screens.pop();
    EXPECT_THAT(traces, ElementsAre("Trying to pop empty ScreensManager."));
}

TEST_F(Screens, CrossFadeAndGiveTheFadedScreenItsAlphaBack) {
    map->setAlpha(0.8);
    screens.push("mapScreen");
    screens.push("gameScreen", {}, true);
    EXPECT_EQ(game->alpha(), 0);
    EXPECT_THAT(log, ElementsAre("show map ", "show game "));
    EXPECT_EQ(screensLayer()->getChildIndex(game), 1);

    runFor(150);
    // Half of the fade has passed: the map is at 0.8 * 0.5 = 0.4 and the game at 0.5. The
    // tolerance allows for the frame steps.
    EXPECT_NEAR(map->alpha(), 0.4, 0.05);
    EXPECT_NEAR(game->alpha(), 0.5, 0.05);

    runFor(200);
    EXPECT_THAT(log, ElementsAre("show map ", "show game ", "hide map"));
    EXPECT_EQ(map->parent(), nullptr);
    EXPECT_EQ(game->alpha(), 1);
    // Shown again, the screen is whole, not transparent.
    EXPECT_EQ(map->alpha(), 0.8);
    screens.push("mapScreen");
    EXPECT_EQ(map->alpha(), 0.8);
}

TEST_F(Screens, HideAScreenThatIsAskedForAgainWhileItFadesOut) {
    screens.push("mapScreen");
    screens.push("gameScreen", {}, true);
    runFor(100);
    // The map is still fading out. It is hidden at once, its "hide map" coming before the new
    // "show map", and then the game fades out in turn. The map must end at its full alpha of 1,
    // not at the value it had reached when the fade was cut short.
    screens.push("mapScreen", {}, true);
    runFor(400);
    EXPECT_THAT(log, ElementsAre("show map ", "show game ", "hide map", "show map ", "hide game"));
    EXPECT_EQ(map->alpha(), 1);
    EXPECT_EQ(map->parent(), screensLayer());
    EXPECT_EQ(screens.currentScreen(), map);
}

TEST_F(Screens, MakeAScreenOfARegisteredClassAtEachRequest) {
    screens.setMode(ScreensManager::VISIBILITY_MODE);
    // Registering a class switches the manager to display list mode, since each request makes a
    // new screen that is not on the container yet.
    screens.registerScreenClass<OtherScreen>("storyScreen");
    EXPECT_EQ(screens.mode(), ScreensManager::DISPLAY_LIST_MODE);
    const Ref<Screen> first = screens.getScreen("storyScreen");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(screens.getScreen("storyScreen"), first);
    EXPECT_TRUE(screens.hasScreen("storyScreen"));
    EXPECT_FALSE(screens.hasScreen("promoScreen"));

    screens.push("storyScreen");
    EXPECT_NE(dynamic_cast<OtherScreen*>(screens.currentScreen()), nullptr);
    EXPECT_EQ(screens.currentScreenName(), "storyScreen");
}

TEST_F(Screens, NameTheClassWhenTheScreenIsNotRegisteredAsItself) {
    screens.registerScreenClass<OtherScreen>("otherScreen");
    screens.registerScreenClass<LoggedScreen>("anyScreen");
    auto stray = screen("stray");
    screens.registerScreen("strayScreen", stray);
    screens.push("strayScreen");
    // Taking the entry away leaves the screen shown but no longer found as an object. Its name is
    // then looked up by class, which gives "anyScreen" and not "otherScreen", though that was
    // registered first.
    screens.registerScreen("strayScreen", nullptr);
    EXPECT_EQ(screens.currentScreenName(), "anyScreen");
}

TEST(ScreensInVisibility, StayOnTheContainerAndTellIt) {
    engine::Clock clock;
    engine::Tweener tweener;
    engine::Scope scope;
    auto container = make<engine::Sprite>();
    ScreensManager screens(container);
    std::vector<std::string> events;
    for (const auto* type : {&ScreenEvent::ON_SHOW, &ScreenEvent::ON_HIDE}) {
        // The type is captured by value because the loop variable changes, while events is shared
        // by both listeners.
        scope.listen(container, *type, [&events, type](const ScreenEvent& event) {
            events.push_back(std::string(type->name) + " " + event.screen->name());
        });
    }
    auto map = make<Screen>();
    map->setName("map");
    auto game = make<Screen>();
    game->setName("game");
    container->addChild(map);
    container->addChild(game);
    screens.registerScreen("mapScreen", map);
    screens.registerScreen("gameScreen", game);
    EXPECT_FALSE(map->visible());

    screens.push("mapScreen");
    screens.push("gameScreen");
    EXPECT_FALSE(map->visible());
    EXPECT_TRUE(game->visible());
    // Hiding in this mode leaves the screen among the children.
    EXPECT_EQ(container->numChildren(), 2);
    EXPECT_THAT(events, ElementsAre("onShow map", "onHide map", "onShow game"));
    EXPECT_THROW(ScreensManager(static_cast<engine::Sprite*>(nullptr)), std::invalid_argument);
}

TEST(ScreenClose, AsksOnlyTheScreenItselfToPop) {
    engine::Clock clock;
    engine::Scope scope;
    auto root = make<engine::Sprite>();
    auto screen = make<Screen>();
    root->addChild(screen);
    int onScreen = 0;
    int onRoot = 0;
    scope.listen(screen, ScreenEvent::POP_SCREEN, [&] { ++onScreen; });
    scope.listen(root, ScreenEvent::POP_SCREEN, [&] { ++onRoot; });
    // The event does not bubble, so a listener has to be on the screen itself; one on its parent
    // hears nothing.
    screen->close();
    EXPECT_EQ(onScreen, 1);
    EXPECT_EQ(onRoot, 0);
}

} // namespace
} // namespace core
