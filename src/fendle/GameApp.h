#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/ui/Screen.h"
#include "engine/base/Callback.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "fendle/Context.h"
#include "fendle/view/components/LoadingIndicator.h"

namespace fendle {

/// The root of the game's scene and the one dispatcher of its events.
///
/// When it first reaches the stage it makes the context, which makes every manager and model,
/// applies the build's settings and starts the loading chain; it does so once in its life. It
/// makes the screens when the chain asks, registers them under the screen ids below, and hands
/// the loading curtain's calls to its one `LoadingIndicator`.
class GameApp : public engine::Sprite {
public:
    static constexpr std::string_view START_SCREEN = "startScreen";
    static constexpr std::string_view MAP_SCREEN = "mapScreen";
    static constexpr std::string_view GAME_SCREEN = "gameScreen";
    static constexpr std::string_view STORY_SCREEN = "storyScreen";
    /// Mobile only.
    static constexpr std::string_view PROMO_SCREEN = "promoScreen";

    /// How the root makes its context: the creation map and the start of the loading chain.
    /// Tests give a small map; the programs take `InjectorMap` and the build's loading chain.
    struct Setup {
        Context::InstanceMap instances;
        /// Runs once the context exists and the build's settings are in force.
        std::function<void()> startLoading;
        /// Makes the build's settings; none in a test that needs no settings.
        bool applySettings = true;
    };

    using ScreenMaker = std::function<engine::Ref<core::Screen>()>;
    /// Makes each screen; a screen without a maker is not made.
    struct ScreenMakers {
        ScreenMaker start;
        ScreenMaker map;
        ScreenMaker game;
        ScreenMaker story;
        ScreenMaker promo;
    };
    static inline ScreenMakers SCREENS;

    /// The programs' setup: every manager and model, and the loading chain.
    static Setup programSetup();

    explicit GameApp(Setup setup);
    ~GameApp() override;

    /// Makes the start, map, game, story and, on mobile, promotion screens, in that order, and
    /// registers them in the same order. Run once, when the start art is in.
    void createScreens();

    /// Closes the loading curtain and runs the callback once it is closed, or at once when it
    /// is up already or cannot show.
    void showLoading(engine::Callback<> callback = nullptr);
    void hideLoading();

    /// None until `createScreens`.
    core::Screen* startScreen() const { return _startScreen.get(); }
    LoadingIndicator& loadingIndicator() { return *_loadingIndicator; }
    bool hasContext() const { return _context != nullptr; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void onAddedToStage();
    void createContext();
    void registerScreen(std::string_view name, const engine::Ref<core::Screen>& screen);

    Setup _setup;
    std::unique_ptr<Context> _context;
    engine::Ref<LoadingIndicator> _loadingIndicator;
    engine::Ref<core::Screen> _startScreen;
    engine::Ref<core::Screen> _mapScreen;
    engine::Ref<core::Screen> _gameScreen;
    engine::Ref<core::Screen> _storyScreen;
    engine::Ref<core::Screen> _promotionScreen;
};

} // namespace fendle
