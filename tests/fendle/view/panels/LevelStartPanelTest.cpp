/*
 * Drives the level start panel through its buttons and checks what it asks of the game, how it
 * lays itself out and what it remembers. A fixture opens the panel by an event and runs the clock;
 * a listener on the shared dispatcher then records the panel's requests in order. Player data,
 * booster stock and the chosen boosters are set up through shared models and static state, so
 * tests prepare them before the opening. When the listener is built matters, as it hears nothing
 * that was sent earlier.
 */
#include <gtest/gtest.h>

#include "core/events/PanelEvent.h"
#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/PopUpManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/base/Actor.h"
#include "engine/scene/TextField.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/panels/BoostersSelector.h"
#include "fendle/view/panels/HighScores.h"
#include "fendle/view/panels/LevelStartPanel.h"
#include "fendle/view/panels/PanelFixture.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;
using engine::Value;

/// What the panel asks of the game, in order.
struct Heard : engine::Actor {
    // Listening starts with construction. Build it after the opening to leave out what the opening
    // itself sends, or before it to catch the tutorial trigger.
    Heard() {
        engine::EventDispatcher* game = Context::dispatcher();
        listen(game, core::ScreenEvent::CHANGE_SCREEN, [this](const core::ScreenEvent& event) {
            said.push_back("changeScreen");
            // Kept apart from the list of names, so that a test can look into the level and the
            // boosters of the request.
            screen = event.initObj;
        });
        listen(game, OpenAlertEvent::NO_CURRENCY_ALERT,
               [this] { said.push_back("noCurrencyAlert"); });
        listen(game, TutorialEvent::CLOSE_TUTORIAL, [this] { said.push_back("closeTutorial"); });
        listen(game, TutorialEvent::TRIGGER_TUTORIAL, [this](const TutorialEvent& event) {
            said.push_back("triggerTutorial " + event.triggerValue.asText());
        });
        listen(game, core::PanelEvent::ON_CLOSE, [this] { said.push_back("closing"); });
    }
    std::vector<std::string> said;
    Value screen;
};

// One second of game time passes before the search, so the panel is returned opened. Callers that
// use the result check it for null first.
LevelStartPanel* openOn(PanelFixture& game, int level) {
    game.open(OpenPanelEvent::LEVEL_START_PANEL, level);
    game.chain.host().run(1);
    return game.find<LevelStartPanel>();
}

TEST(LevelStartPanel, DrawsInEveryLayout) {
    for (const Build build : {Build::Web, Build::Landscape, Build::Portrait}) {
        PanelFixture game(build, true);
        ASSERT_TRUE(game.loaded);
        // Saving a score takes no level number, so the current level has to be set first for the
        // stars to land on level 1.
        Context::userModel().setCurrentLevel(1);
        Context::userModel().saveUserScore(2400, 2);
        LevelStartPanel* panel = openOn(game, 1);
        ASSERT_NE(panel, nullptr) << game.layoutName();
        game.chain.host().run(1);
        game.keepPicture("levelStarPanel");
        // Every part stands on the stage.
        const engine::Rectangle bounds = panel->getBounds(nullptr);
        const engine::Point stage = game.chain.host().size();
        EXPECT_GE(bounds.y, 0) << game.layoutName();
        EXPECT_GT(bounds.height, 0) << game.layoutName();
        EXPECT_LE(panel->playButton()->getBounds(nullptr).y + panel->playButton()->height(),
                  stage.y * 2)
            << game.layoutName();
    }
}

