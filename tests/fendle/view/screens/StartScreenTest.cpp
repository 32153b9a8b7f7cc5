#include <filesystem>

#include <gmock/gmock.h>
// Private to this file, so that other tests may write pictures their own way.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "core/ui/Button.h"
#include "engine/scene/TextField.h"
#include "fendle/Context.h"
#include "fendle/controller/ChainFixture.h"
#include "fendle/controller/LoadController.h"
#include "fendle/view/alerts/ServerErrorAlert.h"
#include "fendle/view/panels/PanelFixture.h"
#include "fendle/view/screens/StartScreen.h"

namespace fendle {
namespace {

/// Where a person looks at what the tests drew: beside the test program's folder.
std::filesystem::path pictureFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "pictures";
}

void keep(const engine::Bitmap& picture, const std::string& name) {
    std::filesystem::create_directories(pictureFolder());
    stbi_write_png((pictureFolder() / name).c_str(), picture.width, picture.height, 4,
                   picture.pixels.data(), picture.width * 4);
}

/// The colour of a pixel as 0xRRGGBB.
engine::Color colorAt(const engine::Bitmap& picture, int x, int y) {
    const std::uint8_t* pixel = picture.at(x, y);
    return static_cast<engine::Color>(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
}

TEST(StartScreen, EndsInTheFatalAlertForAWebPlayerWithoutAnAccessToken) {
    ChainFixture chain;
    const server::testing::Player player = chain.server.client().signIn("Ada");
    auto page = chain.webPage(player);
    page.erase("accessToken");
    chain.start({.page = page, .drawn = true});
    // The loading runs to its end, and the player is told that the game cannot go on.
    ASSERT_TRUE(chain.runUntil([] {
        const auto* alert = PanelFixture::find<ServerErrorAlert>(&Context::root());
        return alert != nullptr && alert->isFatal() &&
               alert->initObj["error"].asText() == LoadController::SIGN_IN_ERROR;
    }));
    EXPECT_EQ(chain.screensAsked(), std::vector<std::string>{"startScreen"});
    StartScreen* start = chain.startScreen();
    EXPECT_EQ(start->startGameButton(), nullptr);
    chain.host().run(1);
    EXPECT_DOUBLE_EQ(start->loadingProgress()->value(), 1);
    keep(chain.host().picture(), "startScreen-web.png");
}

TEST(StartScreen, OffersPlayAndTheSignInToAMobileGuest) {
    ChainFixture chain;
    chain.start({.mobile = true, .drawn = true});
    ASSERT_TRUE(chain.runUntil([&chain] {
        StartScreen* start = chain.startScreen();
        return start && start->startGameButton() && start->startGameButton()->visible();
    }));
    chain.host().run(1);
    StartScreen* start = chain.startScreen();
    ASSERT_NE(start->facebookButton(), nullptr);
    EXPECT_TRUE(start->facebookButton()->visible());
    EXPECT_FALSE(start->loadingProgress()->visible());
    // Play stands left of the centre and the sign-in right of it, at one height.
    const engine::Rectangle play = start->startGameButton()->bounds();
    const engine::Rectangle signIn = start->facebookButton()->bounds();
    const double centre = chain.host().size().x * 768 / chain.host().size().y / 2;
    EXPECT_LT(play.x + play.width, centre);
    EXPECT_GT(signIn.x, centre);
    EXPECT_DOUBLE_EQ(play.y, signIn.y);
    // The settings sit in the bottom-left corner, with the language, the sounds and a way to
    // write to us.
    SettingsBar* settings = start->settingsBar();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->visible());
    const engine::Rectangle corner = settings->settingsButton()->getBounds(start);
    EXPECT_NEAR(corner.x, 0, 0.5);
    EXPECT_NEAR(corner.bottom(), 768, 0.5);
    std::vector<std::string> fan;
    for (const auto& button : settings->buttons()) {
        fan.push_back(button->name());
    }
    EXPECT_THAT(fan,
                testing::ElementsAre("SettingsBar.localeButton", "SettingsBar.musicButton",
                                     "SettingsBar.soundButton", "SettingsBar.contactUsButton"));
    EXPECT_TRUE(settings->localeButton()->isEnabled());
    keep(chain.host().picture(), "startScreen-mobile.png");
}

TEST(StartScreen, GivesWayToAReadableFatalAlertWhenThePageNamesNoServer) {
    ChainFixture chain;
    const server::testing::Player player = chain.server.client().signIn("Ada");
    auto page = chain.webPage(player);
    page.erase("gameServer");
    chain.start({.page = page, .drawn = true});
    ASSERT_TRUE(chain.runUntil([&chain] { return !chain.alerts().empty(); }));
    chain.host().run(1);
    EXPECT_FALSE(chain.game().isPreloadingNeeded());
    const engine::Bitmap picture = chain.host().picture();
    keep(picture, "serverErrorAlert-fallback.png");
    // The card's cream stands in the middle of the stage, over the dark backdrop.
    EXPECT_NE(colorAt(picture, picture.width / 2, picture.height / 2), colorAt(picture, 2, 2));
}

} // namespace
} // namespace fendle
