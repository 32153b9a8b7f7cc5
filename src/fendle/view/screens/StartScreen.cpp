/*
 * Shows the start picture with the loading bar, and on mobile swaps the bar for the Play and
 * Facebook buttons when showButtons is called. A showing checks the art first: if some is missing,
 * it starts a load and returns, and the end of that load calls show again, so the children are
 * built only once the textures are there. The created flag tells whether they have been built, and
 * onResize places whatever exists at the time. Hiding resets the count of loads and, under the
 * load-and-unload policy, takes down the children together with their art.
 */
#include "fendle/view/screens/StartScreen.h"

#include <cmath>

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/TextStyle.h"
#include "core/ui/Button.h"
#include "core/ui/LinearProgress.h"
#include "core/utils/AlignUtil.h"
#include "engine/base/Numbers.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/LoadController.h"
#include "fendle/controller/SoundsMap.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/alerts/ServerErrorAlert.h"
#include "fendle/view/components/LoadingIndicator.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view PERCENT_PREFIX = "Loading: ";
constexpr std::string_view PERCENT_SUFFIX = "%";
constexpr engine::Color PERCENT_COLOR = 0x7a3d12;
constexpr engine::Color PERCENT_GLOW = 0xffffff;
constexpr double PERCENT_GLOW_STRENGTH = 2;
constexpr double PERCENT_SHADOW_STRENGTH = 1;
constexpr double PERCENT_SCALE = 100;

GameApp* gameApp() {
    return dynamic_cast<GameApp*>(&Context::root());
}

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

engine::Rectangle stageRect() {
    return {0, 0, static_cast<double>(core::AlignUtil::STAGE_WIDTH),
            static_cast<double>(core::AlignUtil::STAGE_HEIGHT)};
}

core::TextStyle percentStyle() {
    core::TextStyle style;
    style.font = StartScreen::LOADING_FONT;
    style.size = StartScreen::PERCENT_SIZE;
    style.color = PERCENT_COLOR;
    style.width = static_cast<int>(StartScreen::PERCENT_WIDTH);
    style.height = static_cast<int>(StartScreen::PERCENT_HEIGHT);
    style.autoScale = true;
    style.glowColor = PERCENT_GLOW;
    style.glowStrength = PERCENT_GLOW_STRENGTH;
    style.shadowColor = PERCENT_GLOW;
    style.shadowStrength = PERCENT_SHADOW_STRENGTH;
    return style;
}

// Asks for the change by an event on the context's dispatcher, with fading on. A null initObj
// means that the next screen gets no start parameters.
void changeScreen(std::string_view name, Value initObj = nullptr) {
    core::ScreenEvent event;
    event.screenName = std::string(name);
    event.initObj = std::move(initObj);
    event.fading = true;
    Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
}

} // namespace

// One showing may pass through here several times, since each finished load calls it again.
// Everything after the check for art runs only on a pass that finds the art complete, so the
// curtain stays closed until then.
void StartScreen::show(const Value& startParameters) {
    Screen::show(startParameters);
    if (!hasArt()) {
        loadArt();
        return;
    }
    if (GameApp* app = gameApp()) {
        app->hideLoading();
    }
    // Under a policy that keeps the art, the children outlive a hide, and building them again
    // would double both them and their listeners.
    if (!created) {
        createChildren();
    }
    if (Context::isMobile()) {
        // The flag is cleared only here, after the art check, so a pass that ended early to load
        // art does not use up the first showing.
        if (_justLaunched) {
            // The loading chain decides about the buttons of the first showing.
            _justLaunched = false;
        } else {
            showButtons();
        }
    }
}

// Both the atlas and the background texture are needed; either one missing sends show into another
// load.
bool StartScreen::hasArt() const {
    const core::AssetsManager& assets = Context::assetsManager();
    return assets.hasAtlases(std::vector<std::string>{std::string(STARTUP_ATLAS)}) &&
           assets.hasTexture(SetupMap::START_TEXTURE_NAME);
}

void StartScreen::loadArt() {
    // attempts() counts the loads already begun. With a limit of 3, the calls that arrive with 0,
    // 1 and 2 load again, and the one that arrives with 3 opens the alert.
    if (_art.attempts() >= MAX_LOADING_ATTEMPTS) {
        // The curtain stands above the pop-ups: left up, it would hide the alert.
        if (GameApp* app = gameApp()) {
            app->hideLoading();
        }
        ServerErrorAlert::open(ServerErrorAlert::FATAL_ERROR, ASSETS_ERROR);
        return;
    }
    // Each part is tested again when the queue is filled, so a second or third load asks only for
    // what is still missing.
    _art.load([](core::AssetsManager& assets) {
        if (!assets.hasAtlases(std::vector<std::string>{std::string(STARTUP_ATLAS)})) {
            assets.enqueueAtlases(Context::setupMap().startupAtlases());
        }
        if (!assets.hasTexture(SetupMap::START_TEXTURE_NAME)) {
            assets.enqueueTexture(Context::setupMap().getStartBackground());
        }
    });
}