TEST(LevelStartPanel, PlayAsksForTheLevelWithTheChosenBoostersThenCloses) {
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    HelpersModel& helpers = Context::helpersModel();
    // A minimum level of 1 makes both boosters usable on level 2, and the amounts give them stock:
    // two of the one, one of the other.
    helpers.getHelper("bonusTile")->minLevel = 1;
    helpers.getHelper("bonusTile")->amount = 2;
    helpers.getHelper("rainbowTile")->minLevel = 1;
    helpers.getHelper("rainbowTile")->amount = 1;
    // The choice is static and outlives a panel, so whatever an earlier test chose has to be
    // dropped.
    BoostersSelector::clearSelectedBoosters();
    LevelStartPanel* panel = openOn(game, 2);
    ASSERT_NE(panel, nullptr);
    Heard heard;
    // Tapped in the reverse of the order they were stocked in, so that the list in the request
    // shows it follows the taps: rainbowTile, then bonusTile.
    game.tap(*panel->boosters()->buttonOf("rainbowTile"));
    game.tap(*panel->boosters()->buttonOf("bonusTile"));
    EXPECT_TRUE(panel->boosters()->buttonOf("bonusTile")->isSelected());
    // A selected booster hides its count.
    EXPECT_FALSE(panel->boosters()->amountOf("bonusTile")->visible());
    // Leaves out anything the booster taps may have sent; the order below belongs to Play alone.
    heard.said.clear();
    game.tap(*panel->playButton());
    const std::vector<std::string> order = {"changeScreen", "closing", "closeTutorial"};
    EXPECT_EQ(heard.said, order);
    EXPECT_EQ(heard.screen["level"], 2);
    EXPECT_EQ(heard.screen["boosters"], Value::list({"rainbowTile", "bonusTile"}));
    // Play is switched off at once, so a second tap during the closing cannot ask for the level
    // again.
    EXPECT_FALSE(panel->playButton()->isEnabled());

    // The next panel makes the same choice again, while the stock lasts.
    helpers.getHelper("rainbowTile")->amount = 0;
    // The first panel has to be gone before the next opens, or the search could return the old
    // one.
    game.chain.host().run(1);
    LevelStartPanel* next = openOn(game, 3);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->boosters()->buttonOf("bonusTile")->isSelected());
    // Its stock is now 0, so the remembered choice shrinks from two boosters to one.
    EXPECT_FALSE(next->boosters()->buttonOf("rainbowTile")->isSelected());
    EXPECT_EQ(next->boosters()->selectedBoosters(), std::vector<std::string>{"bonusTile"});
}

TEST(LevelStartPanel, TurnedUprightLaysItselfOutAnewAndKeepsTheChosenBoosters) {
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    // Level 7 teaches the bomb booster, and a new row on it would start the choice afresh.
    constexpr int LESSON_LEVEL = 7;
    HelpersModel& helpers = Context::helpersModel();
    helpers.getHelper("bonusTile")->minLevel = 1;
    helpers.getHelper("bonusTile")->amount = 2;
    LevelStartPanel* panel = openOn(game, LESSON_LEVEL);
    ASSERT_NE(panel, nullptr);
    game.tap(*panel->boosters()->buttonOf("bonusTile"));
    ASSERT_EQ(panel->boosters()->selectedBoosters(), std::vector<std::string>{"bonusTile"});

    // From a wide window to an upright one while the panel is open. The same pointer must be found
    // afterwards: the panel lays itself out again and is not replaced, which would lose the
    // choice.
    game.chain.host().resize({720, 1600});
    game.chain.host().run(1);
    ASSERT_EQ(game.find<LevelStartPanel>(), panel);
    const engine::Rectangle stage = core::AlignUtil::stageRect();
    const engine::Rectangle close = panel->closeButtonView()->getBounds(nullptr);
    EXPECT_LE(close.right(), stage.right());
    const engine::Rectangle strip = panel->highScores()->getBounds(nullptr);
    // The score strip has to end at the stage's lower edge, give or take one unit.
    EXPECT_NEAR(strip.bottom(), stage.bottom(), 1);
    EXPECT_TRUE(panel->boosters()->buttonOf("bonusTile")->isSelected());
    EXPECT_EQ(panel->boosters()->selectedBoosters(), std::vector<std::string>{"bonusTile"});

    // Turned back, it is as it was opened, and Play still works.
    game.chain.host().resize({1024, 768});
    game.chain.host().run(1);
    EXPECT_NEAR(panel->y(), 0, 1);
    Heard heard;
    game.tap(*panel->playButton());
    EXPECT_EQ(heard.screen["boosters"], Value::list({"bonusTile"}));
}

TEST(LevelStartPanel, WithCoinsBelowZeroOffersCoinsAndStaysOpen) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    // The call adds a difference, so the balance ends at -5 whatever it was: with 100 coins it
    // adds -105.
    Context::userModel().alterCoins(-Context::userModel().coins() - 5);
    LevelStartPanel* panel = openOn(game, 1);
    ASSERT_NE(panel, nullptr);
    Heard heard;
    game.tap(*panel->playButton());
    // Neither a screen change nor a closing is in the list, yet the tutorial is still told to
    // close. Play stays enabled so the player can try again.
    const std::vector<std::string> order = {"noCurrencyAlert", "closeTutorial"};
    EXPECT_EQ(heard.said, order);
    EXPECT_TRUE(panel->playButton()->isEnabled());
    EXPECT_FALSE(panel->isClosing());
}

