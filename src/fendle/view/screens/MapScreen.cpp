/*
 * Runs the screen that shows the level map, with status bars, a column of side buttons and,
 * outside mobile, store banners. On show it builds the children once, or updates the map it kept,
 * then slides the buttons in and may open one automatic panel. User, locale and resize events lead
 * back into the same update and layout steps. The created flag guards this cycle: disposeChildren
 * clears it, so the next show builds everything anew. Layout positions come from a branch chosen
 * by orientation, which is why a turn of the device places the elements again.
 */
#include "fendle/view/screens/MapScreen.h"

#include <utility>

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/MathUtil.h"
#include "engine/base/Numbers.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TouchEvent.h"
#include "engine/scene/WheelEvent.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/config/ParticlesMap.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/LoadController.h"
#include "fendle/controller/RunSettings.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/SlotsEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/DailyBonusModel.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/model/ViewLinks.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/alerts/ServerErrorAlert.h"
#include "fendle/view/components/DealsNotification.h"
#include "fendle/view/components/GiftsNotification.h"
#include "fendle/view/components/LevelThumbnail.h"
#include "fendle/view/components/Map.h"
#include "fendle/view/panels/DealsPanel.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view OFFLINE_ERROR = "alert_serverError_offline";
constexpr std::string_view ALIGN_LEFT_BOTTOM = "alignLeft-alignBottom";
constexpr engine::Point SIDE_TOOL_TIP_OFFSET{0, 10};

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

/// The path of an element in the screen's branch for the current orientation.
std::string path(std::string_view element) {
    const bool portrait = Context::isMobile() && !Context::isLandscape();
    return "MapScreen" + std::string(portrait ? core::LayoutManager::PORTRAIT_SUFFIX : "") + "." +
           std::string(element);
}

// A path that gives no number counts as 0, so the element lands at the origin of that axis instead
// of failing.
double layoutNumber(const std::string& path) {
    const Value value = core::LayoutManager::ask(path);
    return value.isNumber() ? value.asNumber() : 0;
}

void changeScreen(std::string_view name) {
    core::ScreenEvent event;
    event.screenName = std::string(name);
    Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
}

// Falls back to map 1 when the model has no entry for the next level.
int mapOfNextLevel() {
    const LevelVO* level = Context::levelsModel().getLevel(Context::userModel().nextLevel());
    return level ? level->map : 1;
}

// Gives an empty Value unless the parameters are an object holding a list under that key, so
// callers can pass on the result without testing it.
Value pendingEventsOf(const Value& parameters) {
    return parameters.isObject() && parameters["pendingEvents"].isList()
               ? parameters["pendingEvents"]
               : Value();
}

} // namespace

MapScreen::MapScreen() = default;
MapScreen::~MapScreen() = default;

// Screen::show has to run first, because the steps below read initObj. The buttons are updated
// only after the children exist, and the automatic panel comes after both.
void MapScreen::show(const Value& startParameters) {
    Screen::show(startParameters);
    const int mapNo = mapOfNextLevel();
    if (!created) {
        createChildren();
        setupListeners();
        _map->changeMap(mapNo, pendingEventsOf(initObj));
    } else {
        // The children outlived the last hide, so the map is only brought up to date. This happens
        // when the loading policy is not LOAD_AND_UNLOAD.
        _map->update(mapNo, pendingEventsOf(initObj), false);
    }
    if (Context::isMobile()) {
        // On a fresh build _activeButtons is still empty here, since updateButtons comes later, so
        // this first call merely sets the timer for the next burst.
        startStarBurstCycle();
    }
    updateButtons();
    openAutomaticPanel();
    if (initObj.isObject() && initObj.has("pendingEvents")) {
        // A rebuild with the same parameters hands no events again.
        Value kept = initObj.clone();
        kept.erase("pendingEvents");
        initObj = kept;
    }
    if (!Context::isMobile()) {
        testBanners();
    }
    // Paired with the call passing false at the start of hide.
    LevelThumbnail::registerContextLossHandler(true);
}