// Adds the children from back to front: picture, bar, percentage. The buttons and the settings bar
// are left to showButtons, so the onResize call in here stops after placing these three.
void StartScreen::createChildren() {
    _background = engine::make<engine::Image>(texture(SetupMap::START_TEXTURE_NAME));
    addChild(_background);
    _loadingProgress = engine::make<core::LinearProgress>(
        texture("loadingBar"), texture("loadingMeter"), engine::Point{METER_X, METER_Y}, true);
    // With limits of 0 and 1, the bar takes the loading fraction as it is.
    _loadingProgress->setLimits(0, 1);
    addChild(_loadingProgress);
    _txtLoadingPercent = engine::make<engine::TextField>(PERCENT_WIDTH, PERCENT_HEIGHT);
    percentStyle().applyStyle(*_txtLoadingPercent);
    _txtLoadingPercent->setTouchable(false);
    addChild(_txtLoadingPercent);
    onResize();
    listen(Context::dispatcher(), UserEvent::USER_LOGOUT, [this] { onLogout(); });
    listen(Context::dispatcher(), UserEvent::LOCALE_CHANGE, [this] { onLocaleChange(); });
    if (Context::isMobile()) {
        listen(Context::dispatcher(), core::ScreenEvent::RESIZE, [this] { onResize(); });
    }
    created = true;
}

// Places the children for the current stage size. The bar has to be placed before the percentage,
// because the text is centred on the bar and not on the stage.
void StartScreen::onResize() {
    const engine::Rectangle stage = stageRect();
    core::AlignUtil::centerMiddle(stage, _background);
    core::AlignUtil::centerBottom(stage, _loadingProgress, {0, -BAR_MARGIN});
    core::AlignUtil::centerMiddle(_loadingProgress, _txtLoadingPercent);
    if (!_startGameButton) {
        return;
    }
    // The offset bottom - stage.height comes to minus the Play button's height, so both buttons
    // stand one button height above the stage's bottom edge: on a stage 1000 high with a button 80
    // high, it is 920 - 1000 = -80.
    const double bottom = stage.height - _startGameButton->height();
    const double half = std::floor(_startGameButton->width() / 2);
    // Play moves left only while the Facebook button is visible beside it; alone it stays in the
    // middle. Two buttons 200 wide give a half of 100 and shifts of -110 and 110, which leaves 20
    // between them.
    const bool withFacebook = _facebookButton && _facebookButton->visible();
    core::AlignUtil::centerBottom(
        stage, _startGameButton, {withFacebook ? -(BUTTONS_GAP + half) : 0, bottom - stage.height});
    if (_facebookButton) {
        core::AlignUtil::centerBottom(stage, _facebookButton,
                                      {BUTTONS_GAP + half, bottom - stage.height});
    }
    if (_settingsBar) {
        // The settings button's left and bottom edges lie on the stage's.
        const engine::Rectangle settings =
            _settingsBar->settingsButton()->getBounds(_settingsBar.get());
        // The bounds are measured inside the settings bar, so they are taken off the target
        // corner. With a button at x 5, y -40 and 60 high, on a stage 1000 high, the bar goes to x
        // -5 and y 980, and the button ends at 980 + 20 = 1000.
        _settingsBar->setPosition(stage.x - settings.x,
                                  stage.y + stage.height - (settings.y + settings.height));
    }
}

// Moves the bar and writes the rounded percentage: a fraction of 0.256 with a maximum of 1 gives
// 25.6, shown as "Loading: 26%".
void StartScreen::updateProgress(double fraction) {
    if (!_loadingProgress || !_txtLoadingPercent) {
        return;
    }
    _loadingProgress->setValue(fraction);
    const double percent = PERCENT_SCALE * fraction / _loadingProgress->maxValue();
    _txtLoadingPercent->setText(std::string(PERCENT_PREFIX) +
                                engine::numberToText(engine::roundHalfUp(percent)) +
                                std::string(PERCENT_SUFFIX));
}

// May be called again at any time: the first call builds the buttons and the settings bar, and
// later ones only refresh labels and visibility. On the web, or before the children are built, it
// does nothing.
void StartScreen::showButtons() {
    if (!Context::isMobile() || !created) {
        return;
    }
    // makeButtons creates both buttons together, so finding Play is enough to use the Facebook
    // button below without a check of its own.
    if (!_startGameButton) {
        makeButtons();
    }
    _startGameButton->setLabel(Context::langManager().getLang("button_play"));
    _startGameButton->setVisible(true);
    _facebookButton->setLabel(Context::langManager().getLang("button_facebook"));
    _facebookButton->setVisible(!Context::isFBConnected());
    _loadingProgress->setVisible(false);
    _txtLoadingPercent->setVisible(false);
    if (!_settingsBar) {
        _settingsBar = engine::make<SettingsBar>();
        addChild(_settingsBar);
    }
    _settingsBar->setVisible(true);
    // This has to come after the visibility is set, because the place of Play depends on whether
    // the Facebook button is visible.
    onResize();
}

