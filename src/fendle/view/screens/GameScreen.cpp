/*
 * Brings a level onto the screen and clears it away again. A showing may take several passes:
 * show() checks the atlases, the background and the intro clip in turn, and a check that starts a
 * load ends the pass and has show() run again with initObj afterwards. A pass that finds the art
 * present builds the children if created is false, starts the game model and hands control to
 * _levelStartQueue, whose steps call executeNext() until the last one unlocks the board. Those
 * steps belong to _levelRun, which endLevelRun() destroys before a new start, on hiding and on
 * disposal.
 */
#include "fendle/view/screens/GameScreen.h"

#include <algorithm>

#include "core/events/ScreenEvent.h"
#include "core/managers/AnimationsManager.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/DisplayUtil.h"
#include "core/utils/TimerUtil.h"
#include "engine/motion/Tween.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/LoadController.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/alerts/LevelGoalAlert.h"
#include "fendle/view/alerts/ServerErrorAlert.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view LEVEL_INTRO_CLIP = "LevelIntro";
/// How far the moves and stars bars start from their places, and when they slide back.
constexpr double BAR_SLIDE_MOBILE = 100;
// A web bar is shifted along x, a mobile bar along y.
constexpr double BAR_SLIDE_WEB = 200;
constexpr double BAR_SLIDE_TIME = 0.5;
// The waits lie closer together than a slide lasts, so the slides overlap: the moves bar runs from
// 1 to 1.5, the stars bar from 1.2 to 1.7.
constexpr double MOVES_BAR_WAIT = 1;
constexpr double STARS_BAR_WAIT = 1.2;
// Counted from the making of the tasks bar in onStartGame(), not from slideInBars().
constexpr double TASKS_BAR_WAIT = 1.4;
constexpr double BOOSTER_OVERLAY_ALPHA = 0.7;
/// Seconds between the end of the intro and the next step of the start.
constexpr double INTRO_PAUSE = 0.1;

// Null when the root is of another type, so callers check the result before they touch the loading
// curtain.
GameApp* gameApp() {
    return dynamic_cast<GameApp*>(&Context::root());
}

void backToMap() {
    core::ScreenEvent event;
    event.screenName = std::string(GameApp::MAP_SCREEN);
    event.fading = false;
    Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
}

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

// Both onExecuteHelper() and onHelperUsed() filter by this list, so that the names that raise the
// overlay are the same ones that lower it.
bool isDimmingBooster(const std::string& helper) {
    return helper == "switch" || helper == "smash" || helper == "wand";
}

} // namespace

// A key prefix to which names such as ".tasksBar" are appended. createChildren() uses the
// landscape keys directly; on mobile applyLayout() then places the children by this root.
std::string GameScreen::layoutRoot() {
    return Context::isLandscape() ? "GameScreen" : "GameScreen_Portrait";
}

// Showing a level -------------------------------------------------------------------------------

void GameScreen::show(const Value& startParameters) {
    Screen::show(startParameters);
    // Without an object there is no level to read, so nothing is loaded or started.
    if (!initObj.isObject()) {
        return;
    }
    const std::vector<core::AtlasEntry> atlases = atlasList();
    // The order matters, as the first check that returns true skips the rest: one pass starts one
    // load at most. True also means that the error alert was opened, and the level must not start
    // then either.
    if (loadMissingAtlases(atlases) || loadMissingBackground() || loadLevelIntro()) {
        return;
    }
    prepareArt(atlases);
    // Built after the art is in, because the children look up their textures while they are made.
    // They stay for later showings until created is cleared.
    if (!created) {
        createChildren();
        setupListeners();
    }
    const int level = levelOf();
    slideInBars(level);
    // A second show() without a hide() between would otherwise leave the old level's steps and
    // flights running beside the new ones.
    endLevelRun();
    _levelRun = std::make_unique<engine::Actor>();
    Context::gameModel().startGame(level, boostersOf());
    buildStartSequence();
    // The wait belongs to the run, so a screen hidden within these frames never opens the goal
    // alert.
    _levelRun->afterFrames(SEQUENCE_START_FRAMES, [this] { _levelStartQueue->executeNext(); });
}

// Needs initObj to be an object; show() and hide() test that before they come here.
int GameScreen::levelOf() const {
    return initObj["level"].asInt();
}

