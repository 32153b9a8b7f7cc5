#include <filesystem>

#include <gmock/gmock.h>
// Private to this file, so that other tests may write pictures their own way.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "core/events/ScreenEvent.h"
#include "core/managers/ScreensManager.h"
#include "engine/data/Value.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/controller/ChainFixture.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/PlayContext.h"
#include "fendle/view/alerts/AlertCallbacks.h"
#include "fendle/view/screens/GameScreen.h"

namespace fendle {
namespace {

std::filesystem::path pictureFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "pictures";
}

void keep(const engine::Bitmap& picture, const std::string& name) {
    std::filesystem::create_directories(pictureFolder());
    stbi_write_png((pictureFolder() / name).c_str(), picture.width, picture.height, 4,
                   picture.pixels.data(), picture.width * 4);
}

GameScreen* gameScreen() {
    return dynamic_cast<GameScreen*>(
        Context::screensManager().getScreen(GameApp::GAME_SCREEN).get());
}

struct Layout {
    const char* name;
    bool mobile;
    engine::Point size;
};

/// Level 2 in play, after its start sequence, in each layout of the game screen: a person
/// compares these pictures with the look of the game.
TEST(GameScreenPicture, ShowsALevelInPlayInEachLayout) {
    for (const Layout& layout :
         {Layout{"web", false, {760, 650}}, Layout{"landscape", true, {1024, 768}},
          Layout{"portrait", true, {768, 1024}}}) {
        ChainFixture chain;
        const server::testing::Player player = chain.server.client().signIn("Ada");
        chain.start(
            {.mobile = layout.mobile,
             .page = layout.mobile ? std::map<std::string, std::string>{} : chain.webPage(player),
             .drawn = true});
        chain.host().resize(layout.size);
        ASSERT_TRUE(chain.runUntil([] { return Context::hasInstance() && gameScreen(); }, 40))
            << layout.name;
        ASSERT_TRUE(chain.runUntil(
            [] { return !Context::screensManager().currentScreenName().empty(); }, 40));
        // The program registers no answer to the models' calls yet; a recording one stands in.
        if (!Context::container().has<ModelCalls>()) {
            Context::container().add<ModelCalls>(std::make_shared<ReportedCalls>());
        }
        // The goal alert is another view's: here it closes at once.
        Context::dispatcher()->addEventListener(
            OpenAlertEvent::LEVEL_GOAL_ALERT, engine::Owner::forever(),
            [](const OpenAlertEvent& alert) {
                AlertCallbacks::take(alert.initObj["onClose"].asInt())();
            });
        // This level offers a friend's bomb two moves into it.
        engine::Value config = Context::config();
        engine::Value offer = config["OFFER_BOMB"];
        offer.set("showAfterLevel", engine::Value(0));
        offer.set("showChance", engine::Value(1));
        offer.set("movesRange", engine::Value::list({engine::Value(2), engine::Value(2)}));
        config.set("OFFER_BOMB", offer);
        Context::registerConfig(config);
        core::ScreenEvent event;
        event.screenName = std::string(GameApp::GAME_SCREEN);
        event.initObj = engine::Value::object({{"level", 2}, {"boosters", engine::Value::list()}});
        Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
        ASSERT_TRUE(chain.runUntil(
            [] {
                GameScreen* screen = gameScreen();
                return screen->game() && screen->game()->board() && Context::gameModel().playing();
            },
            40))
            << layout.name;
        chain.host().run(2);
        keep(chain.host().picture(), "gameScreen." + std::string(layout.name) + ".png");
        EXPECT_EQ(chain.currentScreen(), "gameScreen");
        OfferBomb* card = gameScreen()->offerBomb();
        ASSERT_NE(card, nullptr) << layout.name;
        Context::gameModel().setMovesLeft(card->movesLeftNo());
        chain.host().run(2);
        keep(chain.host().picture(), "offerBomb." + std::string(layout.name) + ".png");
        card->acceptButton()->action()(engine::Value());
        chain.host().run(0.4);
        keep(chain.host().picture(), "offerBomb-send." + std::string(layout.name) + ".png");
    }
}

} // namespace
} // namespace fendle
