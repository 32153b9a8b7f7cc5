// A screen whose art cannot be read gives up with the art alert, in front of the player.

#include <gtest/gtest.h>

#include "core/events/ScreenEvent.h"
#include "core/managers/ScreensManager.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/config/SetupMap.h"
#include "fendle/view/alerts/ServerErrorAlert.h"
#include "fendle/view/panels/PanelFixture.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;

// Spoils the art before asking for a screen, so the load fails while the change of screen is under
// way. The alert has to be in the tree, with the curtain gone, before its button is tapped, and
// the tap must end on the map within 30 seconds.
TEST(ArtAlert, ComesUpWithTheCurtainDownAndItsButtonLeadsToTheMap) {
    struct Case {
        const char* screen;
        Build build;
        // A function rather than a list, because the table is built before the fixture. The setup
        // map is asked for its atlases once the game of that case has loaded.
        std::vector<core::AtlasEntry> (*atlases)();
    };
    const Case cases[] = {
        {"gameScreen", Build::Landscape, [] { return Context::setupMap().gameAtlases(); }},
        {"gameScreen", Build::Web, [] { return Context::setupMap().gameAtlases(); }},
        {"storyScreen", Build::Web, [] { return Context::setupMap().storyAtlases(); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.screen + std::string(each.build == Build::Web ? " on the web" : ""));
        PanelFixture game(each.build);
        ASSERT_TRUE(game.loaded);
        // The texture is replaced after loading, so the game itself starts with good art and fails
        // on the screen's own atlases.
        for (const core::AtlasEntry& atlas : each.atlases()) {
            game.chain.addAsset(atlas.texture, "not a picture");
        }
        // Counted first, so that an alert from the start of the game cannot pass for the one
        // awaited here.
        const std::size_t before = game.chain.alerts().size();
        core::ScreenEvent event;
        event.screenName = each.screen;
        event.initObj = engine::Value::object({{"level", 1}, {"boosters", engine::Value::list()}});
        Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
        ASSERT_TRUE(game.chain.runUntil([&] { return game.chain.alerts().size() > before; }, 60));
        EXPECT_EQ(game.chain.alerts().back()["error"], "alert_serverError_assets");
        game.chain.host().run(1);

        auto& app = dynamic_cast<GameApp&>(Context::root());
        EXPECT_FALSE(app.loadingIndicator().isShown()) << "the curtain would hide the alert";
        const auto* alert = game.find<ServerErrorAlert>();
        ASSERT_NE(alert, nullptr);
        ASSERT_NE(alert->okButton(), nullptr);
        game.tap(*alert->okButton());
        EXPECT_TRUE(game.chain.runUntil(
            [] { return Context::screensManager().currentScreenName() == "mapScreen"; }, 30));
    }
}

} // namespace
} // namespace fendle