// Keeps the order and the duplicates of the start parameters. A missing "boosters" entry gives an
// empty list, which leaves the delivery step out of the start sequence.
std::vector<std::string> GameScreen::boostersOf() const {
    std::vector<std::string> boosters;
    if (const Value* list = initObj.find("boosters")) {
        for (const Value& name : list->items()) {
            boosters.push_back(name.asText());
        }
    }
    return boosters;
}

std::vector<core::AtlasEntry> GameScreen::atlasList() const {
    const int level = levelOf();
    std::vector<core::AtlasEntry> atlases = Context::levelsModel().gameAtlases(level, boostersOf());
    // A first run on the web skips the animation atlases at level 1, so that the first level waits
    // for less. At level 2, or on mobile, they are part of the list.
    if (Context::isMobile() || !SetupMap::FIRST_RUN || level > 1) {
        const std::vector<core::AtlasEntry> animations = Context::setupMap().gameAnimAtlases();
        atlases.insert(atlases.end(), animations.begin(), animations.end());
    }
    return atlases;
}

bool GameScreen::loadMissingAtlases(const std::vector<core::AtlasEntry>& atlases) {
    core::AssetsManager& assets = Context::assetsManager();
    if (assets.hasAtlases(atlases)) {
        return false;
    }
    // After five loads that did not bring the atlases in, the sixth pass finds the count at 5 and
    // opens the alert instead of loading again.
    if (_loadingAttempts >= MAX_ATLAS_ATTEMPTS) {
        openAssetsError();
        return true;
    }
    // Counted when a load starts, whatever its outcome, and set back to zero in hide().
    ++_loadingAttempts;
    if (GameApp* app = gameApp()) {
        app->showLoading();
    }
    assets.enqueueAtlases(atlases);
    assets.loadQueue({this, [this](double ratio) { showAgainWhenLoaded(ratio); }});
    return true;
}

bool GameScreen::loadMissingBackground() {
    const int level = levelOf();
    core::AssetsManager& assets = Context::assetsManager();
    if (assets.hasTexture(Background::textureName(level))) {
        return false;
    }
    // The count is shared with the atlas loads: if those took five, four are left for the
    // background before the limit of 9.
    if (_loadingAttempts >= MAX_LOADING_ATTEMPTS) {
        openAssetsError();
        return true;
    }
    ++_loadingAttempts;
    if (GameApp* app = gameApp()) {
        app->showLoading();
    }
    // The entry queued here must yield the texture name tested above; otherwise each pass would
    // load it again until the limit is reached.
    assets.enqueueTexture(
        Context::setupMap().getGameBackground(Background::getBackgroundForLevel(level)));
    assets.loadQueue({this, [this](double ratio) { showAgainWhenLoaded(ratio); }});
    return true;
}

bool GameScreen::loadLevelIntro() {
    // On a first run the intro clip is not loaded until a level has been completed.
    const bool wanted = SetupMap::SHOW_LEVEL_INTRO &&
                        (!SetupMap::FIRST_RUN || Context::userModel().maxCompletedLevel() > 0);
    core::AssetsManager& assets = Context::assetsManager();
    if (!wanted || assets.getVectorClip(LEVEL_INTRO_CLIP) != nullptr) {
        return false;
    }
    const core::VectorClipEntry clip = Context::setupMap().levelIntroAnimation();
    // No attempts are counted here, since a failure switches the intro off and the next pass no
    // longer asks for the clip.
    assets.loadVectorClip(std::string(LEVEL_INTRO_CLIP), clip.path,
                          {this, [this](engine::ClipView*) { show(initObj); }},
                          {this, [this](const engine::Failure&) {
                               // The switch is static: it also keeps buildStartSequence() from
                               // adding the intro step, and it holds for later levels too.
                               SetupMap::SHOW_LEVEL_INTRO = false;
                               show(initObj);
                           }});
    return true;
}

void GameScreen::openAssetsError() {
    // The curtain stands above the pop-ups: left up, it would hide the alert and its way out.
    if (GameApp* app = gameApp()) {
        app->hideLoading();
    }
    ServerErrorAlert::open(ServerErrorAlert::SIMPLE_ERROR, ASSETS_ERROR,
                           {this, [] { backToMap(); }});
}

void GameScreen::showAgainWhenLoaded(double ratio) {
    // Called with the progress of the queue; values below 1 are passed over.
    if (ratio >= 1) {
        // Put off to a later call because show() may start the next load on the same assets
        // manager, which should not happen from inside the progress callback of the last one.
        core::TimerUtil::callLater({this, [this] { show(initObj); }});
    }
}