// Children are added from back to front: the map's touch sheet first, then bars and buttons above
// it. Leaves the side buttons hidden; updateButtons reveals them.
void MapScreen::createChildren() {
    _map = engine::make<Map>();
    _mapTouchSheet = engine::make<core::TouchSheet>(_map.get(), core::AlignUtil::stageRect());
    _mapTouchSheet->setLockZoom(true);
    addChild(_mapTouchSheet.get());
    createBars();
    createSideButtons();
    if (Context::isMobile()) {
        createMobileButtons();
    }
    if (BARS.settings) {
        _settingsBar = BARS.settings();
        core::LayoutManager::position(_settingsBar.get(), Value(path("settingsBar")));
        addChild(_settingsBar.get());
    }
    // Called while created is still false, so placeFromLayout sets positions but skips
    // updateButtons. Setting the flag earlier would start the slides in the middle of the build.
    onResize();
    created = true;
}

// The two arrays run in parallel: the entry at an index in bars takes its layout name from the
// same index in paths, so a new bar must be put at the same place in both. A bar is left out when
// its switch is off or no maker has been supplied for it.
void MapScreen::createBars() {
    const std::pair<bool, const BarMaker*> bars[] = {{ENABLE_COINS, &BARS.coins},
                                                     {ENABLE_CASH, &BARS.cash},
                                                     {true, &BARS.lives},
                                                     {ENABLE_EXPERIENCE, &BARS.experience},
                                                     {ENABLE_TOTAL_SCORE, &BARS.totalScore}};
    const char* paths[] = {"coinsBar", "cashBar", "livesBar", "experienceBar", "totalScoreBar"};
    for (std::size_t index = 0; index < std::size(bars); ++index) {
        const auto& [enabled, maker] = bars[index];
        if (!enabled || !*maker) {
            continue;
        }
        engine::Ref<engine::DisplayObject> bar = (*maker)();
        core::LayoutManager::position(bar.get(), Value(path(paths[index])));
        addChild(bar.get());
        // The layout name is kept beside the bar so that placeFromLayout can ask for its position
        // again in the other orientation.
        _bars.emplace_back(paths[index], bar);
    }
}

// Builds a button from a texture and its layout node, and adds it hidden. An empty label key means
// no text and a default style, and the language manager and label layout are then not consulted.
engine::Ref<core::Button> MapScreen::makeSideButton(std::string_view name, std::string_view label,
                                                    std::string_view layout,
                                                    const std::function<void()>& action) {
    const std::string node = path(layout);
    engine::Ref<core::Button> button = core::Button::createButton(
        texture(name), {this, [action](const Value&) { action(); }},
        label.empty() ? std::string() : Context::langManager().getLang(label),
        label.empty() ? core::Button::Style()
                      : core::Button::Style(core::LayoutManager::askStyle(Value(node + ".label"))));
    core::LayoutManager::apply(button.get(), Value(node));
    // Being hidden is what tells slideIn to animate the button on its first appearance; a visible
    // one would simply be moved.
    button->setVisible(false);
    addChild(button.get());
    return button;
}

// Each button exists only if its feature is switched on, so the other methods test these pointers
// before use.
void MapScreen::createSideButtons() {
    const bool web = !Context::isMobile();
    if (ENABLE_GIFTS) {
        _giftsButton =
            makeSideButton("giftsButton", "button_gifts", "giftsButton", [this] { onGifts(); });
        _giftsNotification = engine::make<GiftsNotification>();
        core::LayoutManager::position(_giftsNotification.get(),
                                      Value("GiftsNotification.buttonOffset"));
        _giftsButton->container()->addChild(_giftsNotification.get());
    }
    if (ENABLE_STORY) {
        _storyButton =
            makeSideButton("storyButton", "button_story", "storyButton", [this] { onStory(); });
    }
    if (ENABLE_DAILY_BONUS) {
        createDailyBonusButton();
    }
    if (ENABLE_DEAL && SetupMap::DEAL_ALLOWED) {
        _dealButton =
            makeSideButton("dealButton", "button_deal", "dealButton", [this] { onDeal(); });
        _dealsNotification = engine::make<DealsNotification>();
        core::LayoutManager::position(_dealsNotification.get(),
                                      Value("GiftsNotification.buttonOffset"));
        _dealButton->container()->addChild(_dealsNotification.get());
        // Needs _dealButton to exist, because the start point is worked out from its height.
        markDealStart();
    }
    if (web) {
        core::PopUpManager& popUps = Context::popUpManager();
        const std::pair<core::Button*, std::string_view> tips[] = {
            {_giftsButton.get(), "tooltip_gifts"},
            {_storyButton.get(), "tooltip_story"},
            {_dailyBonusButton.get(), "tooltip_dailyBonus"},
            {_dealButton.get(), "tooltip_deals"}};
        // The array holds null for a feature that is switched off, hence the skip.
        for (const auto& [button, key] : tips) {
            if (!button) {
                continue;
            }
            // The click action is taken off the button and handed to watchHover, which replaces
            // the button's own touch handling. It has to be read before setAction clears it.
            const core::Button::Action action = button->action();
            button->setAction(nullptr);
            watchHover(*button, [action] { action(Value()); });
            // The deal and daily bonus buttons get an explicit alignment and offset for their tool
            // tips; the others pass an empty alignment and no offset.
            const bool left = button == _dealButton.get() || button == _dailyBonusButton.get();
            popUps.assignToolTip(
                Context::langManager().getLang(key), button,
                left ? ALIGN_LEFT_BOTTOM : std::string_view(),
                left ? std::optional<engine::Point>(SIDE_TOOL_TIP_OFFSET) : std::nullopt);
        }
    }
    // Created after the tool tip loop, so this button keeps its own action and gets neither a tool
    // tip nor the hover burst.
    if (ENABLE_MORE_GAMES) {
        _moreGamesButton = makeSideButton("moreGamesButton", "button_moreGames", "moreGamesButton",
                                          [this] { onMoreGames(); });
    }
}