// Both buttons start hidden and without their text; showButtons gives them their labels and
// decides which of them to show.
void StartScreen::makeButtons() {
    _startGameButton = core::Button::createButton(
        texture("startGameButton"), {this, [this] { onPlay(); }}, {},
        core::LayoutManager::askStyle(Value("StartScreen.startGameButton.label")));
    _startGameButton->setVisible(false);
    addChild(_startGameButton);
    _facebookButton = core::Button::createButton(
        texture("facebookButton"), {this, [this] { onFacebook(); }}, {},
        core::LayoutManager::askStyle(Value("StartScreen.facebookButton.label")));
    _facebookButton->setVisible(false);
    addChild(_facebookButton);
    // The symbol becomes a child of the Facebook button, so it moves and hides with it, and its
    // place has to be turned into the button's coordinates. A coin at (500, 700) and a button at
    // (420, 660) give (80, 40). A point that the layout lacks counts as (0, 0).
    if (Context::isRegisteredGuest()) {
        // The coin's place is given in the screen's coordinates.
        const engine::Point coin = core::LayoutManager::askPoint(Value("StartScreen.coinSymbol"))
                                       .value_or(engine::Point{});
        const engine::Point button =
            core::LayoutManager::askPoint(Value("StartScreen.facebookButton"))
                .value_or(engine::Point{});
        _currencySymbol = engine::make<engine::Image>(texture("coinsAward"));
        _currencySymbol->setPosition(coin.x - button.x, coin.y - button.y);
        _facebookButton->container()->addChild(_currencySymbol);
    }
}

// On a first run with no level completed, Play opens the locales panel and leaves this screen
// standing; in other cases it goes straight on through moveToMap.
void StartScreen::onPlay() {
    if (SetupMap::FIRST_RUN && Context::userModel().maxCompletedLevel() == 0) {
        OpenPanelEvent event;
        event.initObj = Value::object({{"fromStartScreen", true}});
        event.centerOnScreen = false;
        Context::dispatcher()->dispatch(OpenPanelEvent::LOCALES_PANEL, event);
        return;
    }
    moveToMap();
}

void StartScreen::onFacebook() {
    Context::userModel().loginUser();
}

// Pings the user in both cases before the screen changes. A first run goes to level 1 with an
// empty list of boosters, records the starting coins and cash, and returns before the map and the
// loading of sounds, which is done here only on the web.
void StartScreen::moveToMap() {
    Context::loadController().pingOnlineUser(true);
    if (SetupMap::FIRST_RUN) {
        changeScreen(GameApp::GAME_SCREEN,
                     Value::object({{"level", 1}, {"boosters", Value::list()}}));
        const UserModel& user = Context::userModel();
        LoadController::addStatsEvent(
            "new_user_award",
            Value::object({{"initialCoins", user.coins()}, {"initialCash", user.cash()}}));
        return;
    }
    changeScreen(GameApp::MAP_SCREEN);
    if (!Context::isMobile()) {
        Context::soundsMap().loadSounds();
    }
}

// showButtons asks again whether Facebook is connected, so its button can come back after a
// logout. On the web that call returns at once, and only the friends are cleared.
void StartScreen::onLogout() {
    LoadController::clearFriends();
    showButtons();
}

// The buttons exist only after showButtons, so each is checked; buttons built later take the
// language of that moment.
void StartScreen::onLocaleChange() {
    if (_startGameButton) {
        _startGameButton->setLabel(Context::langManager().getLang("button_play"));
    }
    if (_facebookButton) {
        _facebookButton->setLabel(Context::langManager().getLang("button_facebook"));
    }
}

void StartScreen::hide() {
    Screen::hide();
    // The count goes back to 0 under every policy, so the next showing has its full number of
    // loads again.
    _art.reset();
    if (LoadController::LOADING_POLICY != LoadController::LOAD_AND_UNLOAD) {
        return;
    }
    // The children go before the textures that they draw, and created is cleared so that the next
    // showing builds them anew.
    disposeChildren();
    core::AssetsManager& assets = Context::assetsManager();
    assets.removeTextureAtlas(STARTUP_ATLAS);
    assets.removeTexture(SetupMap::START_TEXTURE_NAME);
    created = false;
}

// Runs from both hide and onDispose, so it has to cope with children that are already gone.
// Setting the references to null matters: updateProgress, onResize, onLocaleChange and showButtons
// go by them to tell what exists.
void StartScreen::disposeChildren() {
    // The dispatcher may be missing when this runs, and then there is nothing to take the
    // listeners off.
    if (engine::EventDispatcher* dispatcher = Context::dispatcher()) {
        unlisten(dispatcher, UserEvent::USER_LOGOUT);
        unlisten(dispatcher, UserEvent::LOCALE_CHANGE);
        unlisten(dispatcher, core::ScreenEvent::RESIZE);
    }
    removeChildren(0, -1, true);
    _background = nullptr;
    _loadingProgress = nullptr;
    _txtLoadingPercent = nullptr;
    _startGameButton = nullptr;
    _facebookButton = nullptr;
    _currencySymbol = nullptr;
    _settingsBar = nullptr;
}

void StartScreen::onDispose() {
    disposeChildren();
    Screen::onDispose();
}

} // namespace fendle
