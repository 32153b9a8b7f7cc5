/*
 * Checks when GameApp makes its context, which screens each build gets, and that the curtain works
 * without art. Rooted sets the static environment and the screen factories before it makes the
 * root. Putting the root on the stage then makes the context, fills it through the map and starts
 * the loading chain, while the screens wait for createScreens. Rooted's end undoes the static
 * settings, so one build can follow another in the same test.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/managers/AnimationsManager.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LayersManager.h"
#include "core/managers/ScreensManager.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/Stage.h"
#include "fendle/GameApp.h"
#include "hosts/headless/HeadlessHost.h"

namespace fendle {
namespace {

using testing::ElementsAre;

/// A root of the build given, with the managers that screens and the curtain need, whose
/// screens note the order in which they are made.
struct Rooted {
    explicit Rooted(bool mobile) {
        Context::registerEnvironment(mobile ? Context::MOBILE_ENVIRONMENT : "");
        const auto maker = [this](const std::string& name) {
            // The name is noted when the factory runs, so the list shows the order of creation and
            // leaves out factories that are not called.
            return [this, name] {
                made.push_back(name);
                return engine::make<core::Screen>();
            };
        };
        GameApp::SCREENS = {maker("start"), maker("map"), maker("game"), maker("story"),
                            maker("promo")};
        root = engine::make<GameApp>(GameApp::Setup{
            .instances = &map, .startLoading = [this] { ++chains; }, .applySettings = false});
    }
    ~Rooted() {
        // Disposed here while the stage, tweener and host still exist, as members are destroyed
        // after this body. The factories hold a pointer to this object, so the static list is
        // emptied before it goes.
        root->dispose();
        GameApp::SCREENS = {};
        Context::registerEnvironment("");
    }

    static void map(Context::Container& container) {
        // Later managers are built from earlier ones, so the order matters: animations need the
        // assets, and screens need the layers. Context::root() already answers while the map runs.
        auto& assets = container.add<core::AssetsManager>(std::make_shared<core::AssetsManager>());
        container.add<core::AnimationsManager>(std::make_shared<core::AnimationsManager>(assets));
        auto& layers = container.add<core::LayersManager>(
            std::make_shared<core::LayersManager>(&Context::root()));
        container.add<core::ScreensManager>(
            std::make_shared<core::ScreensManager>(&layers, core::LayersManager::SCREENS_LAYER));
    }

    hosts::HeadlessHost host;
    engine::Tweener tweener;
    engine::Ref<engine::Stage> stage = engine::make<engine::Stage>(760, 650);
    engine::Ref<GameApp> root;
    std::vector<std::string> made;
    int chains = 0;
};

TEST(GameApp, MakesItsContextOnceWhenItFirstReachesTheStage) {
    Rooted web(false);
    EXPECT_FALSE(web.root->hasContext());
    web.stage->addChild(web.root.get());
    ASSERT_TRUE(web.root->hasContext());
    EXPECT_EQ(Context::dispatcher(), web.root.get());
    EXPECT_EQ(web.chains, 1);
    core::ScreensManager* screens = &Context::screensManager();
    web.root->removeFromParent();
    web.stage->addChild(web.root.get());
    // Returning to the stage neither starts a second loading chain nor replaces the managers.
    EXPECT_EQ(web.chains, 1);
    EXPECT_EQ(&Context::screensManager(), screens);
}

TEST(GameApp, MakesAndRegistersTheScreensOfTheBuildInOrder) {
    for (const bool mobile : {false, true}) {
        Rooted build(mobile);
        build.stage->addChild(build.root.get());
        EXPECT_EQ(build.root->startScreen(), nullptr);
        build.root->createScreens();
        // All five factories are set in both builds; the web leaves promo uncalled.
        if (mobile) {
            EXPECT_THAT(build.made, ElementsAre("start", "map", "game", "story", "promo"));
        } else {
            EXPECT_THAT(build.made, ElementsAre("start", "map", "game", "story"));
        }
        core::ScreensManager& screens = Context::screensManager();
        EXPECT_EQ(screens.getScreen(GameApp::START_SCREEN).get(), build.root->startScreen());
        for (const std::string_view name :
             {GameApp::MAP_SCREEN, GameApp::GAME_SCREEN, GameApp::STORY_SCREEN}) {
            EXPECT_TRUE(screens.hasScreen(name)) << name;
        }
        EXPECT_EQ(screens.hasScreen(GameApp::PROMO_SCREEN), mobile);
    }
}

TEST(GameApp, RunsTheCurtainsWorkAtOnceBeforeTheArtIsIn) {
    Rooted web(false);
    web.stage->addChild(web.root.get());
    int calls = 0;
    web.root->showLoading({engine::Owner::forever(), [&calls] { ++calls; }});
    // The callback has already run when showLoading returns; no frame or time step is needed.
    EXPECT_EQ(calls, 1);
    web.root->hideLoading();
    EXPECT_FALSE(web.root->loadingIndicator().isShown());
}

} // namespace
} // namespace fendle