void MapScreen::createDailyBonusButton() {
    _dailyBonusButton = makeSideButton("dailyBonusButton", "button_dailyBonus", "dailyBonusButton",
                                       [this] { onDailyBonus(); });
    // The number shown on it is set in updateButtons, which knows whether a free spin is waiting.
    _dailyBonusNotification = engine::make<GiftsNotification>(false);
    core::LayoutManager::position(_dailyBonusNotification.get(),
                                  Value("GiftsNotification.buttonOffset"));
    _dailyBonusButton->container()->addChild(_dailyBonusNotification.get());
}

// All three are created whatever the connection state; updateButtons and onResize decide which one
// is visible.
void MapScreen::createMobileButtons() {
    _offlineButton = makeSideButton("offlineIcon", "", "offlineIcon", [] {
        Context::dispatcher()->dispatch(OpenAlertEvent::OFFLINE_ALERT);
    });
    _fbButton = makeSideButton("fbButton", "", "fbButton", [this] { onFacebook(); });
    _fbEarnButton = makeSideButton("fbEarnButton", "", "fbEarnButton", [this] { onFacebook(); });
    const Value bonus = Context::config()["MERGE_GUEST_BONUS"];
    // The label is set here and not through makeSideButton, because its text takes the configured
    // bonus as an argument.
    _fbEarnButton->setLabel(Context::langManager().getLang("button_fb", bonus.asText()));
}

// Runs once per build. disposeChildren removes these listeners, so a rebuild does not leave two
// sets reacting to one event.
void MapScreen::setupListeners() {
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    listen(dispatcher, UserEvent::USER_LOADED, [this] { onUserEvent(); });
    listen(dispatcher, UserEvent::USER_LOCK_REMOVED, [this] { onUserEvent(); });
    listen(dispatcher, SlotsEvent::DAILY_BONUS_CLOSED, [this] { onUserEvent(); });
    listen(dispatcher, UserEvent::LOCALE_CHANGE, [this] { onLocaleChange(); });
    if (Context::isMobile()) {
        listen(dispatcher, core::ScreenEvent::RESIZE, [this] { onResize(); });
    } else {
        listen(&Context::stage(), engine::WheelEvent::WHEEL,
               [this](const engine::WheelEvent& event) { onWheel(event.notches); });
    }
    ViewLinks::setMapDraggable =
        [sheet = engine::Weak<core::TouchSheet>(_mapTouchSheet)](bool draggable) {
            if (core::TouchSheet* touchSheet = sheet.get()) {
                touchSheet->setEnabled(draggable);
            }
        };
}

