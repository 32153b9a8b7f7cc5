/*
 * Drives the start of the game as a chain of callbacks. The start assets bring up the start
 * screen, then the remaining assets load behind it, then the game data is fetched, decoded and
 * handed out, and last the user's data is asked for and `giveControls` decides where the player
 * goes. Each step is started by the one before it, so a step that neither goes on nor calls
 * `onError` leaves the player on the loading screen. `_gameDataLoaded` lets the chain skip a file
 * that has been read already, and a failure on the way ends in the fatal alert.
 */
#include "fendle/controller/LoadController.h"

#include <cmath>

#include "core/events/ScreenEvent.h"
#include "core/managers/AnimationsManager.h"
#include "core/managers/ScreensManager.h"
#include "core/service/RemoteService.h"
#include "engine/base/Random.h"
#include "engine/data/Json.h"
#include "engine/scene/Stage.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/GameBase.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/EventsMap.h"
#include "fendle/controller/GameDataFile.h"
#include "fendle/controller/RunSettings.h"
#include "fendle/controller/SoundsMap.h"
#include "fendle/events/MapEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/alerts/ServerErrorAlert.h"
#include "fendle/view/components/LoadingIndicator.h"
#include "fendle/view/panels/PanelRoutes.h"
#include "fendle/view/screens/GameScreen.h"
#include "fendle/view/screens/MapScreen.h"
#include "fendle/view/screens/PromotionScreen.h"
#include "fendle/view/screens/StartScreen.h"
#include "fendle/view/screens/StoryScreen.h"