void GameScreen::prepareArt(const std::vector<core::AtlasEntry>& atlases) {
    if (GameApp* app = gameApp()) {
        app->hideLoading();
    }
    core::AnimationsManager& animations = Context::animationsManager();
    if (!animations.hasTextureAtlases(atlases)) {
        animations.addTextureAtlases(atlases);
    }
    const std::vector<core::VectorClipEntry> clips = Context::setupMap().nativeAnimations();
    const core::AssetsManager& assets = Context::assetsManager();
    // An empty list counts as loaded, so nothing is requested for it. One missing clip requests
    // the whole list.
    const bool allLoaded = std::all_of(clips.begin(), clips.end(), [&assets](const auto& clip) {
        return assets.getVectorClip(clip.name) != nullptr;
    });
    if (!allLoaded) {
        // Unlike the loads before it, this one has no callback and does not hold up the showing:
        // the level starts while the clips come in.
        Context::assetsManager().loadVectorClips(clips);
    }
}

void GameScreen::slideIn(engine::DisplayObject* bar, double wait) {
    // The bar must stand at its place when this is called, because its current position becomes
    // the end of the slide. On mobile a bar at y 50 starts from -50; on the web one at x 300
    // starts from 100.
    const engine::Point home{bar->x(), bar->y()};
    if (Context::isMobile()) {
        bar->setY(home.y - BAR_SLIDE_MOBILE);
    } else {
        bar->setX(home.x - BAR_SLIDE_WEB);
    }
    engine::Tween::to(bar, BAR_SLIDE_TIME)
        ->property(&engine::DisplayObject::x, &engine::DisplayObject::setX, home.x)
        .property(&engine::DisplayObject::y, &engine::DisplayObject::setY, home.y)
        .delay(wait);
    // Shown at once, so during the wait the bar already stands at its shifted place.
    bar->setVisible(true);
}

void GameScreen::slideInBars(int level) {
    _movesLeftBar->init(level);
    slideIn(_movesLeftBar.get(), MOVES_BAR_WAIT);
    _starsBar->init(level);
    slideIn(_starsBar.get(), STARS_BAR_WAIT);
    // This text field is made on the web only.
    if (_txtLevel) {
        _txtLevel->setText(std::to_string(level));
    }
}

// The level's start -----------------------------------------------------------------------------

void GameScreen::onStartGame(const GameEvent& /*event*/) {
    if (_helpersBar) {
        _helpersBar->updateHelpers();
    }
    // The tasks bar is made anew for each start; without the removal the old one would stay among
    // the children.
    if (_tasksBar) {
        _tasksBar->removeFromParent(true);
    }
    _tasksBar = engine::make<TasksBar>();
    core::LayoutManager::position(_tasksBar.get(), Value(layoutRoot() + ".tasksBar"));
    addChild(_tasksBar);
    slideIn(_tasksBar.get(), TASKS_BAR_WAIT);
    // Adding it again moves the settings bar to the top, above the tasks bar that has just been
    // added.
    if (_settingsBar) {
        addChild(_settingsBar);
    }
    makeOffer();
    // The tasks bar did not exist when the layout was last applied.
    if (Context::isMobile()) {
        applyLayout();
    }
}

void GameScreen::buildStartSequence() {
    // Leftover steps would run ahead of the new ones. The order of the pushes is the order of the
    // start: with the intro on and no boosters it is goal alert, intro, board.
    _levelStartQueue->clearActions();
    _levelStartQueue->pushAction({_levelRun.get(), [this] { openGoalAlert(); }});
    if (SetupMap::SHOW_LEVEL_INTRO) {
        _levelStartQueue->pushAction({_levelRun.get(), [this] { playIntro(); }});
    }
    if (!boostersOf().empty()) {
        _levelStartQueue->pushAction({_levelRun.get(), [this] { distributeBoosters(); }});
    }
    // The last step: it does not call executeNext().
    _levelStartQueue->pushAction({_levelRun.get(), [this] { startBoard(); }});
}

void GameScreen::openGoalAlert() {
    // The alert's callback is owned by the run, so an alert that outlives its level moves no later
    // sequence on.
    LevelGoalAlert::open(levelOf(), {_levelRun.get(), [this] { _levelStartQueue->executeNext(); }});
}