// Stacks the visible left-hand buttons without gaps: y starts at the layout's gifts position and
// grows by one step for each button shown. If the start were 100 and the step 80, gifts, story and
// deal would stand at 100, 180 and 260; with gifts hidden, story would move up to 100 and deal to
// 180. It also rebuilds _activeButtons, from which the star burst picks.
void MapScreen::updateButtons() {
    if (!created) {
        return;
    }
    const bool mobile = Context::isMobile();
    double y = layoutNumber(path("giftsButton.y"));
    const double step = mobile ? MOBILE_BUTTONS_STEP : WEB_BUTTONS_STEP;
    _activeButtons.clear();
    if (_giftsButton) {
        const double x = layoutNumber(path("giftsButton.x"));
        if (RunSettings::ENABLE_LIFE_GIFT) {
            // Gifts keeps the y it already has from the layout, while the buttons below take the
            // running y.
            slideIn(*_giftsButton, x, _giftsButton->y(), GIFTS_DELAY, -SLIDE_DISTANCE);
            y += step;
            _activeButtons.emplace_back(_giftsButton);
        } else {
            _giftsButton->setVisible(false);
        }
    }
    if (_storyButton) {
        slideIn(*_storyButton, layoutNumber(path("storyButton.x")), y, STORY_DELAY,
                -SLIDE_DISTANCE);
        y += step;
        _activeButtons.emplace_back(_storyButton);
    }
    if (_dailyBonusButton) {
        const DailyBonusModel& bonus = Context::dailyBonusModel();
        // Shown only to an identified user whose bonus data has loaded, and only if a spin can be
        // had: either a free one, or a paid one because the cost is not 0.
        if (!Context::isUnidentified() && bonus.loaded() &&
            (bonus.freeSpin() || DailyBonusModel::SPIN_COST != 0)) {
            slideIn(*_dailyBonusButton, layoutNumber(path("dailyBonusButton.x")), y,
                    DAILY_BONUS_BUTTON_DELAY, -SLIDE_DISTANCE);
            _dailyBonusNotification->setValue(bonus.freeSpin() ? 1 : 0);
            y += step;
            _activeButtons.emplace_back(_dailyBonusButton);
        } else {
            _dailyBonusButton->setVisible(false);
        }
    }
    if (_dealButton) {
        slideIn(*_dealButton, layoutNumber(path("dealButton.x")), y, DEAL_DELAY, -SLIDE_DISTANCE);
        _activeButtons.emplace_back(_dealButton);
    }
    if (_moreGamesButton) {
        // The layout's x for this button is a distance from the right edge, so it is converted
        // first, and the slide starts from the right with a positive offset.
        slideIn(*_moreGamesButton,
                core::LayoutManager::fromRight(layoutNumber(path("moreGamesButton.x"))),
                layoutNumber(path("moreGamesButton.y")), MORE_GAMES_DELAY, SLIDE_DISTANCE);
        _activeButtons.emplace_back(_moreGamesButton);
    }
    if (mobile) {
        // At most one of the three is visible: offline shows the offline icon, online without a
        // Facebook connection shows the earn button to a registered guest and the plain one to
        // others, and online with a connection shows none.
        const bool online = Context::isOnline();
        const bool free = online && !Context::isFBConnected();
        _offlineButton->setVisible(!online);
        _fbButton->setVisible(free && !Context::isRegisteredGuest());
        _fbEarnButton->setVisible(free && Context::isRegisteredGuest());
    }
}

// The from argument is an offset with a sign: negative brings the button in from the left,
// positive from the right. A visible button jumps to its place, so repeated calls to updateButtons
// do not replay the animation.
void MapScreen::slideIn(core::Button& button, double x, double y, double delay, double from) {
    // A slide still under way, or still waiting, would carry the button on to the place of the
    // layout before a turn of the screen, so it ends at once where the layout now puts it.
    if (const auto slide = _slides.find(&button); slide != _slides.end()) {
        if (slide->second) {
            slide->second->kill();
        }
        _slides.erase(slide);
    }
    if (button.visible()) {
        button.setPosition(x, y);
        return;
    }
    button.setPosition(x + from, y);
    // Made visible before the delay has passed, while it still stands at the offset position. A
    // second call during the wait therefore takes the branch for visible buttons.
    button.setVisible(true);
    auto tween = engine::Tween::to(&button, SLIDE_TIME);
    tween->property(&DisplayObject::x, &DisplayObject::setX, x).delay(delay);
    // Kept by button so that a later call or disposeChildren can stop the slide.
    _slides[&button] = std::move(tween);
}

