/*
 * Checks how the languages panel marks, applies and closes. In the landscape build a tap on a row
 * takes that language at once, while on the web a tap moves the mark and the select button applies
 * it. The taken language must reach both the user model and the language manager. On a first run
 * opened from the start screen, closing the panel leads on to level 1, whichever way it is closed.
 */
#include <set>

#include <gtest/gtest.h>

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/StorageManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/base/Actor.h"
#include "fendle/config/SetupMap.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/panels/LocalesPanel.h"
#include "fendle/view/panels/PanelFixture.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;
using engine::Value;

// Without an object the panel opens as it does from the settings; the first-run test passes one
// that names the start screen.
LocalesPanel* openOn(PanelFixture& game, Value initObj = nullptr) {
    game.open(OpenPanelEvent::LOCALES_PANEL, std::move(initObj));
    game.chain.host().run(1);
    return game.find<LocalesPanel>();
}

/// The screens asked for while it lives.
struct Screens : engine::Actor {
    // Each request is kept as the screen's name and level in one string, such as "gameScreen 1",
    // so a case can list what it expects as plain text.
    Screens() {
        listen(Context::dispatcher(), core::ScreenEvent::CHANGE_SCREEN,
               [this](const core::ScreenEvent& event) {
                   asked.push_back(event.screenName + " " + event.initObj["level"].asText());
               });
    }
    std::vector<std::string> asked;
};

TEST(LocalesPanel, DrawsEveryLanguageWithTheCurrentOneMarked) {
    for (const Build build : {Build::Web, Build::Landscape, Build::Portrait}) {
        PanelFixture game(build, true);
        ASSERT_TRUE(game.loaded);
        LocalesPanel* panel = openOn(game);
        ASSERT_NE(panel, nullptr) << game.layoutName();
        ASSERT_EQ(panel->items().size(), 11U);
        EXPECT_TRUE(panel->items()[0]->selectedButton()->isSelected()) << "English is marked";
        EXPECT_FALSE(panel->items()[1]->selectedButton()->isSelected());
        game.keepPicture("localesPanel");
    }
}

TEST(LocalesPanel, OnMobileATapOnAnotherLanguageTakesItAndCloses) {
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    LocalesPanel* panel = openOn(game);
    ASSERT_NE(panel, nullptr);
    // The language that is shown already changes nothing.
    game.tap(*panel->items()[0]);
    EXPECT_FALSE(panel->isClosing());
    // Row 2 is German, so the code "de" has to appear in both places, and the panel closes without
    // a further button.
    game.tap(*panel->items()[2]);
    EXPECT_EQ(Context::userModel().locale(), "de");
    EXPECT_EQ(Context::langManager().locale(), "de");
    EXPECT_TRUE(panel->isClosing());
}

TEST(LocalesPanel, TurnedUprightTakesTheUprightRowsAndStillTakesATap) {
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    LocalesPanel* panel = openOn(game);
    ASSERT_NE(panel, nullptr);
    game.chain.host().resize({720, 1600});
    game.chain.host().run(1);
    // The same object must survive the turn, with its rows built for the upright layout.
    ASSERT_EQ(game.find<LocalesPanel>(), panel);
    EXPECT_FALSE(panel->isClosing()) << "laying out anew applies nothing";
    ASSERT_EQ(panel->items().size(), 11U);
    EXPECT_TRUE(panel->items()[0]->selectedButton()->isSelected());
    const engine::Rectangle stage = core::AlignUtil::stageRect();
    // The mark button of every row has to lie between the left and right edges and above the
    // bottom; the row's code names the one that fails.
    for (const auto& item : panel->items()) {
        const engine::Rectangle box = item->selectedButton()->getBounds(nullptr);
        EXPECT_GE(box.x, stage.x) << item->locale();
        EXPECT_LE(box.right(), stage.right()) << item->locale();
        EXPECT_LE(box.bottom(), stage.bottom()) << item->locale();
    }
    game.tap(*panel->items()[2]);
    EXPECT_EQ(Context::userModel().locale(), "de");
    EXPECT_TRUE(panel->isClosing());
}

