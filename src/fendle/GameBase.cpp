/*
 * Carries the program from start-up to exit and fits the logical stage to the drawable. `start`
 * leads once through `init`, which reads settings and platform, makes the scene and ends with a
 * first layout; from then on `resize` and `activate` steer it. `_drawable` holds the last known
 * size, from which `onResize` recomputes everything, and `_running` decides whether `frame` does
 * any work. The scene answers back through the two stage events, one ending the preloader and the
 * other ending the program.
 */
#include "fendle/GameBase.h"

#include <algorithm>
#include <utility>

#include "core/events/ScreenEvent.h"
#include "core/managers/GameFonts.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/managers/SoundsManager.h"
#include "core/service/ServerQueue.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/DisplayUtil.h"
#include "engine/base/Numbers.h"
#include "engine/host/Host.h"
#include "engine/host/Social.h"
#include "engine/text/FontFiles.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/LoadController.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/StartArt.h"
#include "fendle/view/screens/MapScreen.h"

namespace fendle {

namespace {

constexpr engine::Color MOBILE_BACKGROUND = 0x000000;
constexpr engine::Color WEB_BACKGROUND = 0xffffff;

engine::Device& device() {
    return engine::Host::current().device();
}

} // namespace

// The web size is just a starting value: on mobile `onResizeMobile` replaces it as soon as a real
// drawable size is known.
GameBase::GameBase(std::unique_ptr<engine::GraphicsDevice> device, GameApp::Setup setup)
    : SceneApp(std::move(device), SetupMap::STAGE_WIDTH_WEB, SetupMap::STAGE_HEIGHT_WEB),
      _setup(std::move(setup)) {
    Context::registerNativeRoot(this);
}

GameBase::~GameBase() {
    // The scene goes while the fonts and the tweens that it uses are still there.
    if (_root) {
        _root->dispose();
    }
    stage().removeChildren(0, -1, true);
    // The registration is cleared only while it still names this object, so one made later by
    // another program survives.
    if (Context::nativeRoot() == this) {
        Context::registerNativeRoot(nullptr);
    }
}

void GameBase::start() {
    if (!_started) {
        // Set before `init` runs, so a second or nested `start` does nothing.
        _started = true;
        init();
    }
}

void GameBase::init() {
    // The settings come first because the check of `PLAY_REPORT` further down reads one of them.
    SetupMap::loadSettings(SetupMap::settingsFromEnvironment());
    prepareStage();
    engine::loadFonts(*this, engine::Host::current().files(), _fonts, core::GameFonts::files(),
                      [](const engine::Status&) {});
    readPlatform();
    if (Context::isMobile()) {
        startDeviceServices();
    } else {
        // The web preloader goes up before the scene is made. On mobile it comes from
        // `onResizeMobile`, after the logical stage has its size, which the splash is drawn to.
        showPreloading();
    }
    createScene();
    if (!SetupMap::PLAY_REPORT.empty()) {
        _report = std::make_unique<PlayReport>(SetupMap::PLAY_REPORT);
    }
    listen(&stage(), START_APP, [this] { onStart(); });
    listen(&stage(), EXIT_APP, [this] { exit(); });
    // A size that arrived before `start` was only stored by `resize`, so it is laid out here. The
    // root must exist by now, because the web layout moves it.
    onResize();
}

void GameBase::prepareStage() {
    stage().setColor(Context::isMobile() ? MOBILE_BACKGROUND : WEB_BACKGROUND);
}

void GameBase::readPlatform() {
    if (!Context::isMobile()) {
        SetupMap::PLATFORM = std::string(core::DisplayUtil::FACEBOOK_SYSTEM);
        return;
    }
    // The order of the tests matters: an Amazon device whose host reports Android must be matched
    // by its maker before the plain Android test is reached. When none of the three matches, the
    // platform keeps the value it had.
    const std::string_view host = core::DisplayUtil::getPlatform(true);
    if (host == core::DisplayUtil::IOS_SYSTEM) {
        SetupMap::PLATFORM = std::string(core::DisplayUtil::IOS_SYSTEM);
    } else if (device().maker() == core::DisplayUtil::AMAZON_SYSTEM) {
        SetupMap::PLATFORM = std::string(core::DisplayUtil::AMAZON_SYSTEM);
    } else if (host == core::DisplayUtil::ANDROID_SYSTEM) {
        SetupMap::PLATFORM = std::string(core::DisplayUtil::ANDROID_SYSTEM);
    }
    UserModel::PLATFORM = SetupMap::PLATFORM;
}

void GameBase::startDeviceServices() {
    if (device().supports(engine::Device::Service::Reachability)) {
        device().watchReachability({this, [this](bool reachable) { onNetworkChanged(reachable); }});
    }
}

void GameBase::createScene() {
    _root = engine::make<GameApp>(_setup);
    // Index 0 puts the scene beneath a preloader that is already on the stage.
    stage().addChildAt(_root.get(), 0);
    _running = true;
}

void GameBase::resize(engine::Point pixels, double density) {
    // The first size is no turn, because no earlier width is stored. Going from 800 by 1280 to
    // 1280 by 800 counts as one, while the same size sent again does not.
    const bool turned = _drawable.x > 0 && (pixels.x != _drawable.x || pixels.y != _drawable.y);
    _drawable = pixels;
    SceneApp::resize(pixels, density);
    if (!_started) {
        return;
    }
    // Such a host loses its textures when it turns: the scene shows again once they are back.
    if (turned && Context::isMobile() && isAndroidHost()) {
        // The listener that `SetupMap` puts on the stage for restored graphics makes the root
        // visible again.
        _root->setVisible(false);
    }
    onResize();
}

bool GameBase::isAndroidHost() {
    return core::DisplayUtil::getPlatform(true) == core::DisplayUtil::ANDROID_SYSTEM;
}

// Frames are skipped until `createScene` has run, and again while a mobile program is in the
// background.
void GameBase::frame() {
    if (_running) {
        SceneApp::frame();
    }
}

void GameBase::onResize() {
    if (Context::isMobile()) {
        onResizeMobile();
    } else {
        onResizeWeb();
    }
}

// Fixes the shorter side at its set length and scales the longer one by the screen's proportion. A
// drawable of 1920 by 1080 gives 768 * 1920 / 1080 = 1365.33, so the stage is 1365 by 768; turned
// upright it is 768 by 1365. A square drawable counts as landscape.
void GameBase::onResizeMobile() {
    // No size has arrived yet, or it is degenerate; going on could divide by zero.
    if (_drawable.x <= 0 || _drawable.y <= 0) {
        return;
    }
    const double shorter = std::min(_drawable.x, _drawable.y);
    const double longer = std::max(_drawable.x, _drawable.y);
    const bool landscape = _drawable.x >= _drawable.y;
    const int across = engine::toInt(SetupMap::STAGE_HEIGHT_MOBILE_LANDSCAPE * longer / shorter);
    const int width = landscape ? across : SetupMap::STAGE_WIDTH_MOBILE_PORTRAIT;
    const int height =
        landscape ? SetupMap::STAGE_HEIGHT_MOBILE_LANDSCAPE
                  : engine::toInt(SetupMap::STAGE_WIDTH_MOBILE_PORTRAIT * longer / shorter);
    stage().setStageSize(width, height);
    // These shared copies are set before the resize event goes out, so a listener that reads them
    // finds the new size.
    core::AlignUtil::STAGE_WIDTH = width;
    core::AlignUtil::STAGE_HEIGHT = height;
    _viewPort = {0, 0, _drawable.x, _drawable.y};
    // An Android host gets no event from here; `SetupMap` sends it once the graphics are restored.
    if (!isAndroidHost()) {
        dispatchResize();
    }
    showPreloading();
}

void GameBase::onResizeWeb() {
    const double width = SetupMap::STAGE_WIDTH_WEB;
    const double height = SetupMap::STAGE_HEIGHT_WEB;
    core::AlignUtil::STAGE_WIDTH = SetupMap::STAGE_WIDTH_WEB;
    core::AlignUtil::STAGE_HEIGHT = SetupMap::STAGE_HEIGHT_WEB;
    // In full screen the height decides the scale. A drawable of 1920 by 1080 gives a view 1080 *
    // 760 / 650 = 1262 pixels wide after cutting, starting at x = 329. One pixel is then 650 /
    // 1080 = 0.602 units, so the stage is about 1155.6 units wide and the scene stands at about
    // 198. The height check guards the division by `_drawable.y`.
    if (Context::fullscreen() && _drawable.y > 0) {
        const double viewWidth = engine::toInt(_drawable.y * width / height);
        const double x = (_drawable.x - viewWidth) / 2;
        _viewPort = {x, 0, viewWidth, _drawable.y};
        // The stage spans the whole screen, so the scene stands at the view port's place in it.
        const double unitsPerPixel = height / _drawable.y;
        stage().setStageSize(_drawable.x * unitsPerPixel, height);
        _root->setX(x * unitsPerPixel);
        showSideBars(x * unitsPerPixel);
    } else {
        _viewPort = {0, 0, _drawable.x, _drawable.y};
        stage().setStageSize(width, height);
        _root->setX(0);
        hideSideBars();
    }
    dispatchResize();
    // The preloader stays in the middle of the page, whatever the page's size.
    showPreloading();
}

void GameBase::dispatchResize() {
    if (engine::EventDispatcher* dispatcher = Context::dispatcher()) {
        dispatcher->dispatch(core::ScreenEvent::RESIZE);
    }
}

// Fills the sides with fresh bars, `x` being the scene's left edge in stage units. A bar wider
// than the gap keeps its width and hangs over the stage's outer edge: with a gap of 198 and a bar
// of 300, the left one stands at -102.
void GameBase::showSideBars(double x) {
    // Removing the old pair first is what keeps repeated resizes from piling up bars.
    hideSideBars();
    const double fullWidth = stage().stageWidth();
    _leftBar = StartArt::sideBar();
    _leftBar->setWidth(std::max(x, _leftBar->width()));
    _leftBar->setPosition(x - _leftBar->width(), 0);
    _rightBar = StartArt::sideBar();
    // The right bar starts one unit further in than the gap and is at least one unit wider than
    // it, so it still reaches the stage's edge.
    _rightBar->setWidth(std::max(x + 1, _leftBar->width()));
    _rightBar->setPosition(fullWidth - x - 1, 0);
    stage().addChild(_leftBar.get());
    stage().addChild(_rightBar.get());
}

void GameBase::hideSideBars() {
    for (engine::Ref<engine::DisplayObject>* bar : {&_leftBar, &_rightBar}) {
        if (*bar) {
            (*bar)->removeFromParent(true);
            *bar = nullptr;
        }
    }
}

// Runs on every web layout: the first call makes the preloader, later ones just centre it again.
void GameBase::showPreloading() {
    if (!_preloadingNeeded) {
        return;
    }
    if (!_preloading) {
        setPreloading(StartArt::preloading());
    }
    _preloading->setPosition((stage().stageWidth() - StartArt::PRELOADER_WIDTH) / 2,
                             (stage().stageHeight() - StartArt::PRELOADER_HEIGHT) / 2);
}

void GameBase::setPreloading(engine::Ref<engine::DisplayObject> preloading) {
    _preloading = std::move(preloading);
    stage().addChild(_preloading.get());
}

void GameBase::hidePreloading() {
    if (_preloading) {
        _preloading->removeFromParent(true);
        _preloading = nullptr;
    }
    // Cleared even when nothing was showing; otherwise the next resize would bring the preloader
    // back.
    _preloadingNeeded = false;
}

void GameBase::onStart() {
    unlisten(&stage(), START_APP);
    hidePreloading();
}

void GameBase::activate(bool active) {
    SceneApp::activate(active);
    if (!Context::isMobile()) {
        return;
    }
    if (active) {
        onActivate();
    } else {
        onDeactivate();
    }
}

void GameBase::onDeactivate() {
    _running = false;
    // The program can be sent to the background before the context exists, so sound and timer are
    // touched only when it does.
    if (Context::hasInstance()) {
        Context::soundsManager().muteSound(true);
        Context::userModel().stopActiveTimer();
    }
    // A repeated deactivation replaces the pending quit, so the full waiting time starts again.
    _exitTimeout.cancel();
    _exitTimeout = after(SetupMap::MAX_APP_SUSPENDED_TIME, [this] { exit(); });
}

void GameBase::onActivate() {
    _running = true;
    if (Context::hasInstance()) {
        Context::soundsManager().muteSound(false);
    }
    _exitTimeout.cancel();
}

void GameBase::exit() {
    // Stops listening first, so a further exit event does not ask the host to quit twice.
    unlisten(&stage(), EXIT_APP);
    device().quit();
}

void GameBase::onNetworkChanged(bool reachable) {
    if (!Context::hasInstance()) {
        return;
    }
    // The map follows both gain and loss of the network. The steps below run only when the network
    // is there and the user is identified: waiting calls first, then the profile or the Facebook
    // data.
    updateMapForNetwork(reachable);
    if (!reachable || Context::isUnidentified()) {
        return;
    }
    core::ServerQueue& queue = Context::serverQueue();
    if (queue.hasCallsInQueue()) {
        queue.executeCalls();
    }
    // A login that the device holds but the game does not know of goes on from the profile.
    const engine::Social& social = engine::Host::current().social();
    if (social.isSupported() && social.isSignedIn() && !Context::isFBConnected()) {
        Context::userModel().requestOwnProfile();
    }
    // A connected user's data is requested only while it has not been loaded, so a network that
    // comes and goes does not fetch it again.
    if (Context::isFBConnected() && !Context::loadController().FBDataLoaded()) {
        Context::loadController().loadFBData();
    }
}

void GameBase::updateMapForNetwork(bool reachable) {
    core::ScreensManager& screens = Context::screensManager();
    if (screens.currentScreenName() != GameApp::MAP_SCREEN) {
        return;
    }
    if (auto* map = dynamic_cast<MapScreen*>(screens.currentScreen())) {
        map->updateButtons();
    }
    // The gifts panel lives on the network: without it, nothing in it can be sent or taken.
    core::Panel* gifts = Context::popUpManager().getPanelNamed(OpenPanelEvent::GIFTS_PANEL.name);
    if (gifts != nullptr && !reachable) {
        gifts->close();
    }
}

} // namespace fendle