// The order matters: placeFromLayout writes plain layout coordinates, and the lines after it
// correct the elements that are measured from the right or bottom edge. It needs the map and its
// touch sheet, so it must not run after disposeChildren.
void MapScreen::onResize() {
    const double stageWidth = core::AlignUtil::STAGE_WIDTH;
    const double stageHeight = core::AlignUtil::STAGE_HEIGHT;
    placeFromLayout();
    // The deal button stays in its column, which keeps to the left edge: pinned to the right
    // edge on a wide screen it would stand in the middle of the map.
    if (_moreGamesButton) {
        _moreGamesButton->setX(
            core::LayoutManager::fromRight(layoutNumber(path("moreGamesButton.x"))));
    }
    for (const auto& [button, element] :
         {std::pair{_offlineButton.get(), "offlineIcon"}, std::pair{_fbButton.get(), "fbButton"},
          std::pair{_fbEarnButton.get(), "fbEarnButton"}}) {
        if (button) {
            button->setPosition(
                core::LayoutManager::fromRight(layoutNumber(path(element) + ".x")),
                core::LayoutManager::fromBottom(layoutNumber(path(element) + ".y")));
        }
    }
    _mapTouchSheet->setViewport({0, 0, stageWidth, stageHeight});
    // Comes after the new viewport is set, so that the sheet zooms on the current level within the
    // new size.
    _mapTouchSheet->autoZoom(_map->currentLevelPos());
    if (_settingsBar) {
        core::AlignUtil::leftBottom(core::AlignUtil::stageRect(), _settingsBar.get());
    }
    // Repeats the choice made in updateButtons, which placeFromLayout skips while the screen is
    // still being built.
    if (Context::isMobile() && _offlineButton) {
        const bool online = Context::isOnline();
        const bool free = online && !Context::isFBConnected();
        _offlineButton->setVisible(!online);
        _fbButton->setVisible(free && !Context::isRegisteredGuest());
        _fbEarnButton->setVisible(free && Context::isRegisteredGuest());
    }
}

void MapScreen::placeFromLayout() {
    // A turn of the device brings the other orientation's branch into force.
    for (const auto& [element, bar] : _bars) {
        core::LayoutManager::position(bar.get(), Value(path(element)));
    }
    for (const auto& [button, element] :
         {std::pair{_giftsButton.get(), "giftsButton"},
          std::pair{_storyButton.get(), "storyButton"}, std::pair{_dealButton.get(), "dealButton"},
          std::pair{_moreGamesButton.get(), "moreGamesButton"}}) {
        // A button whose x is being driven by a tween is passed over here; on a built screen
        // updateButtons then ends the slide at the new x.
        if (button && !engine::Tweener::current().isTweening(button)) {
            core::LayoutManager::position(button, Value(path(element)));
        }
    }
    if (_dealButton) {
        markDealStart();
    }
    // The loop above gives the buttons their raw layout places, so the column has to be closed up
    // again around hidden ones.
    if (created) {
        updateButtons();
    }
}

// Reads the position from the layout and not from the button, which may still be off to the side
// in its slide. The caller must make sure that _dealButton exists.
void MapScreen::markDealStart() const {
    // Where the button stands once it has slid in: the deal grows out of its left edge.
    const Value place = core::LayoutManager::ask(path("dealButton"));
    DealsPanel::startPos = engine::Point{
        place["x"].asNumber(),
        static_cast<double>(engine::toInt(place["y"].asNumber() + _dealButton->height() / 2))};
}

// Opens at most one panel per call. The welcome panel goes first, then the one for sending lives,
// and each returns at once so that nothing else opens on top; only when neither applies is the
// daily bonus tried after a delay.
void MapScreen::openAutomaticPanel() {
    const UserModel& user = Context::userModel();
    const bool experienced = user.maxCompletedLevel() >= WELCOME_LEVELS;
    if (!_welcomePanelDisplayed && Context::isRegisteredGuest() && Context::isOnline() &&
        experienced) {
        // The flag keeps the panel from opening again when show runs a second time, as it does
        // after a change of language.
        _welcomePanelDisplayed = true;
        Context::dispatcher()->dispatch(OpenPanelEvent::WELCOME_PANEL);
        return;
    }
    const Value& sendLives = Context::config()["SEND_LIVES_LEVELS"];
    if (!_fistSendLivesDisplayed && Context::isFBConnected() && sendLives.isObject() &&
        sendLives["showAtStart"].asBool() && Context::friendsModel().areFriendsForLives() &&
        experienced) {
        _fistSendLivesDisplayed = true;
        Context::dispatcher()->dispatch(OpenPanelEvent::SEND_LIVES_PANEL);
        return;
    }
    // Not cancelled by hiding: the model tests its own conditions.
    engine::Clock::current().after(
        DAILY_BONUS_DELAY,
        {&Context::dailyBonusModel(), [] { Context::dailyBonusModel().tryDailyBonus(); }});
}