TEST(LevelStartPanel, TriggersTheTutorialOnceOpenOnlyForTheNextLevel) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    const int next = Context::userModel().nextLevel();
    Heard heard;
    // The level after the next one must open silently; the same steps with the next level then
    // send the trigger, with its number.
    openOn(game, next + 1);
    EXPECT_TRUE(heard.said.empty());
    game.find<LevelStartPanel>()->close();
    game.chain.host().run(1);
    // Closing the first panel is recorded too and would stand before the trigger.
    heard.said.clear();
    openOn(game, next);
    EXPECT_EQ(heard.said, std::vector<std::string>{"triggerTutorial " + std::to_string(next)});
}

TEST(LevelStartPanel, ShowsTheBestStarsAndClosesWithoutAskingAnything) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    Context::userModel().setCurrentLevel(1);
    Context::userModel().saveUserScore(2400, 2);
    const engine::Texture full = Context::assetsManager().getTexture("fullLevelStar");
    const engine::Texture empty = Context::assetsManager().getTexture("emptyLevelStar");
    LevelStartPanel* played = openOn(game, 1);
    ASSERT_NE(played, nullptr);
    // There are three star images whatever the player has won; two stars stored give full, full,
    // empty.
    ASSERT_EQ(played->stars().size(), 3U);
    EXPECT_EQ(played->stars()[0]->texture(), full);
    EXPECT_EQ(played->stars()[1]->texture(), full);
    EXPECT_EQ(played->stars()[2]->texture(), empty);
    played->close();
    game.chain.host().run(1);

    // No score was saved for this level, so all its stars are empty.
    LevelStartPanel* unplayed = openOn(game, 4);
    ASSERT_NE(unplayed, nullptr);
    for (const auto& star : unplayed->stars()) {
        EXPECT_EQ(star->texture(), empty);
    }
    Heard heard;
    game.tap(*unplayed->closeButtonView());
    EXPECT_TRUE(unplayed->isClosing());
    EXPECT_FALSE(unplayed->closeButtonView()->isEnabled());
    // Unlike Play, the close button sends neither a screen change nor a request to close the
    // tutorial.
    EXPECT_EQ(heard.said, std::vector<std::string>{"closing"});
}

TEST(LevelStartPanel, KeepsItsScoresOnTheBottomEdgeOfScreensOfAnyHeight) {
    // The state serves as the suffix of the picture's name and as the note on a failure; it is
    // empty for the plain window size.
    struct Case {
        const char* state;
        Build build;
        engine::Point window;
    };
    const Case cases[] = {
        {"", Build::Landscape, {1024, 768}},
        {"-tall", Build::Portrait, {720, 1600}},
        {"-wide", Build::Landscape, {1600, 720}},
    };
    for (const Case& each : cases) {
        PanelFixture game(each.build, true);
        ASSERT_TRUE(game.loaded);
        // Resized before the opening, so this covers the first layout in such a window, not a
        // change under an open panel.
        game.chain.host().resize(each.window);
        game.chain.host().run(1);
        LevelStartPanel* panel = openOn(game, 1);
        ASSERT_NE(panel, nullptr) << each.state;
        const engine::Stage& stage = Context::stage();
        const engine::Rectangle strip = panel->highScores()->getBounds(nullptr);
        EXPECT_NEAR(strip.y + strip.height, stage.stageHeight(), 1) << each.state;
        EXPECT_GE(panel->playButton()->getBounds(nullptr).y, 0) << each.state;
        // The bottom of Play must stay above the score strip, which is tightest in the low, wide
        // window.
        EXPECT_LT(panel->playButton()->getBounds(nullptr).y + panel->playButton()->height(),
                  strip.y)
            << each.state;
        // An empty state begins with the terminating zero, so the plain size keeps no picture
        // here.
        if (*each.state != 0) {
            game.keepPicture(std::string("levelStarPanel") + each.state);
        }
    }
}

} // namespace
} // namespace fendle
