#pragma once

#include <memory>

#include "engine/base/Actor.h"
#include "engine/base/Geometry.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/SceneApp.h"
#include "engine/text/FontLibrary.h"
#include "fendle/GameApp.h"
#include "fendle/controller/PlayReport.h"

namespace fendle {

/// The program that a host drives: it fixes the stage, decides the platform, watches the
/// device's network, shows a preloader, puts `GameApp` on the stage, keeps the logical stage
/// size when the window or the device turns, and answers the program's life cycle.
///
/// The web build runs it as it is; the mobile build runs `WobbinMobile`. It is made in two
/// steps: construct, then `start`, which runs the overridable `init`.
///
/// What it promises:
/// - The logical stage is 760 by 650 on the web; on mobile 768 units across its shorter side,
///   and the longer side in the screen's proportion, cut to a whole number.
/// - In full screen on the web the scene keeps its proportions at the screen's height, centred,
///   with one pair of side bars filling the sides, however often the screen is resized.
/// - The preloader shows from `start` until "startApp" and never again after it.
/// - A mobile program left in the background `MAX_APP_SUSPENDED_TIME` seconds quits.
class GameBase : public engine::SceneApp, public engine::Actor {
public:
    /// The plain events on the stage: the start screen is up; a fatal error was acknowledged.
    static constexpr engine::EventType<engine::Event> START_APP{"startApp"};
    static constexpr engine::EventType<engine::Event> EXIT_APP{"exitApp"};

    GameBase(std::unique_ptr<engine::GraphicsDevice> device, GameApp::Setup setup);
    ~GameBase() override;

    /// Runs `init`. Called once, right after constructing.
    void start();

    void resize(engine::Point pixels, double density) override;
    void frame() override;
    void activate(bool active) override;

    /// Null until `start`.
    GameApp* root() const { return _root.get(); }
    /// Where the scene is drawn, in the drawable's pixels.
    const engine::Rectangle& viewPort() const { return _viewPort; }
    bool isRunning() const { return _running; }
    bool isPreloadingNeeded() const { return _preloadingNeeded; }
    engine::DisplayObject* preloading() const { return _preloading.get(); }
    engine::DisplayObject* leftBar() const { return _leftBar.get(); }
    engine::DisplayObject* rightBar() const { return _rightBar.get(); }
    bool isExitPending() const { return _exitTimeout.isPending(); }

    /// Recomputes the logical stage and the view port from the drawable's size.
    void onResize();
    void hidePreloading();
    /// Asks the host to quit.
    void exit();

protected:
    /// The start-up; an override runs the base's after its own first steps.
    virtual void init();
    virtual void showPreloading();

    engine::Point drawable() const { return _drawable; }
    void setPreloading(engine::Ref<engine::DisplayObject> preloading);

private:
    void prepareStage();
    void readPlatform();
    void startDeviceServices();
    void createScene();
    void onResizeMobile();
    void onResizeWeb();
    void showSideBars(double x);
    void hideSideBars();
    void onStart();
    void onDeactivate();
    void onActivate();
    void onNetworkChanged(bool reachable);
    /// The map's buttons follow the network, and the gifts panel closes without it.
    static void updateMapForNetwork(bool reachable);
    void dispatchResize();
    static bool isAndroidHost();

    engine::FontLibrary _fonts;
    engine::Tweener _tweener;
    GameApp::Setup _setup;
    engine::Ref<GameApp> _root;
    engine::Rectangle _viewPort;
    engine::Point _drawable;
    engine::Ref<engine::DisplayObject> _preloading;
    bool _preloadingNeeded = true;
    engine::Ref<engine::DisplayObject> _leftBar;
    engine::Ref<engine::DisplayObject> _rightBar;
    engine::Scheduled _exitTimeout;
    std::unique_ptr<PlayReport> _report;
    bool _running = false;
    bool _started = false;
};

} // namespace fendle