// Passes an empty Value for the events, as a change in the user data brings no new ones. The
// buttons follow because the daily bonus and Facebook states may have changed.
void MapScreen::onUserEvent() {
    if (!created) {
        return;
    }
    _map->update(mapOfNextLevel(), Value(), true);
    updateButtons();
}

// Texts are fetched from the language manager while the buttons are created, so the whole screen
// is taken down and shown again instead of being relabelled.
void MapScreen::onLocaleChange() {
    if (!created) {
        return;
    }
    // The events still waiting go on in their order, on the map that is built anew.
    Value waiting = _map->takePendingEvents();
    disposeChildren();
    Value parameters = initObj.isObject() ? initObj.clone() : Value::object();
    if (waiting.size() > 0) {
        parameters.set("pendingEvents", waiting);
    }
    // With created now false, show takes the building branch and hands the waiting events to
    // changeMap.
    show(parameters);
}

// Returns true when the action must not go on, having already opened the error alert. The star
// burst is removed in both cases, so handlers that call this need not do it first.
bool MapScreen::refuseOffline() {
    removeStarBurst();
    if (Context::isOnline()) {
        return false;
    }
    ServerErrorAlert::open(ServerErrorAlert::SIMPLE_ERROR, OFFLINE_ERROR);
    return true;
}

void MapScreen::onGifts() {
    if (!refuseOffline()) {
        Context::dispatcher()->dispatch(OpenPanelEvent::GIFTS_PANEL);
    }
}

void MapScreen::onStory() {
    removeStarBurst();
    changeScreen(GameApp::STORY_SCREEN);
}

void MapScreen::onDeal() {
    if (!refuseOffline()) {
        Context::dispatcher()->dispatch(OpenPanelEvent::DEALS_PANEL);
    }
}

void MapScreen::onDailyBonus() {
    removeStarBurst();
    if (!refuseOffline()) {
        // Tells the panel that the user asked for it, as opposed to the automatic opening.
        Context::dispatcher()->dispatch(
            OpenPanelEvent::DAILY_BONUS_PANEL,
            {.initObj = Value::object({{"shownAutomatically", false}})});
    }
}

void MapScreen::onMoreGames() {
    removeStarBurst();
    changeScreen(GameApp::PROMO_SCREEN);
}

void MapScreen::onFacebook() {
    if (!refuseOffline()) {
        Context::userModel().loginUser();
    }
}

// Cancelling first leaves a single cycle running when show calls this while a timer is still
// pending. Each round draws a new random pause and sets the timer for the next, until hide or
// disposeChildren cancels it.
void MapScreen::startStarBurstCycle() {
    _burstTimer.cancel();
    if (!_activeButtons.empty()) {
        const int pick = core::MathUtil::randomInt(0, static_cast<int>(_activeButtons.size()) - 1);
        if (core::Button* button = _activeButtons[static_cast<std::size_t>(pick)].get()) {
            runStarBurst(*button, STAR_BURST_TIME);
        }
    }
    const int pause = core::MathUtil::randomInt(SHORTEST_BURST_PAUSE, LONGEST_BURST_PAUSE);
    _burstTimer = after(pause, [this] { startStarBurstCycle(); });
}

// Creates the particle system on first need and moves the same one to each new button. With a
// number of seconds the burst is limited to that time; without one it is started open-ended, and
// the hover handling ends it through removeStarBurst.
void MapScreen::runStarBurst(engine::DisplayObject& button, std::optional<double> seconds) {
    if (!_starBurst) {
        _starBurst = engine::make<engine::ParticleSystem>(ParticlesMap::mouseOverPex(),
                                                          texture("particles/starParticle"));
        _starBurst->setScale(STAR_BURST_SCALE);
        // The burst lies over the button, so it must not take the touches meant for it.
        _starBurst->setTouchable(false);
    }
    addChild(_starBurst.get());
    // The bounds are asked for in this screen's coordinates because the burst is a child of the
    // screen and not of the button. A box at x 40 with width 90 gives 85 as the centre.
    const engine::Rectangle box = button.getBounds(this);
    _starBurst->setPosition(static_cast<int>(box.x + box.width / 2),
                            static_cast<int>(box.y + box.height / 2));
    seconds ? _starBurst->start(*seconds) : _starBurst->start();
}

void MapScreen::removeStarBurst() {
    if (_starBurst) {
        _starBurst->removeFromParent(true);
        // The null pointer also serves as a state: watchHover starts a new burst only when there
        // is none.
        _starBurst = nullptr;
    }
}