void GameScreen::playIntro() {
    // The intro may end after the level has: then its end starts nothing.
    const engine::Lifetime run = _levelRun->lifetime();
    // The function passed here has no owner, so it checks the run itself. It holds the lifetime of
    // its own run: testing _levelRun for null would not do, as the next level may already have put
    // another one there.
    _game->playIntro([this, run] {
        if (run.isAlive()) {
            _levelRun->after(INTRO_PAUSE, [this] { _levelStartQueue->executeNext(); });
        }
    });
}

void GameScreen::startBoard() {
    if (Board* board = _game->board()) {
        board->setLocked(false);
        board->setPlaying(true);
    }
    // Set before the event goes out, so that listeners to GAME_STARTED find the model in play.
    Context::gameModel().setPlaying(true);
    Context::dispatcher()->dispatch(GameEvent::GAME_STARTED);
    UserModel& user = Context::userModel();
    // With currentLevel() 3 and nextLevel() 7 no tutorial is triggered; with both at 7 one is,
    // carrying 7 as its value. The debug switch lifts this condition.
    if (user.currentLevel() == user.nextLevel() || TutorialsModel::TUTORIALS_DEBUG) {
        TutorialEvent event;
        event.trigger = std::string(TutorialsModel::TUTORIAL_TRIGGER_GAME_STARTED);
        event.triggerValue = user.currentLevel();
        Context::dispatcher()->dispatch(TutorialEvent::TRIGGER_TUTORIAL, event);
    }
    // Background loading waits until the board is unlocked and the start events are out, and
    // applies to a first run without a completed level.
    if (SetupMap::FIRST_RUN && user.maxCompletedLevel() == 0) {
        Context::loadController().loadAssetsInBackground();
    }
}

void GameScreen::endLevelRun() {
    // First of all, so that the lifetimes held by the flight and intro callbacks are over before
    // the icons go. A second call finds nothing left to do, which matters because hide() may be
    // followed by disposeChildren().
    _levelRun = nullptr;
    // The queue exists only while the children do, and hide() can come before they are made.
    if (_levelStartQueue) {
        _levelStartQueue->clearActions();
    }
    _queuedBoosters = 0;
    for (const engine::Ref<engine::DisplayObject>& flying : _flying) {
        flying->removeFromParent(true);
    }
    _flying.clear();
}

// Children and layout ---------------------------------------------------------------------------

void GameScreen::createChildren() {
    // The order of the addChild() calls is the order of depth: the background lies lowest, then
    // the game, then the bars.
    _background = engine::make<Background>();
    addChild(_background);
    _game = engine::make<Game>();
    core::LayoutManager::apply(_game.get(), Value("GameScreen.game"));
    addChild(_game);
    createStatusBars();
    _helpersBar = engine::make<HelpersBar>();
    core::LayoutManager::position(_helpersBar.get(), Value("GameScreen.helpersBar"));
    addChild(_helpersBar);
    _movesLeftBar = engine::make<MovesLeftBar>();
    core::LayoutManager::position(_movesLeftBar.get(), Value("GameScreen.movesLeftBar"));
    // Hidden until slideIn() starts it from its shifted place.
    _movesLeftBar->setVisible(false);
    addChild(_movesLeftBar);
    _starsBar = engine::make<StarsBar>();
    core::LayoutManager::position(_starsBar.get(), Value("GameScreen.starsBar"));
    _starsBar->setVisible(false);
    addChild(_starsBar);
    if (Context::isMobile()) {
        _levelBar = engine::make<CurrentLevelBar>();
        addChild(_levelBar);
    } else {
        _levelNoSupport = engine::make<engine::Image>(texture("bars/helper"));
        core::LayoutManager::apply(_levelNoSupport.get(), Value("GameScreen.levelNoSupport"));
        addChild(_levelNoSupport);
        _levelNoHolder = engine::make<engine::Image>(texture("bars/levelNoHolder"));
        core::LayoutManager::apply(_levelNoHolder.get(), Value("GameScreen.levelNoHolder"));
        addChild(_levelNoHolder);
        _lblCurrentLevel = core::DisplayUtil::createTextFieldFromStyle(
            core::LayoutManager::askStyle(Value("GameScreen.lblCurrentLevel")));
        // Read once, here: a change of language needs the label to be made again.
        _lblCurrentLevel->setText(Context::langManager().getLang("currentLevel_label"));
        addChild(_lblCurrentLevel);
        _txtLevel = core::DisplayUtil::createTextFieldFromStyle(
            core::LayoutManager::askStyle(Value("GameScreen.txtLevel")));
        addChild(_txtLevel);
    }
    _settingsBar = engine::make<SettingsBar>();
    core::LayoutManager::position(_settingsBar.get(), Value("GameScreen.settingsBar"));
    addChild(_settingsBar);
    _levelStartQueue = std::make_unique<core::ActionsQueue>();
    created = true;
    // Has to follow the making of the level and settings bars, which applyLayout() uses without a
    // check.
    if (Context::isMobile()) {
        applyLayout();
    }
}

