/*
 * Turns events from one dispatcher into screen changes and pop-ups. The constructor subscribes to
 * the screen and service events and to every listed alert and panel id, while the factories sit in
 * a static table filled through `route`. The table is searched when an event arrives, so a pop-up
 * may be routed after the map is built, and an event without a factory does nothing. A failed
 * retry is sent back through the same dispatcher as a server error alert, and a fatal alert of
 * that class blocks further screen changes.
 */
#include "fendle/controller/EventsMap.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/events/ScreenEvent.h"
#include "core/events/ServiceErrorEvent.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/alerts/ServerErrorAlert.h"

namespace fendle {

namespace {

/// The highest completed levels whose first return to the map counts as a funnel step.
constexpr int LAST_CLOUD_STEP_LEVEL = 2;
// The level number is appended, giving "startCloudAnim1" or "startCloudAnim2".
constexpr std::string_view CLOUD_STEP = "startCloudAnim";

// The table is created on the first call, so routes can be added before any `EventsMap` exists,
// and all instances share it. Keys are stored as strings, so the view given to `route` need not
// outlive the call.
std::vector<std::pair<std::string, EventsMap::PopUpFactory>>& routes() {
    static std::vector<std::pair<std::string, EventsMap::PopUpFactory>> table;
    return table;
}

core::PanelOptions optionsOf(const core::PanelTransition& transition, const engine::Value& initObj,
                             engine::Point offset, bool centerOnScreen) {
    core::PanelOptions options;
    options.transition = transition;
    options.initObj = initObj;
    // An offset of (0, 0) counts as none given and leaves `offsets` at its default; (0, 5) is
    // passed on, since one non-zero coordinate is enough.
    if (offset.x != 0 || offset.y != 0) {
        options.offsets = offset;
    }
    options.centerOnScreen = centerOnScreen;
    return options;
}

} // namespace

// Only ids in this list get a listener, so a new alert needs an entry here as well as a route. The
// views point into the names of the event types, which must live as long as the listeners that
// capture them.
const std::vector<std::string_view>& EventsMap::alertIds() {
    static const std::vector<std::string_view> ids = {
        OpenAlertEvent::AWARD_COIN_ALERT.name,   OpenAlertEvent::EXIT_GAME_ALERT.name,
        OpenAlertEvent::LEVEL_GOAL_ALERT.name,   OpenAlertEvent::NO_CURRENCY_ALERT.name,
        OpenAlertEvent::NO_LIVES_ALERT.name,     OpenAlertEvent::NO_POSSIBLE_MOVES_ALERT.name,
        OpenAlertEvent::MOVES_BLOW_ALERT.name,   OpenAlertEvent::OUT_OF_MOVES_ALERT.name,
        OpenAlertEvent::OUT_OF_TIME_ALERT.name,  OpenAlertEvent::PAUSED_GAME_ALERT.name,
        OpenAlertEvent::OFFLINE_ALERT.name,      OpenAlertEvent::UPDATE_APP_ALERT.name,
        OpenAlertEvent::SERVER_ERROR_ALERT.name, OpenAlertEvent::CONFIRM_BUY_ALERT.name,
        OpenAlertEvent::GINGERBREAD_ALERT.name,
    };
    return ids;
}

const std::vector<std::string_view>& EventsMap::panelIds() {
    // Every panel id but "confirmBuyPanel", which is not routed.
    static const std::vector<std::string_view> ids = {
        OpenPanelEvent::ADD_CURRENCY_PANEL.name,
        OpenPanelEvent::ADD_LIVES_PANEL.name,
        OpenPanelEvent::DAILY_BONUS_PANEL.name,
        OpenPanelEvent::CROSS_PROMOTION_PANEL.name,
        OpenPanelEvent::GIFTS_PANEL.name,
        OpenPanelEvent::LIKE_PANEL.name,
        OpenPanelEvent::SHARE_PANEL.name,
        OpenPanelEvent::RATE_PANEL.name,
        OpenPanelEvent::PERMANENT_HELPER_PANEL.name,
        OpenPanelEvent::PASSED_FRIEND_PANEL.name,
        OpenPanelEvent::INVITE_FRIENDS_PANEL.name,
        OpenPanelEvent::SEND_LIVES_PANEL.name,
        OpenPanelEvent::LEVEL_START_PANEL.name,
        OpenPanelEvent::LEVEL_END_PANEL.name,
        OpenPanelEvent::LOCALES_PANEL.name,
        OpenPanelEvent::UNLOCK_PANEL.name,
        OpenPanelEvent::PROFILE_PANEL.name,
        OpenPanelEvent::TUTORIAL_PANEL.name,
        OpenPanelEvent::VIDEO_AD_PANEL.name,
        OpenPanelEvent::CONNECTING_PANEL.name,
        OpenPanelEvent::WELCOME_PANEL.name,
        OpenPanelEvent::PERMISSIONS_PANEL.name,
        OpenPanelEvent::PURCHASE_PANEL.name,
        OpenPanelEvent::DEALS_PANEL.name,
    };
    return ids;
}

// Keeps one entry per id: routing an id again replaces its factory, so the last call wins. Storing
// an empty factory switches the id off, because `routeOf` passes over it.
void EventsMap::route(std::string_view id, PopUpFactory factory) {
    auto& table = routes();
    const auto same = std::find_if(table.begin(), table.end(),
                                   [id](const auto& entry) { return entry.first == id; });
    if (same != table.end()) {
        same->second = std::move(factory);
        return;
    }
    table.emplace_back(std::string(id), std::move(factory));
}

// The result points into the table and holds only until `route` adds an entry, since growth can
// move the elements. Use it at once and do not store it. Null means the id is unknown or its
// factory is empty.
const EventsMap::PopUpFactory* EventsMap::routeOf(std::string_view id) {
    for (const auto& [routed, factory] : routes()) {
        if (routed == id && factory) {
            return &factory;
        }
    }
    return nullptr;
}

// The dispatcher is borrowed, not owned. A null one throws before anything is subscribed.
EventsMap::EventsMap(engine::EventDispatcher* dispatcher) : _dispatcher(dispatcher) {
    if (dispatcher == nullptr) {
        throw std::invalid_argument("EventsManager: Invalid dispatcher");
    }
    listen(dispatcher, core::ScreenEvent::CHANGE_SCREEN,
           [this](const core::ScreenEvent& event) { onChangeScreen(event); });
    listen(dispatcher, core::ScreenEvent::POP_SCREEN,
           [this](const core::ScreenEvent& event) { onPopScreen(event); });
    // Every remote fault is the caller's to handle; the router only hears it.
    listen(dispatcher, core::ServiceErrorEvent::SERVICE_CALL_ERROR, [] {});
    listen(dispatcher, core::ServiceErrorEvent::SERVICE_CALL_RETRY_FAILURE,
           [this] { onRetryFailure(); });
    // Each listener captures its own id by value, so one method can serve every alert and still
    // know which was asked for.
    for (const std::string_view id : alertIds()) {
        listen(dispatcher, OpenAlertEvent::Type(id),
               [this, id](const OpenAlertEvent& event) { openAlert(id, event); });
    }
    for (const std::string_view id : panelIds()) {
        listen(dispatcher, OpenPanelEvent::Type(id),
               [this, id](const OpenPanelEvent& event) { openPanel(id, event); });
    }
}

EventsMap::~EventsMap() = default;

void EventsMap::onChangeScreen(const core::ScreenEvent& event) {
    // A fatal error stops the game where it stands: a new screen would only bring the curtain
    // up over its alert.
    const auto* fatal = Context::popUpManager().getPanel<ServerErrorAlert>();
    // Only a fatal alert blocks the change; other server errors let it through. The check comes
    // before the funnel step, so a refused change posts nothing.
    if (fatal != nullptr && fatal->isFatal()) {
        return;
    }
    if (event.screenName == GameApp::MAP_SCREEN) {
        postCloudStep();
    }
    // Captures the event's fields instead of the event, because `showLoading` may run this after
    // the event is gone.
    auto push = [name = event.screenName, initObj = event.initObj, fading = event.fading] {
        Context::screensManager().push(name, initObj, fading);
    };
    // With a root that is not a `GameApp` there is no loading display to wait for, and the screen
    // is pushed at once.
    if (auto* root = dynamic_cast<GameApp*>(&Context::root())) {
        root->showLoading({this, push});
        return;
    }
    push();
}

void EventsMap::postCloudStep() {
    const int level = Context::userModel().maxCompletedLevel();
    // With 0 levels completed, or 3 and more, nothing is posted, nor when `FUNNEL` is empty. The
    // test uses the highest completed level, not the one just played, and repeats are not counted
    // here: each change to the map at level 1 or 2 posts the step.
    if (level >= 1 && level <= LAST_CLOUD_STEP_LEVEL && FUNNEL) {
        FUNNEL(std::string(CLOUD_STEP) + std::to_string(level));
    }
}

void EventsMap::onPopScreen(const core::ScreenEvent& event) {
    // Goes straight to the screens manager, without the fatal-error check or the loading display
    // that a screen change gets.
    Context::screensManager().pop(event.fading);
}

void EventsMap::onRetryFailure() {
    // The alert is not opened directly: the event returns to `openAlert` through the listener set
    // in the constructor, so it appears only if its id has a route.
    _dispatcher->dispatch(OpenAlertEvent::SERVER_ERROR_ALERT,
                          {.initObj = engine::Value::object({
                               {"type", "simpleError"},
                               {"error", "alert_serverError_service"},
                           })});
}

void EventsMap::openAlert(std::string_view id, const OpenAlertEvent& event) {
    if (const PopUpFactory* factory = routeOf(id)) {
        const engine::Ref<core::Panel> made = Context::popUpManager().createPanel(
            *factory, optionsOf(core::PopUpManager::alertTransition(), event.initObj, event.offset,
                                event.centerOnScreen));
        // `createPanel` can come back empty, and then there is nothing to name. Otherwise the
        // pop-up carries the event's id as its name.
        if (made) {
            made->setName(id);
        }
    }
}

// Works as `openAlert` does, but with the panel transition; the two stay separate because their
// event types differ.
void EventsMap::openPanel(std::string_view id, const OpenPanelEvent& event) {
    if (const PopUpFactory* factory = routeOf(id)) {
        const engine::Ref<core::Panel> made = Context::popUpManager().createPanel(
            *factory, optionsOf(core::PopUpManager::panelTransition(), event.initObj, event.offset,
                                event.centerOnScreen));
        if (made) {
            made->setName(id);
        }
    }
}

} // namespace fendle
