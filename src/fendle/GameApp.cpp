/*
 * Takes the game from an empty scene root to a running context with screens, and back down again.
 * Reaching the stage leads from `onAddedToStage` to `createContext`, where the settings are
 * registered before the loading start runs. `createScreens` needs that context, since it asks it
 * for the platform and for the screens manager. Disposal lets go of the screens, the indicator and
 * the children first and resets the context after them.
 */
#include "fendle/GameApp.h"

#include <utility>

#include "core/managers/ScreensManager.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/InjectorMap.h"
#include "fendle/controller/LoadController.h"

namespace fendle {

GameApp::Setup GameApp::programSetup() {
    return {.instances = &InjectorMap::map,
            .startLoading = [] { Context::loadController().initLoadingChain(); },
            .applySettings = true};
}

GameApp::GameApp(Setup setup)
    : _setup(std::move(setup)), _loadingIndicator(engine::make<LoadingIndicator>()) {}

// Members are destroyed in reverse order of declaration, so without this reset the context would
// outlive the indicator and the screens. After `onDispose` the pointer is already empty and this
// does nothing.
GameApp::~GameApp() {
    _context.reset();
}

void GameApp::onCreate() {
    Sprite::onCreate();
    listen(this, engine::Event::ADDED_TO_STAGE, [this] { onAddedToStage(); });
}

void GameApp::onAddedToStage() {
    unlisten(this, engine::Event::ADDED_TO_STAGE);
    if (!_context) {
        createContext();
    }
}

void GameApp::createContext() {
    _context = std::make_unique<Context>(*this, _setup.instances);
    if (_setup.applySettings) {
        Context::registerSetupMap(std::make_shared<SetupMap>());
    }
    if (_setup.startLoading) {
        _setup.startLoading();
    }
}

void GameApp::createScreens() {
    // Calling an empty `std::function` throws, so a missing maker yields an empty reference, which
    // `registerScreen` then skips.
    const auto make = [](const ScreenMaker& maker) {
        return maker ? maker() : engine::Ref<core::Screen>();
    };
    _startScreen = make(SCREENS.start);
    _mapScreen = make(SCREENS.map);
    _gameScreen = make(SCREENS.game);
    _storyScreen = make(SCREENS.story);
    if (Context::isMobile()) {
        _promotionScreen = make(SCREENS.promo);
    }
    registerScreen(START_SCREEN, _startScreen);
    registerScreen(MAP_SCREEN, _mapScreen);
    registerScreen(GAME_SCREEN, _gameScreen);
    registerScreen(STORY_SCREEN, _storyScreen);
    registerScreen(PROMO_SCREEN, _promotionScreen);
}

void GameApp::registerScreen(std::string_view name, const engine::Ref<core::Screen>& screen) {
    if (screen) {
        Context::screensManager().registerScreen(std::string(name), screen);
    }
}

void GameApp::showLoading(engine::Callback<> callback) {
    _loadingIndicator->show(std::move(callback));
}

void GameApp::hideLoading() {
    _loadingIndicator->hide();
}

void GameApp::onDispose() {
    for (engine::Ref<core::Screen>* screen :
         {&_startScreen, &_mapScreen, &_gameScreen, &_storyScreen, &_promotionScreen}) {
        if (*screen) {
            (*screen)->dispose();
            *screen = nullptr;
        }
    }
    _loadingIndicator->dispose();
    removeChildren(0, -1, true);
    _context.reset();
    Sprite::onDispose();
}

} // namespace fendle