TEST(LocalesPanel, OnTheWebTheSelectButtonTakesTheLastMark) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    LocalesPanel* panel = openOn(game);
    ASSERT_NE(panel, nullptr);
    // Two marks in a row: the first must leave no trace, so row 5, "it", is the one taken.
    game.tap(*panel->items()[3]);
    game.tap(*panel->items()[5]);
    EXPECT_FALSE(panel->isClosing());
    // Marking alone leaves the stored language as it was until the button is pressed.
    EXPECT_EQ(Context::userModel().locale(), "en");
    game.tap(*panel->selectButton());
    EXPECT_EQ(Context::userModel().locale(), "it");
    EXPECT_TRUE(panel->isClosing());
}

TEST(LocalesPanel, EveryLanguageOfferedHasItsFlagAndShowsItsOwnTexts) {
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    ASSERT_FALSE(core::AssetsManager::ALLOW_MISSING_TEXTURES);
    std::set<std::string> lessons;
    // Rows and codes share one order, so the same index picks the code and the row to tap.
    for (std::size_t index = 0; index < LocalesPanel::SUPPORTED_LOCALES.size(); ++index) {
        const std::string& code = LocalesPanel::SUPPORTED_LOCALES[index];
        EXPECT_TRUE(Context::assetsManager().hasTexture("flags/" + code)) << code;
        LocalesPanel* panel = openOn(game);
        ASSERT_NE(panel, nullptr) << code;
        game.tap(*panel->items()[index]);
        // A tap on the current language leaves the panel open, as with English on the first pass,
        // so it is closed by hand before the next pass opens another.
        if (!panel->isClosing()) {
            panel->close(); // the language already shown
        }
        game.chain.host().run(1);
        ASSERT_EQ(Context::langManager().locale(), code);
        const std::string lesson = Context::langManager().getLang("how_to_play_label");
        // A lookup that merely gives back its key does not count as a text.
        EXPECT_NE(lesson, "how_to_play_label") << code;
        // The set drops duplicates: if two of the 11 languages shared this text, 10 entries would
        // be left and the count below would fail.
        lessons.insert(lesson);
    }
    EXPECT_EQ(lessons.size(), LocalesPanel::SUPPORTED_LOCALES.size())
        << "a language of its own each";
}

TEST(LocalesPanel, ClosedOnAFirstRunFromPlayLeadsEveryPlayerIntoLevelOne) {
    // Only the last case overrides the default for the close button: there the panel is closed by
    // a direct call, and level 1 must be asked for all the same.
    struct Case {
        const char* who;
        bool guest;
        bool fromStartScreen;
        std::vector<std::string> asked;
        bool byCloseButton = true;
    };
    const Case cases[] = {
        {"a guest from Play", true, true, {"gameScreen 1"}},
        {"a player with an account from Play", false, true, {"gameScreen 1"}},
        {"a player from the settings", false, false, {}},
        {"a guest from Play whose panel another hand closes", true, true, {"gameScreen 1"}, false},
    };
    for (const Case& each : cases) {
        PanelFixture game(Build::Landscape);
        ASSERT_TRUE(game.loaded);
        // A static switch that outlives the fixture, so it is set for each case and put back at
        // its end.
        SetupMap::FIRST_RUN = true;
        if (!each.guest) {
            // The player counts as a guest by default; the case with an account clears the flag
            // and gives the stored record a name, and the check below confirms the outcome.
            Context::guestFlag = false;
            // Lists and objects share by reference, so the stored record changes with this one.
            Value player = Context::storageManager().getUserData()[UserModel::USER_DATA_KEY];
            player.set("username", "Ada");
        }
        ASSERT_EQ(Context::isRegisteredGuest(), each.guest) << each.who;
        LocalesPanel* panel =
            openOn(game, each.fromStartScreen ? Value::object({{"fromStartScreen", true}})
                                              : Value(nullptr));
        ASSERT_NE(panel, nullptr);
        if (each.fromStartScreen) {
            // On the way from Play no language is preselected, not even the current one.
            EXPECT_FALSE(panel->items()[0]->selectedButton()->isSelected()) << "nothing marked";
        }
        Screens screens;
        if (each.byCloseButton) {
            game.tap(*panel->closeButtonView());
        } else {
            panel->close();
        }
        // Read straight after the close with no time run, so the request has to go out at once.
        // From the settings the list stays empty.
        EXPECT_EQ(screens.asked, each.asked) << each.who;
        SetupMap::FIRST_RUN = false;
    }
}

} // namespace
} // namespace fendle
