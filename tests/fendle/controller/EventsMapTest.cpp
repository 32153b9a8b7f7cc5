/*
 * Sends events to the root of a RouterContext and checks which screens, panels and alerts the
 * EventsMap opens in answer. Routes, which tie a panel's id to a class, and the funnel callback
 * are static: a test sets them once and they serve the contexts it makes afterwards. Screens are
 * registered with the context itself, so they are made anew for each one.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/events/ScreenEvent.h"
#include "core/events/ServiceErrorEvent.h"
#include "core/ui/Screen.h"
#include "engine/data/Json.h"
#include "fendle/controller/RouterContext.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/view/alerts/ServerErrorAlert.h"

namespace fendle {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Keeps the parameters it was last shown with, so that a test can see what the router passed on.
class NamedScreen : public core::Screen {
public:
    void show(const engine::Value& startParameters) override {
        Screen::show(startParameters);
        shownWith = startParameters;
    }
    engine::Value shownWith;
};

/// A player whose highest completed level is the one given, with a star on each level.
void completeLevels(int levels) {
    // For 3 levels the list is [1, 1, 1], and for 0 it is empty. The stars go into the user model
    // of the current context, so a RouterContext must exist before this is called.
    engine::Value stars = engine::Value::list();
    for (int level = 1; level <= levels; ++level) {
        stars.push(1);
    }
    Context::userModel().loadUserData(engine::Value::object({{"levelStars", stars}}));
}

TEST(EventsMap, RefusesToWorkWithoutADispatcher) {
    try {
        EventsMap router(nullptr);
        // Reached only if the constructor did not throw. An exception of another type is not
        // caught below and fails the test as well.
        FAIL() << "made a router without a dispatcher";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "EventsManager: Invalid dispatcher");
    }
}

TEST(EventsMap, PushesAndPopsTheScreensItIsAskedFor) {
    RouterContext web(false);
    auto map = engine::make<NamedScreen>();
    auto game = engine::make<NamedScreen>();
    web.screens().registerScreen("mapScreen", map);
    web.screens().registerScreen("gameScreen", game);
    const auto start = engine::Json::read(R"({"level": 1, "boosters": []})").value();
    web.root->dispatch(core::ScreenEvent::CHANGE_SCREEN, {.screenName = "mapScreen"});
    web.root->dispatch(core::ScreenEvent::CHANGE_SCREEN,
                       {.initObj = start, .screenName = "gameScreen"});
    EXPECT_EQ(web.screens().currentScreenName(), "gameScreen");
    EXPECT_EQ(game->shownWith["level"].asInt(), 1);
    // The pop names no screen: the router has to return to the one that was shown before
    // gameScreen.
    web.root->dispatch(core::ScreenEvent::POP_SCREEN);
    EXPECT_EQ(web.screens().currentScreenName(), "mapScreen");
}

TEST(EventsMap, ChangesNoScreenUnderAFatalErrorAlert) {
    // The route is made once, outside the loop, and is used by both contexts.
    EventsMap::route<ServerErrorAlert>(ServerErrorAlert::ID);
    for (const bool fatal : {true, false}) {
        RouterContext web(false);
        auto map = engine::make<NamedScreen>();
        auto game = engine::make<NamedScreen>();
        web.screens().registerScreen("mapScreen", map);
        web.screens().registerScreen("gameScreen", game);
        // The map is shown first, so that the fatal case has a screen to stay on.
        web.root->dispatch(core::ScreenEvent::CHANGE_SCREEN, {.screenName = "mapScreen"});
        OpenAlertEvent alert;
        alert.initObj = engine::Value::object({{"type", fatal ? "fatalError" : "simpleError"},
                                               {"error", "alert_serverError_assets"}});
        web.root->dispatch(OpenAlertEvent::SERVER_ERROR_ALERT, alert);
        // The alert must be open in both cases. This shows that its type, and not its mere
        // presence, decides whether the next screen change is held back.
        ASSERT_EQ(web.popUps().panelsNo(), 1);
        web.root->dispatch(core::ScreenEvent::CHANGE_SCREEN, {.screenName = "gameScreen"});
        EXPECT_EQ(web.screens().currentScreenName(), fatal ? "mapScreen" : "gameScreen");
    }
}

TEST(EventsMap, CountsTheFirstReturnsToTheMapAsFunnelSteps) {
    std::vector<std::string> steps;
    EventsMap::FUNNEL = [&steps](const std::string& step) { steps.push_back(step); };
    // Only returns with 1 or 2 completed levels are counted: 0 and 3 levels add no step, and
    // neither do the changes to gameScreen.
    for (const int levels : {0, 1, 2, 3}) {
        RouterContext web(false);
        completeLevels(levels);
        web.root->dispatch(core::ScreenEvent::CHANGE_SCREEN, {.screenName = "mapScreen"});
        web.root->dispatch(core::ScreenEvent::CHANGE_SCREEN, {.screenName = "gameScreen"});
    }
    EXPECT_THAT(steps, ElementsAre("startCloudAnim1", "startCloudAnim2"));
    // The callback holds a reference to the local list of steps, so it must be cleared before the
    // test ends and the list is gone.
    EventsMap::FUNNEL = nullptr;
}

TEST(EventsMap, SlidesPanelsByBuildAndAlertsFromBelowInBoth) {
    EventsMap::route<RoutedPanel>(OpenPanelEvent::GIFTS_PANEL.name);
    EventsMap::route<RoutedPanel>(OpenAlertEvent::NO_LIVES_ALERT.name);
    for (const bool mobile : {false, true}) {
        RouterContext build(mobile);
        build.root->dispatch(OpenPanelEvent::GIFTS_PANEL,
                             {.initObj = "gifts", .centerOnScreen = false});
        auto* panel = build.popUps().getPanel<RoutedPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->initObj.asText(), "gifts");
        EXPECT_FALSE(panel->centerOnScreen);
        const auto& transition = panel->transition;
        // Panels come from below on mobile and from the left on the web. The alert further down is
        // expected from below in both builds.
        const core::TransitionState& expected =
            mobile ? core::PopUpManager::PANEL_SLIDE_BOTTOM : core::PopUpManager::PANEL_SLIDE_LEFT;
        // The opening state is optional and is read on the next lines, so the test stops here if
        // it is missing.
        ASSERT_TRUE(transition.opening.has_value());
        EXPECT_EQ(transition.opening->x, expected.x) << mobile;
        EXPECT_EQ(transition.opening->y, expected.y) << mobile;
        // A closing slide is expected on the web alone.
        EXPECT_EQ(transition.closing.has_value(), !mobile);

        // The panel and the alert share the class RoutedPanel, and getPanel looks up by class.
        // With the panel still open, the next lookup could return it in place of the alert.
        build.popUps().removePanel(panel);
        build.root->dispatch(OpenAlertEvent::NO_LIVES_ALERT, {.offset = {0, -30}});
        auto* alert = build.popUps().getPanel<RoutedPanel>();
        ASSERT_NE(alert, nullptr);
        // The event sets only an offset, so this also checks that centring is on by default,
        // unlike the panel above that turned it off.
        EXPECT_TRUE(alert->centerOnScreen);
        EXPECT_EQ(alert->transition.opening->y, core::PopUpManager::PANEL_SLIDE_BOTTOM.y);
        EXPECT_FALSE(alert->transition.closing.has_value());
        ASSERT_TRUE(alert->offsets.has_value());
        EXPECT_DOUBLE_EQ(alert->offsets->y, -30);
    }
}

TEST(EventsMap, OpensNothingForAnIdWithoutAClassOrNotRouted) {
    EventsMap::route<RoutedPanel>(OpenPanelEvent::CONFIRM_BUY_PANEL.name);
    RouterContext web(false);
    web.root->dispatch(OpenAlertEvent::PAUSED_GAME_ALERT);
    web.root->dispatch(OpenPanelEvent::PROFILE_PANEL);
    web.root->dispatch(OpenPanelEvent::CONFIRM_BUY_PANEL);
    // The count is taken after all three requests, so a panel left open by any of them fails the
    // test.
    EXPECT_EQ(web.popUps().panelsNo(), 0);
}

TEST(EventsMap, TurnsTheQueuesLastFailureIntoTheServerErrorAlert) {
    RouterContext web(false);
    std::vector<engine::Value> alerts;
    // The listener sits on the same root that the router works on, and so catches the alert event
    // that the router itself sends.
    web.root->addEventListener(
        OpenAlertEvent::SERVER_ERROR_ALERT, engine::Owner::forever(),
        [&alerts](const OpenAlertEvent& event) { alerts.push_back(event.initObj); });
    // A plain call error must raise no alert; the failure of the retries is what raises one.
    web.root->dispatch(core::ServiceErrorEvent::SERVICE_CALL_ERROR);
    EXPECT_THAT(alerts, IsEmpty());
    web.root->dispatch(core::ServiceErrorEvent::SERVICE_CALL_RETRY_FAILURE);
    // Exactly one alert is required before its fields are read, which also rules out a late alert
    // from the first event.
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts[0]["type"].asText(), "simpleError");
    EXPECT_EQ(alerts[0]["error"].asText(), "alert_serverError_service");
}

} // namespace
} // namespace fendle