void GameScreen::createStatusBars() {
    // A bar that is switched off leaves its reference null, so users of it must check. With the
    // defaults the lives bar is made and the coins bar is not.
    if (ENABLE_COINS) {
        _coinsBar = engine::make<CoinsBar>();
        core::LayoutManager::apply(_coinsBar.get(), Value("GameScreen.coinsBar"));
        addChild(_coinsBar);
    }
    if (ENABLE_LIVES) {
        _livesBar = engine::make<LivesBar>();
        core::LayoutManager::apply(_livesBar.get(), Value("GameScreen.livesBar"));
        addChild(_livesBar);
    }
}

void GameScreen::setupListeners() {
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    listen(dispatcher, GameEvent::START_GAME,
           [this](const GameEvent& event) { onStartGame(event); });
    listen(dispatcher, UserEvent::LOCALE_CHANGE, [this] { onLocaleChange(); });
    listen(dispatcher, GameEvent::ACCEPT_BOMB,
           [this](const GameEvent& event) { onAcceptBomb(event); });
    // The web build does not listen for the helper events, so the booster overlay appears on
    // mobile only.
    if (Context::isMobile()) {
        listen(dispatcher, core::ScreenEvent::RESIZE, [this] { applyLayout(); });
        listen(dispatcher, HelperEvent::EXECUTE_HELPER,
               [this](const HelperEvent& event) { onExecuteHelper(event); });
        listen(dispatcher, HelperEvent::HELPER_USED,
               [this](const HelperEvent& event) { onHelperUsed(event); });
    }
}

void GameScreen::removeListeners() {
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    // The dispatcher may be gone by the time the screen is disposed.
    if (dispatcher == nullptr) {
        return;
    }
    // Covers the listeners of both platforms. One added to setupListeners() needs its line here,
    // or it would call into the screen after its children are gone.
    unlisten(dispatcher, GameEvent::START_GAME);
    unlisten(dispatcher, UserEvent::LOCALE_CHANGE);
    unlisten(dispatcher, GameEvent::ACCEPT_BOMB);
    unlisten(dispatcher, core::ScreenEvent::RESIZE);
    unlisten(dispatcher, HelperEvent::EXECUTE_HELPER);
    unlisten(dispatcher, HelperEvent::HELPER_USED);
}

void GameScreen::applyLayout() {
    const std::string root = layoutRoot();
    // The size for which the layout's places are given. Places tied to the right or bottom edge
    // keep their distance from that edge on a stage of another size.
    const engine::Point reference =
        core::LayoutManager::getDefaultLayoutSize(Context::isLandscape());
    const double stageWidth = core::AlignUtil::STAGE_WIDTH;
    const double stageHeight = core::AlignUtil::STAGE_HEIGHT;
    core::LayoutManager::apply(_game.get(), Value(root + ".game"));
    // A turned device gives the board another space.
    _game->fit();
    if (_coinsBar) {
        core::LayoutManager::position(_coinsBar.get(), Value(root + ".coinsBar"));
    }
    core::LayoutManager::position(_movesLeftBar.get(), Value(root + ".movesLeftBar"));
    core::LayoutManager::position(_starsBar.get(), Value(root + ".starsBar"));
    if (_tasksBar) {
        core::LayoutManager::position(_tasksBar.get(), Value(root + ".tasksBar"));
    }
    // The settings bar's left and bottom edges lie on the stage's.
    const engine::Rectangle settings = _settingsBar->getBounds(_settingsBar.get());
    _settingsBar->setPosition(-settings.x, stageHeight - (settings.y + settings.height));
    // A layout without this entry leaves the bar where it is. A place at y 1000 in a reference
    // 1024 high lands at 1076 on a stage of 1100: 24 above the bottom in both.
    if (const auto level = core::LayoutManager::askPoint(Value(root + ".levelBar"))) {
        _levelBar->setPosition(level->x, stageHeight - (reference.y - level->y));
    }
    if (const auto helpers = core::LayoutManager::askPoint(Value(root + ".helpersBar"))) {
        if (Context::isLandscape()) {
            _helpersBar->setPosition(helpers->x, helpers->y);
        } else {
            // In portrait the distance is kept to the right edge as well as to the bottom one.
            _helpersBar->setPosition(stageWidth - (reference.x - helpers->x),
                                     stageHeight - (reference.y - helpers->y));
        }
    }
}