namespace fendle {

using engine::Value;

LoadController::LoadController() {
    // The chain's own alert must open whatever else has been routed by then.
    EventsMap::route<ServerErrorAlert>(ServerErrorAlert::ID);
    routePanels();
    // The screen factories are filled in only where none is set, so one that was assigned before
    // this constructor runs is kept.
    if (!GameApp::SCREENS.start) {
        GameApp::SCREENS.start = [] {
            return engine::Ref<core::Screen>(engine::make<StartScreen>());
        };
    }
    if (!GameApp::SCREENS.map) {
        GameApp::SCREENS.map = [] { return engine::Ref<core::Screen>(engine::make<MapScreen>()); };
    }
    if (!GameApp::SCREENS.story) {
        GameApp::SCREENS.story = [] {
            return engine::Ref<core::Screen>(engine::make<StoryScreen>());
        };
    }
    if (!GameApp::SCREENS.promo) {
        GameApp::SCREENS.promo = [] {
            return engine::Ref<core::Screen>(engine::make<PromotionScreen>());
        };
    }
    // Unlike the factories around it, this hook is replaced even if it was set before.
    GameModel::shouldDisplayPromotion = [] { return PromotionScreen::shouldDisplay(); };
    if (!GameApp::SCREENS.game) {
        GameApp::SCREENS.game = [] {
            return engine::Ref<core::Screen>(engine::make<GameScreen>());
        };
    }
}

LoadController::~LoadController() = default;

void LoadController::initLoadingChain() {
    loadLaunchParameters();
    // Stops before anything is queued, as the loads that follow need the addresses.
    if (!_hasAddresses) {
        onError();
        return;
    }
    loadStartAssets();
    initAWSStats();
}

void LoadController::loadStartAssets() {
    funnel(LOADING_START_STEP);
    core::AssetsManager& assets = Context::assetsManager();
    assets.enqueueAtlases(Context::setupMap().startupAtlases());
    assets.enqueueTexture(Context::setupMap().getStartBackground());
    // The callback hears of progress as well as of the end: a ratio of 0.5 does nothing here, and
    // only 1 moves the chain on.
    assets.loadQueue({this, [this](double ratio) {
                          if (ratio >= 1) {
                              onStartAssetsLoaded();
                          }
                      }});
}

void LoadController::onStartAssetsLoaded() {
    if (GameApp* app = gameApp()) {
        // The screens have to exist before the event below asks for one of them by name.
        app->createScreens();
    }
    core::ScreenEvent event;
    event.screenName = std::string(GameApp::START_SCREEN);
    Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
    loadAllAssets();
    announceStart();
}

// The common atlases are queued in every case. One-time loading adds everything for the map and
// the game; otherwise only a returning player gets the map's atlases now, and on a first run
// `loadAssetsInBackground` picks up those that are still missing.
void LoadController::loadAllAssets() {
    core::AssetsManager& assets = Context::assetsManager();
    const SetupMap& setup = Context::setupMap();
    assets.enqueueAtlases(setup.commonAtlases());
    if (LOADING_POLICY == ONE_TIME_LOADING) {
        assets.enqueueAtlases(setup.mapAtlases());
        assets.enqueueAtlases(setup.mapAnimAtlases());
        assets.enqueueAtlases(setup.gameAtlases());
        assets.enqueueTextures(setup.gameBackgrounds());
        assets.loadVectorClips(setup.nativeAnimations());
    } else if (!SetupMap::FIRST_RUN) {
        assets.enqueueAtlases(setup.mapAtlases());
        assets.enqueueAtlases(setup.mapAnimAtlases());
    }
    // Only the web knows at this point whether it is a first run. On mobile that is settled in
    // `giveControls`, which loads the same clip there.
    if (!Context::isMobile() && SetupMap::FIRST_RUN) {
        assets.loadVectorClips({setup.tutorialAnimation()});
    }
    assets.loadQueue({this, [this](double ratio) { onAllAssetsProgress(ratio); }});
}

void LoadController::onAllAssetsProgress(double ratio) {
    // Reported once, at the first ratio above the mark. The test stands before the one for the
    // end, so a load that jumps straight to 1 still reports the half before the chain goes on.
    if (!_halfReported && ratio > HALF_WAY) {
        _halfReported = true;
        funnel(LOADING_HALF_STEP);
    }
    if (ratio >= 1) {
        Context::setupMap().onCommonAtlasLoaded();
        onAssetsLoadingComplete();
    }
    updateProgress(ratio);
}

void LoadController::onAssetsLoadingComplete() {
    loadGameData();
}

void LoadController::loadGameData() {
    // The data may have been read before the assets were done; then only the user is left to load.
    if (_gameDataLoaded) {
        initUser();
        return;
    }
    const std::string address = core::AssetsManager::completePath(
        SetupMap::dataFile(), core::AssetsManager::BASE_PATH, core::AssetsManager::DATA_REV);
    Context::assetsManager().loadData(
        address, {this, [this](const core::AssetLoad& load) { onGameDataFile(load); }},
        {this, [this] { onError(); }}, gameDataFormat());
}

void LoadController::onGameDataFile(const core::AssetLoad& load) {
    const engine::Result<Value> decoded = decodeGameData(load.result());
    // `onGameData` runs only on decoded data, and its success has already started `initUser`. A
    // file that cannot be decoded and one that cannot be handed out both lead to a single
    // `onError`.
    if (!decoded || !onGameData(*decoded)) {
        onError();
    }
}

engine::Status LoadController::onGameData(const Value& gameData) {
    engine::Status read = readGameData(gameData);
    if (read) {
        initUser();
    }
    return read;
}

engine::Status LoadController::readGameData(const Value& gameData) {
    // The readers keep what they are given; the object read stays as it came.
    const Value copy = gameData.clone();
    engine::Status distributed = distributeGameData(copy);
    if (!distributed) {
        return distributed;
    }
    // Elsewhere the sounds are not asked for here; `loadAssetsInBackground` does so once its queue
    // is done.
    if (Context::isMobile()) {
        Context::soundsMap().loadSounds();
    }
    // Set only after the data has been handed out, so a failed attempt leaves the flag off and
    // `loadGameData` would fetch the file again.
    _gameDataLoaded = true;
    return {};
}

// Starts its requests in a row without waiting for answers. Of these, the answer to `loadUserData`
// is the one that leads on to `giveControls`.
void LoadController::initUser() {
    updateProgress(1);
    loadUserData();
    loadFBData();
    loadCrossPromotion();
    askGrantedPermissions();
}

void LoadController::loadUserData() {
    funnel(INIT_SERVICE_START_STEP);
    // Kept in a member so that the service outlives this method while its call is under way.
    _initService = std::make_unique<core::RemoteService>(std::string(INIT_SERVICE));
    core::AsyncToken::watch(_initService->call(std::string(INIT_METHOD)),
                            {this, [this](const Value& answer) { onUserData(answer); }},
                            {this, [this] { onUserDataDisk(); }});
}

// An answer that is no object is treated like a failed call. Otherwise the order matters: the
// models are filled first, since the buyer's split, the listeners of `USER_LOADED` and
// `giveControls` all come after and may read them.
void LoadController::onUserData(const Value& answer) {
    if (!answer.isObject()) {
        onUserDataDisk();
        return;
    }
    funnel(INIT_SERVICE_COMPLETE_STEP);
    distributeUserData(answer);
    sendStatsEvents();
    if (SetupMap::IS_BUYER) {
        Context::levelsModel().splitMoves();
    }
    Context::dispatcher()->dispatch(UserEvent::USER_LOADED, UserEvent{});
    giveControls();
    funnel(LOADING_COMPLETE_STEP);
}

// Here there is no stored user to fall back on, so a failed call and an unusable answer both end
// in the alert.
void LoadController::onUserDataDisk() {
    onError();
}

// Sends the player on according to the current screen and the connection. Someone already in a
// game is left alone; a connected or an offline player goes to the map; of those online without a
// connection, the web shows an alert and mobile offers the start screen's buttons.
void LoadController::giveControls() {
    const std::string current = Context::screensManager().currentScreenName();
    if (current == GameApp::GAME_SCREEN) {
        return;
    }
    if (Context::isMobile()) {
        // With a highest completed level of 0 this is a first run and the deal goes off. With 3 it
        // is not, and the deal stays as the settings left it: this step can take the deal away but
        // never grant it.
        SetupMap::FIRST_RUN = Context::userModel().maxCompletedLevel() == 0;
        SetupMap::DEAL_ALLOWED = SetupMap::DEAL_ALLOWED && !SetupMap::FIRST_RUN;
    }
    StartScreen* start = startScreen();
    if (Context::isFBConnected() || !Context::isOnline()) {
        if (current != GameApp::MAP_SCREEN) {
            if (start != nullptr) {
                start->moveToMap();
            }
        } else {
            // The player is on the map already, so the map is told to refresh instead of being
            // opened again.
            MapEvent event;
            event.showCurrentLevel = true;
            Context::dispatcher()->dispatch(MapEvent::UPDATE_CLOUDS, event);
        }
        return;
    }
    if (!Context::isMobile()) {
        // The web has no buttons to offer: a page that gave no access token cannot go on.
        ServerErrorAlert::open(ServerErrorAlert::FATAL_ERROR, SIGN_IN_ERROR);
        return;
    }
    core::AssetsManager& assets = Context::assetsManager();
    const core::VectorClipEntry tutorial = Context::setupMap().tutorialAnimation();
    // A clip that is loaded already is not asked for again.
    if (SetupMap::FIRST_RUN && assets.getVectorClip(tutorial.name) == nullptr) {
        assets.loadVectorClips({tutorial});
    }
    if (start != nullptr) {
        start->showButtons();
    }
}

void LoadController::loadFBData() {
    if (!Context::isFBConnected()) {
        return;
    }
    requestFBData();
}

// Text that does not parse is dropped and `_FBDataLoaded` stays as it was. Without "userQuery"
// neither friends nor messages are registered, but the data still counts as loaded.
void LoadController::onFBData(const std::string& answer) {
    const engine::Result<Value> parsed = engine::Json::read(answer);
    if (!parsed) {
        return;
    }
    if (const Value* userQuery = parsed->find("userQuery")) {
        registerFacebookFriends((*userQuery)["inviteFriends"]);
        Context::helpersModel().registerMessages((*parsed)["appQuery"]["appRequests"]);
    }
    _FBDataLoaded = true;
}

// Asks only when an endpoint is set and no promotion data is held yet.
void LoadController::loadCrossPromotion() {
    if (RunSettings::hasLivesPromoData() || RunSettings::LIVES_CROSS_PROMOTION_ENDPOINT.empty()) {
        return;
    }
    loadList(RunSettings::LIVES_CROSS_PROMOTION_ENDPOINT, &PromotionScreen::registerLivesPromoData);
}

// Text that does not parse as JSON is dropped without an alert, so what `keep` would have replaced
// stays.
void LoadController::loadList(const std::string& address, void (*keep)(const Value&)) {
    Context::assetsManager().loadData(address, {this, [keep](const core::AssetLoad& load) {
                                                    engine::Result<Value> parsed =
                                                        engine::Json::read(load.result().text);
                                                    if (parsed) {
                                                        keep(*parsed);
                                                    }
                                                }});
}

// Call it with true to begin: it sends one ping and starts the timer, whose own calls pass false
// and so never start another. A second call with true while the timer runs sends its ping but adds
// no timer, and a configured period of 0 leaves it at single pings.
void LoadController::pingOnlineUser(bool initial) {
    // The timer may fire when the context is gone, and everything below goes through it.
    if (!Context::hasInstance()) {
        return;
    }
    addStatsEvent(ONLINE_STATS_TYPE, Value::object({{"initialLogin", initial}}));
    sendStatsEvents();
    const double period = Context::config()[ONLINE_PING_KEY].asNumber();
    // A period that is not positive would repeat without pause. The start screen leaves for the
    // map more than once in a run, and one timer pings for all.
    if (initial && period > 0 && !_pingTimer.isPending()) {
        _pingTimer = every(period, [this] { pingOnlineUser(false); });
    }
}

void LoadController::loadAssetsInBackground() {
    core::AssetsManager& assets = Context::assetsManager();
    const SetupMap& setup = Context::setupMap();
    if (!assets.hasAtlases(setup.mapAtlases())) {
        assets.enqueueAtlases(setup.mapAtlases());
    }
    if (!assets.hasAtlases(setup.mapAnimAtlases())) {
        assets.enqueueAtlases(setup.mapAnimAtlases());
    }
    assets.loadQueue({this, [this](double ratio) {
                          if (ratio >= 1) {
                              Context::soundsMap().loadSounds();
                          }
                          // Called at every step of progress, not just the last, so the animations
                          // can be added as soon as their atlases are there; until then
                          // `addMapAnimations` finds them missing and does nothing.
                          addMapAnimations();
                      }});
}

void LoadController::addMapAnimations() {
    const std::vector<core::AtlasEntry> atlases = Context::setupMap().mapAnimAtlases();
    if (Context::assetsManager().hasAtlases(atlases)) {
        Context::animationsManager().addTextureAtlases(atlases);
    }
}

void LoadController::onError() {
    // The chain may fail while the program is still starting, before it listens for the start.
    after(0, [] {
        // A failure can come before `onStartAssetsLoaded` has announced the start, so it is
        // announced before the alert opens. After a later failure the event goes out again, and
        // its listeners must bear that.
        announceStart();
        ServerErrorAlert::open(ServerErrorAlert::FATAL_ERROR, GAME_DATA_ERROR);
    });
}

void LoadController::announceStart() {
    if (engine::Stage* stage = Context::root().stage()) {
        stage->dispatch(GameBase::START_APP);
    }
}

engine::Result<Value> LoadController::decodeGameData(const engine::Loaded& file) {
    if (!file.isOk()) {
        return *file.failure;
    }
    if (gameDataFormat() == core::DataFormat::Binary) {
        return GameDataFile::decodeBinary(file.bytes);
    }
    return GameDataFile::decodeText(file.text);
}

// Asked both when the file is requested and when it is decoded. The setting must not change in
// between, or the decoder would read the field of the other format.
core::DataFormat LoadController::gameDataFormat() {
    return SetupMap::OPTIMIZE_LOADING_TIME ? core::DataFormat::Binary : core::DataFormat::Text;
}

GameApp* LoadController::gameApp() {
    return dynamic_cast<GameApp*>(&Context::root());
}

// Null when the root is not the game app, or when its start screen is absent or of another class,
// so callers have to test the result.
StartScreen* LoadController::startScreen() {
    GameApp* app = gameApp();
    return app != nullptr ? dynamic_cast<StartScreen*>(app->startScreen()) : nullptr;
}

void LoadController::updateProgress(double ratio) {
    if (StartScreen* start = startScreen()) {
        start->updateProgress(ratio);
    }
}

// The added 1 makes the upper limit reachable. With a limit of 9 and a draw of 0.95 from the range
// 0 up to but not including 1, 9.5 is rounded down to 9.
int LoadController::randomRevision() {
    return static_cast<int>(std::floor(engine::Random::next() * (RESET_CACHE_REVISIONS + 1)));
}

} // namespace fendle