void MapScreen::watchHover(core::Button& button, const std::function<void()>& action) {
    // In place of the button's own handling: a touch that began on it acts wherever it ends,
    // and hovering it shows the star burst.
    button.setRawTouch({this, [this, action](const engine::TouchEvent& event, core::Button& self) {
                            // No touch on the button means that the pointer has left it, so the
                            // burst goes away.
                            const engine::Touch* touch = event.getTouch(&self);
                            if (!touch) {
                                removeStarBurst();
                                return;
                            }
                            if (touch->phase == engine::TouchPhase::Hover && !_starBurst) {
                                runStarBurst(self, std::nullopt);
                            } else if (touch->phase == engine::TouchPhase::Ended && action) {
                                action();
                            }
                        }});
    button.setIsEnabled(true);
}

// Decides from the count of started games whether the banners are due. With showFirstAfter 3 and
// showAfterGames 5 they come at 3, 8 and 13, since (8 - 3) % 5 is 0. The test that every is above
// 0 comes before the remainder, which also prevents a division by zero.
void MapScreen::testBanners() {
    const Value& banners = Context::config()["MOBILE_BANNERS"];
    if (!SetupMap::MOBILE_STORE_URLS.isObject() || !banners.isObject()) {
        return;
    }
    const int started = Context::gameModel().gameSessionsCounter();
    const int first = banners["showFirstAfter"].asInt();
    const int every = banners["showAfterGames"].asInt();
    // A count of 0 between showings means never again.
    const bool due =
        started == first || (started > first && every > 0 && (started - first) % every == 0);
    if (due) {
        after(banners["showDelay"].asNumber(), [this] { showBanners(); });
    }
}

engine::Ref<core::Button> MapScreen::makeBanner(std::string_view name, std::string_view address,
                                                std::string_view layout) {
    // The click handler outlives this call, so it captures its own copy of the text instead of the
    // view.
    const std::string url = std::string(address);
    engine::Ref<core::Button> banner = core::Button::createButton(
        texture(name), {this, [url](const Value&) { Context::callsMap().gotoURL(url, true); }});
    // The name doubles as the layout path, which showBanners reads back when it places the banner.
    banner->setName(layout);
    addChild(banner.get());
    return banner;
}

void MapScreen::showBanners() {
    const Value& urls = SetupMap::MOBILE_STORE_URLS;
    if (!urls.isObject()) {
        return;
    }
    // An existing banner is reused, and a store with no address gets none.
    if (!_appStoreBanner && !urls["iOS"].asText().empty()) {
        _appStoreBanner =
            makeBanner("appStoreBanner", urls["iOS"].asText(), "MapScreen.appStoreBanner");
    }
    if (!_googlePlayBanner && !urls["Android"].asText().empty()) {
        _googlePlayBanner =
            makeBanner("googlePlayBanner", urls["Android"].asText(), "MapScreen.googlePlayBanner");
    }
    const double below = core::AlignUtil::STAGE_HEIGHT + BANNER_DROP;
    for (core::Button* banner : {_appStoreBanner.get(), _googlePlayBanner.get()}) {
        if (!banner) {
            continue;
        }
        // Applying the layout first gives the resting y. It is saved before the banner is moved
        // below the stage, so that the tween has a target to return to.
        core::LayoutManager::apply(banner, Value(banner->name()));
        const double y = banner->y();
        banner->setY(below);
        banner->setAlpha(0);
        engine::Tween::to(banner, BANNER_SLIDE_TIME)
            ->property(&DisplayObject::y, &DisplayObject::setY, y)
            .property(&DisplayObject::alpha, &DisplayObject::setAlpha, 1);
    }
    const Value& banners = Context::config()["MOBILE_BANNERS"];
    after(banners["hideDelay"].asNumber(), [this] { hideBanners(); });
    // Starts the repeating highlight, which runs beside the timer for hiding and stops by itself
    // once the banners have faded.
    after(banners["effectDelay"].asNumber(), [this] { highlightBanners(); });
}

void MapScreen::hideBanners() {
    const double below = core::AlignUtil::STAGE_HEIGHT + BANNER_DROP;
    for (core::Button* banner : {_appStoreBanner.get(), _googlePlayBanner.get()}) {
        if (banner) {
            engine::Tween::to(banner, BANNER_SLIDE_TIME)
                ->property(&DisplayObject::y, &DisplayObject::setY, below)
                .property(&DisplayObject::alpha, &DisplayObject::setAlpha, 0);
        }
    }
}

