/*
 * Drives the story screen through a running game, by taps, drags and dispatched events, and checks
 * the page it stands on. PanelFixture starts the game in a chosen build, showStory opens the
 * screen and waits until it is built, and storyScreen fetches it from the screens manager. Slides
 * and loading advance just while the host runs, so the tests run it between an input and the check
 * that follows.
 */
#include <gtest/gtest.h>

#include "core/events/ScreenEvent.h"
#include "core/managers/LangManager.h"
#include "core/managers/ScreensManager.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/panels/PanelFixture.h"
#include "fendle/view/screens/StoryScreen.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;

// Null while the manager has no such screen or holds one of another type, so waiting code tests
// the pointer first.
StoryScreen* storyScreen() {
    return dynamic_cast<StoryScreen*>(Context::screensManager().getScreen("storyScreen").get());
}

// The next button serves as the sign that the screen is built, since it stays null while a page is
// missing. False means that the wait ended without it.
bool showStory(PanelFixture& game) {
    core::ScreenEvent event;
    event.screenName = "storyScreen";
    Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
    const bool shown = game.chain.runUntil([] {
        const StoryScreen* screen = storyScreen();
        return screen && screen->nextButton() != nullptr;
    });
    // A further second passes before anyone taps or takes a picture.
    game.chain.host().run(1);
    return shown;
}

TEST(StoryScreen, PagesThroughItsFourPagesInEachBuild) {
    for (const Build build : {Build::Web, Build::Landscape, Build::Portrait}) {
        PanelFixture game(build, true);
        ASSERT_TRUE(game.loaded);
        ASSERT_TRUE(showStory(game)) << game.layoutName();
        StoryScreen& story = *storyScreen();
        EXPECT_EQ(story.totalPages(), 4);
        EXPECT_EQ(story.currentPage(), 1);
        EXPECT_FALSE(story.previousButton()->visible());
        game.keepPicture("storyScreen1");
        for (int page = 2; page <= 4; ++page) {
            game.tap(*story.nextButton());
            if (build != Build::Web) {
                EXPECT_TRUE(story.isMoving()) << "a device slides the page";
                // A second tap during the slide does nothing.
                game.tap(*story.nextButton());
                // Long enough for the slide to end. Had the second tap counted, the page would now
                // be one too far.
                game.chain.host().run(0.6);
                EXPECT_FALSE(story.isMoving());
            }
            EXPECT_EQ(story.currentPage(), page) << game.layoutName();
            EXPECT_EQ(story.txtStory()->text(),
                      Context::langManager().getLang("story_" + std::to_string(page)));
        }
        game.keepPicture("storyScreen4");
        EXPECT_FALSE(story.nextButton()->visible());
        game.tap(*story.previousButton());
        game.chain.host().run(0.6);
        EXPECT_EQ(story.currentPage(), 3);
        game.tap(*story.closeButton());
        ASSERT_TRUE(
            game.chain.runUntil([&game] { return game.chain.currentScreen() == "mapScreen"; }));
        // Left on page 3 and opened again, the screen must not remember its place.
        ASSERT_TRUE(showStory(game));
        EXPECT_EQ(storyScreen()->currentPage(), 1) << "every showing starts at the first page";
    }
}

TEST(StoryScreen, ADeviceLoadsAPageThatCannotBeReadAgainAndAgainWithAPause) {
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    const std::string page = Context::setupMap().getStoryPage("storyScreen2");
    // Replaces the second page's picture with bytes that no image reader accepts.
    game.chain.addAsset(page, "not a picture");
    const std::size_t alerts = game.chain.alerts().size();
    // Dispatched directly, because showStory would wait for a button that cannot appear yet.
    core::ScreenEvent event;
    event.screenName = "storyScreen";
    Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
    game.chain.host().run(10);
    const StoryScreen& story = *storyScreen();
    EXPECT_EQ(story.nextButton(), nullptr) << "not built while a page is missing";
    // The pages come with the app: no limit and no error, but a second between two loads.
    EXPECT_GT(story.loadingAttempts(), StoryScreen::MAX_LOADING_ATTEMPTS);
    // Ten seconds with a second between loads allow one at the start and one after each second: 1
    // + 10 = 11.
    EXPECT_LE(story.loadingAttempts(), 11);
    EXPECT_EQ(game.chain.alerts().size(), alerts);
    // Once the page can be read, the story opens.
    game.chain.host().memoryFiles().addAsset(
        page, ChainFixture::packagedFile("graphics/mobile/storyScreen2.jpg"));
    // No new event is sent: the repeated loading must pick up the mended page by itself.
    EXPECT_TRUE(game.chain.runUntil([] { return storyScreen()->nextButton() != nullptr; }));
}

TEST(StoryScreen, SwipesOnADeviceAndSpringsBackFromShortOnes) {
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    ASSERT_TRUE(showStory(game));
    StoryScreen& story = *storyScreen();
    const engine::Point pixels = game.chain.host().size();
    // Swipes are given in stage units but dragged in pixels. On a stage 1000 wide shown 2000
    // pixels wide, the scale is 2 and a swipe of -60 drags 120 pixels to the left.
    const double scale = pixels.x / Context::stage().stageWidth();
    const engine::Point middle{pixels.x / 2, pixels.y / 2};
    const auto swipe = [&](double dx) {
        game.chain.host().drag(middle, {middle.x + dx * scale, middle.y}, 0.3);
        // Lets the slide or the spring back come to rest before the position is read.
        game.chain.host().run(0.8);
    };
    swipe(-60);
    EXPECT_EQ(story.currentPage(), 1);
    EXPECT_DOUBLE_EQ(story.storyContainer()->x(), story.containerPos());
    swipe(-200);
    EXPECT_EQ(story.currentPage(), 2);
    swipe(200);
    EXPECT_EQ(story.currentPage(), 1);
    swipe(200);
    EXPECT_EQ(story.currentPage(), 1) << "nothing before the first page";
    EXPECT_DOUBLE_EQ(story.storyContainer()->x(), story.containerPos());
}

TEST(StoryScreen, KeepsItsPageWhenTheLanguageChanges) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    ASSERT_TRUE(showStory(game));
    StoryScreen& story = *storyScreen();
    // Page 3 is neither the first nor the last, so a reset to page 1 would show.
    story.setCurrentPage(3);
    Context::dispatcher()->dispatch(UserEvent::LOCALE_CHANGE);
    EXPECT_EQ(story.currentPage(), 3);
    EXPECT_EQ(story.txtStory()->text(), Context::langManager().getLang("story_3"));
}

} // namespace
} // namespace fendle