void GameScreen::onLocaleChange() {
    disposeChildren();
    setupListeners();
    created = false;
}

void GameScreen::hide() {
    Screen::hide();
    // Gives the next showing its full number of load attempts.
    _loadingAttempts = 0;
    endLevelRun();
    // The level may be left while a booster still waits for its target; the overlay must not stay
    // for the next level.
    if (_boosterDisabler) {
        _boosterDisabler->removeFromParent(true);
        _boosterDisabler = nullptr;
    }
    if (_tasksBar) {
        _tasksBar->removeFromParent(true);
        _tasksBar = nullptr;
    }
    removeOffer();
    if (_movesLeftBar) {
        _movesLeftBar->setVisible(false);
    }
    if (_starsBar) {
        _starsBar->setVisible(false);
    }
    // Under the other policies the children and the art are kept, created stays true and the next
    // showing reuses them.
    if (LoadController::LOADING_POLICY != LoadController::LOAD_AND_UNLOAD || !created) {
        return;
    }
    // The children go before the textures they draw from.
    disposeChildren();
    core::AssetsManager& assets = Context::assetsManager();
    std::vector<core::AtlasEntry> atlases = Context::setupMap().gameAtlases();
    const std::vector<core::AtlasEntry> animations = Context::setupMap().gameAnimAtlases();
    atlases.insert(atlases.end(), animations.begin(), animations.end());
    Context::animationsManager().removeTextureAtlases(atlases);
    for (const core::AtlasEntry& atlas : atlases) {
        assets.removeTextureAtlas(atlas.name);
    }
    if (initObj.isObject()) {
        assets.removeTexture(Background::textureName(levelOf()));
    }
    created = false;
}

// Takes everything down in order: the run, the listeners, the children, then the references. These
// must end up null because other methods test them to learn whether a part exists. Clearing
// created is left to the caller.
void GameScreen::disposeChildren() {
    endLevelRun();
    removeListeners();
    removeChildren(0, -1, true);
    _background = nullptr;
    _game = nullptr;
    _helpersBar = nullptr;
    _movesLeftBar = nullptr;
    _starsBar = nullptr;
    _levelBar = nullptr;
    _tasksBar = nullptr;
    _offerBomb = nullptr;
    _settingsBar = nullptr;
    _livesBar = nullptr;
    _coinsBar = nullptr;
    _levelNoSupport = nullptr;
    _levelNoHolder = nullptr;
    _lblCurrentLevel = nullptr;
    _txtLevel = nullptr;
    _boosterDisabler = nullptr;
    _levelStartQueue = nullptr;
}

void GameScreen::onDispose() {
    disposeChildren();
    Screen::onDispose();
}

// The mobile booster overlay --------------------------------------------------------------------

void GameScreen::onExecuteHelper(const HelperEvent& event) {
    // An event that comes while the overlay is up is ignored; a second pass would overwrite
    // _gameIndex with the board's raised place.
    if (!isDimmingBooster(event.helper) || _boosterDisabler || !_game) {
        return;
    }
    _boosterDisabler = engine::make<engine::Quad>(core::AlignUtil::STAGE_WIDTH,
                                                  core::AlignUtil::STAGE_HEIGHT, 0x000000);
    _boosterDisabler->setAlpha(BOOSTER_OVERLAY_ALPHA);
    addChild(_boosterDisabler);
    // Read before the next line moves the board to the top, above the overlay. The overlay was
    // added at the end and does not shift this index.
    _gameIndex = getChildIndex(_game.get());
    addChild(_game);
}

void GameScreen::onHelperUsed(const HelperEvent& event) {
    if (!isDimmingBooster(event.helper) || !_boosterDisabler) {
        return;
    }
    // Removed before the board goes back to its old index, so that the order of the children is
    // again the one from before the dimming.
    _boosterDisabler->removeFromParent(true);
    _boosterDisabler = nullptr;
    setChildIndex(_game.get(), _gameIndex);
}

} // namespace fendle