// Sets its own timer again only while a banner still has some alpha. When hideBanners has brought
// both to 0, nothing flashes and the chain ends.
void MapScreen::highlightBanners() {
    bool flashed = false;
    for (core::Button* banner : {_appStoreBanner.get(), _googlePlayBanner.get()}) {
        if (banner && banner->alpha() > 0) {
            banner->highlight();
            flashed = true;
        }
    }
    if (flashed) {
        const Value& banners = Context::config()["MOBILE_BANNERS"];
        after(banners["effectDelay"].asNumber(), [this] { highlightBanners(); });
    }
}

void MapScreen::onWheel(double notches) {
    // The listener sits on the stage and so hears the wheel on other screens too; without the name
    // test the map would scroll unseen behind them.
    if (!created || Context::screensManager().currentScreenName() != GameApp::MAP_SCREEN) {
        return;
    }
    _mapTouchSheet->scroll({0, notches * WHEEL_STEP}, true);
}

// Setting both flags and marking the bonus as shown means that the automatic panels get their
// chance only until the map is first left. Under policies other than LOAD_AND_UNLOAD the children
// stay, ready for the quick path in show.
void MapScreen::hide() {
    LevelThumbnail::registerContextLossHandler(false);
    _burstTimer.cancel();
    _welcomePanelDisplayed = true;
    _fistSendLivesDisplayed = true;
    Context::dailyBonusModel().setShownAutomatically(true);
    Screen::hide();
    if (LoadController::LOADING_POLICY != LoadController::LOAD_AND_UNLOAD) {
        return;
    }
    disposeChildren();
    // The atlases go last, after the children that draw from them have been disposed of.
    Context::assetsManager().removeAtlases(Context::setupMap().mapAtlases());
}

// Undoes createChildren and setupListeners, and may run on a screen that was never built, as
// onDispose calls it unconditionally. The checks for a dispatcher and a context instance let it
// work during shutdown as well.
void MapScreen::disposeChildren() {
    _burstTimer.cancel();
    if (engine::EventDispatcher* dispatcher = Context::dispatcher()) {
        unlisten(dispatcher, UserEvent::USER_LOADED);
        unlisten(dispatcher, UserEvent::USER_LOCK_REMOVED);
        unlisten(dispatcher, SlotsEvent::DAILY_BONUS_CLOSED);
        unlisten(dispatcher, UserEvent::LOCALE_CHANGE);
        unlisten(dispatcher, core::ScreenEvent::RESIZE);
    }
    // When the screen is no longer on the display list its own stage() is null, so the stage is
    // then taken from the context.
    if (Context::hasInstance() && stage()) {
        unlisten(stage(), engine::WheelEvent::WHEEL);
    } else if (Context::hasInstance()) {
        unlisten(&Context::stage(), engine::WheelEvent::WHEEL);
    }
    if (Context::hasInstance() && Context::container().has<core::PopUpManager>()) {
        for (core::Button* button : {_giftsButton.get(), _storyButton.get(), _dealButton.get()}) {
            if (button) {
                Context::popUpManager().clearToolTip(button);
            }
        }
    }
    // Replaced by a function that does nothing, so callers can go on using it while no map exists.
    ViewLinks::setMapDraggable = [](bool) {};
    removeStarBurst();
    removeChildren(0, -1, true);
    _map = nullptr;
    _mapTouchSheet = nullptr;
    _bars.clear();
    _settingsBar = nullptr;
    _giftsButton = nullptr;
    _storyButton = nullptr;
    _dealButton = nullptr;
    _moreGamesButton = nullptr;
    _offlineButton = nullptr;
    _fbButton = nullptr;
    _fbEarnButton = nullptr;
    _giftsNotification = nullptr;
    _dealsNotification = nullptr;
    _appStoreBanner = nullptr;
    _googlePlayBanner = nullptr;
    _activeButtons.clear();
    // The keys serve only to look up a slide and are not dereferenced here, as the buttons may
    // already be gone.
    for (const auto& [button, slide] : _slides) {
        if (slide) {
            slide->kill();
        }
    }
    _slides.clear();
    // From here on updateButtons, onUserEvent, onLocaleChange and onWheel return early, and the
    // next show builds the children again.
    created = false;
}

void MapScreen::onDispose() {
    // Runs before the base class disposes of itself, while the children and the stage can still be
    // reached.
    disposeChildren();
    Screen::onDispose();
}

} // namespace fendle
