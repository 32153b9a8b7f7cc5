#include <string>

#include <gtest/gtest.h>

#include "core/events/ScreenEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "engine/base/Actor.h"
#include "engine/scene/Stage.h"
#include "fendle/GameApp.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/BoardEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/PlayContext.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/ViewLinks.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/gems/Gem.h"
#include "fendle/view/panels/HowToPlayAnim.h"
#include "fendle/view/panels/PanelFixture.h"
#include "fendle/view/panels/TutorialPanel.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;

/// A new player's first level, played from the game screen until its first step shows.
struct FirstLevel : PanelFixture {
    /// The switch must be on before the game reads its tutorials.
    static Build withTutorials(Build build) {
        TutorialsModel::TUTORIALS_ENABLED = true;
        return build;
    }

    explicit FirstLevel(Build build, bool drawn = false)
        : PanelFixture(withTutorials(build), drawn) {
        // The level intro would keep the board hidden until it has played; it is not this
        // test's, and the board shows at once without it.
        SetupMap::SHOW_LEVEL_INTRO = false;
        chain.runUntil([] { return !Context::screensManager().currentScreenName().empty(); }, 40);
        if (!Context::container().has<ModelCalls>()) {
            Context::container().add<ModelCalls>(std::make_shared<ReportedCalls>());
        }
        core::ScreenEvent event;
        event.screenName = std::string(GameApp::GAME_SCREEN);
        event.initObj = engine::Value::object({{"level", 1}, {"boosters", engine::Value::list()}});
        Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, event);
        shown = chain.runUntil([this] { return overlay() != nullptr && boardShown(); }, 40);
        chain.host().run(1);
    }

    ~FirstLevel() {
        SetupMap::SHOW_LEVEL_INTRO = true;
        TutorialsModel::TUTORIALS_ENABLED = false;
    }

    TutorialPanel* overlay() { return find<TutorialPanel>(); }
    /// The board stands on the stage, its level intro over.
    bool boardShown() {
        for (engine::DisplayObject* object = find<Board>(); object != nullptr;
             object = object->parent()) {
            if (!object->visible()) {
                return false;
            }
        }
        return find<Board>() != nullptr;
    }
    bool showing(std::string_view id) {
        return Context::tutorialsModel().isTutorialDisplayed(id) && overlay() != nullptr;
    }

    /// The stage point at the middle of the board cell.
    static engine::Point cell(int row, int column) {
        const GameModel& game = Context::gameModel();
        return {game.boardPos().x + (column + 0.5) * Gem::GEM_SLOT_SIZE.x * game.boardScale(),
                game.boardPos().y + (row + 0.5) * Gem::GEM_SLOT_SIZE.y * game.boardScale()};
    }
    engine::Point pixels(engine::Point stagePoint) {
        const engine::Point size = chain.host().size();
        return {stagePoint.x * size.x / Context::stage().stageWidth(),
                stagePoint.y * size.y / Context::stage().stageHeight()};
    }
    void drawChain(int row, int fromColumn, int toColumn) {
        chain.host().touchDown(1, pixels(cell(row, fromColumn)));
        for (int column = fromColumn; column <= toColumn; ++column) {
            chain.host().run(0.1);
            chain.host().touchMove(1, pixels(cell(row, column)));
        }
        chain.host().run(0.1);
        chain.host().touchUp(1, pixels(cell(row, toColumn)));
    }

    bool shown = false;
};

/// The first step lights the guided chain, lets touches through there only, and catches the
/// rest; drawing that chain ends the step, the next one closes at any tap, and the last one
/// at its skip button, after which the level goes on with no overlay.
TEST(TutorialPanel, LeadsThroughTheFirstLevel) {
    FirstLevel level(Build::Landscape, true);
    ASSERT_TRUE(level.shown);
    ASSERT_TRUE(level.showing("level1_1_match"));
    TutorialPanel& overlay = *level.overlay();
    EXPECT_NE(overlay.arrow(), nullptr);
    EXPECT_EQ(overlay.skipButton(), nullptr);

    // The lit row is the three cells from column 2 of row 2.
    for (int column = 2; column <= 4; ++column) {
        EXPECT_TRUE(overlay.isInBubble(FirstLevel::cell(2, column))) << column;
    }
    EXPECT_FALSE(overlay.isInBubble(FirstLevel::cell(2, 1)));
    EXPECT_FALSE(overlay.isInBubble(FirstLevel::cell(3, 3)));
    EXPECT_TRUE(Context::tutorialsModel().isLocationPermitted(FirstLevel::cell(2, 3).x,
                                                              FirstLevel::cell(2, 3).y));

    // A touch on the veil is caught there and tells the board; the step stays.
    int blocked = 0;
    engine::Actor listener;
    listener.listen(Context::dispatcher(), BoardEvent::BLOCKER_TOUCH, [&blocked] { ++blocked; });
    // On the board, away from the lit row and from the step's words below it.
    const engine::Point outside = FirstLevel::cell(0, 1);
    EXPECT_EQ(Context::stage().hitTest(outside), overlay.disablerScreen());
    level.chain.host().tap(level.pixels(outside));
    level.chain.host().run(0.2);
    EXPECT_EQ(blocked, 1);
    EXPECT_TRUE(level.showing("level1_1_match"));
    EXPECT_NE(Context::stage().hitTest(FirstLevel::cell(2, 3)), overlay.disablerScreen());

    const int moves = Context::gameModel().movesLeft();
    level.drawChain(2, 2, 4);
    ASSERT_TRUE(level.chain.runUntil([&level] { return level.showing("level1_2_match"); }, 20));
    EXPECT_EQ(Context::gameModel().movesLeft(), moves - 1);
    level.chain.host().run(0.5);

    // A "simpleClick" step lets no touch through, and any tap closes it.
    TutorialPanel& hint = *level.overlay();
    EXPECT_FALSE(hint.isInBubble(FirstLevel::cell(2, 3)));
    EXPECT_EQ(Context::stage().hitTest(FirstLevel::cell(4, 4)), hint.disablerScreen());
    level.chain.host().tap(level.pixels(FirstLevel::cell(4, 4)));
    ASSERT_TRUE(level.chain.runUntil([&level] { return level.showing("level1_3_task"); }, 5));
    EXPECT_EQ(Context::gameModel().movesLeft(), moves - 1);
    // The step before fades out.
    level.chain.host().run(0.5);

    ASSERT_NE(level.overlay()->skipButton(), nullptr);
    level.tap(*level.overlay()->skipButton());
    ASSERT_TRUE(level.chain.runUntil([&level] { return level.overlay() == nullptr; }, 5));
    EXPECT_FALSE(Context::tutorialsModel().isTutorialDisplayed());
    EXPECT_TRUE(Context::gameModel().playing());
}

/// A player who draws nothing for a while is shown how to draw a chain, with the step hidden
/// under it; the lesson stays whole on the stage as the window turns, and the step is there
/// again once it closes.
TEST(TutorialPanel, CallsUpTheLessonOfTheChainWhenThePlayerHesitates) {
    FirstLevel level(Build::Landscape);
    ASSERT_TRUE(level.showing("level1_1_match"));
    const core::VectorClipEntry entry = Context::setupMap().tutorialAnimation();
    Context::assetsManager().loadVectorClip(entry.name, entry.path);
    ASSERT_TRUE(level.chain.runUntil([] { return HowToPlayAnim::isAvailable(); }, 20));
    const double interval = Context::config()["HOW_TO_PLAY_INTERVAL"].asNumber();
    ASSERT_GT(interval, 0);
    level.chain.host().run(interval + 0.5);
    HowToPlayAnim* lesson = HowToPlayAnim::shown();
    ASSERT_NE(lesson, nullptr);
    EXPECT_FALSE(level.overlay()->visible());

    level.chain.host().resize({768, 1024});
    level.chain.host().run(0.5);
    ASSERT_EQ(HowToPlayAnim::shown(), lesson) << "the lesson outlasts the turn";
    const engine::Rectangle placed = lesson->clip()->getBounds(nullptr);
    const engine::Stage& stage = Context::stage();
    EXPECT_NEAR(placed.width, stage.stageWidth(), 1) << "it fits the upright stage";
    EXPECT_GE(placed.y, 0);
    EXPECT_LE(placed.y + placed.height, stage.stageHeight() + 1);
    EXPECT_NEAR(placed.y * 2 + placed.height, stage.stageHeight(), 2) << "and stands in its middle";

    level.chain.host().tap(level.pixels(lesson->clip()->localToGlobal({380, 392})));
    level.chain.host().run(0.5);
    EXPECT_EQ(HowToPlayAnim::shown(), nullptr);
    ASSERT_TRUE(level.showing("level1_1_match"));
    EXPECT_TRUE(level.overlay()->visible());
    EXPECT_TRUE(level.overlay()->howToPlayArmed());
}

/// The first steps over the board in each layout, for a person to look at beside the look of
/// the game: the guided chain with its arrow, and the text-only step with its skip button.
TEST(TutorialPanel, DrawsItsStepsOverTheBoardInEachLayout) {
    for (const Build build : {Build::Web, Build::Landscape, Build::Portrait}) {
        FirstLevel level(build, true);
        ASSERT_TRUE(level.showing("level1_1_match")) << level.layoutName();
        const engine::Rectangle box = level.overlay()->textBox()->getBounds(nullptr);
        const engine::Stage& stage = Context::stage();
        EXPECT_GE(box.x, 0) << level.layoutName();
        EXPECT_GE(box.y, 0) << level.layoutName();
        EXPECT_LE(box.x + box.width, stage.stageWidth()) << level.layoutName();
        EXPECT_LE(box.y + box.height, stage.stageHeight()) << level.layoutName();
        level.keepPicture("tutorialPanel");
        level.drawChain(2, 2, 4);
        ASSERT_TRUE(level.chain.runUntil([&level] { return level.showing("level1_2_match"); }, 20));
        level.tap(*level.overlay()->textBox());
        ASSERT_TRUE(level.chain.runUntil([&level] { return level.showing("level1_3_task"); }, 5));
        level.chain.host().run(1);
        level.keepPicture("tutorialPanel-skip");
    }
}

TEST(TutorialPanel, LetsTouchesThroughTheHolesOfAStepThatLightsNone) {
    // A booster's lesson lights nothing and lets the whole stage through, so that the booster's
    // button below can be pressed; in every layout, the holes given as lists count.
    for (const Build build : {Build::Web, Build::Portrait}) {
        FirstLevel level(build);
        ASSERT_TRUE(level.shown) << level.layoutName();
        core::PanelOptions options;
        options.initObj = engine::Value::object(
            {{"id", "level24_2_detonator"},
             {"text", "tutorial_level24_2_detonator"},
             {"type", "forcedClick"},
             {"touchBubbles", engine::Value::list({engine::Value::list({0, 0, 2000, 2000})})}});
        options.centerOnScreen = false;
        options.lockBackground = false;
        const engine::Ref<core::Panel> made =
            Context::popUpManager().createPanel(ViewLinks::tutorialPanel, options);
        auto* lesson = dynamic_cast<TutorialPanel*>(made.get());
        ASSERT_NE(lesson, nullptr) << level.layoutName();
        level.chain.host().run(1);
        const engine::Stage& stage = Context::stage();
        const engine::Point middle{stage.stageWidth() / 2, stage.stageHeight() / 2};
        EXPECT_TRUE(lesson->isInBubble(middle)) << level.layoutName();
        EXPECT_EQ(
            lesson->disablerScreen()->hitTest(lesson->disablerScreen()->globalToLocal(middle)),
            nullptr)
            << level.layoutName();
    }
}

TEST(TutorialPanel, PlacesATextBoxThatGivesNoPlaceBesideItsHolesOrInTheMiddle) {
    struct Case {
        const char* what;
        engine::Value bubbles;
    };
    for (const Build build : {Build::Web, Build::Portrait}) {
        FirstLevel level(build);
        ASSERT_TRUE(level.shown) << level.layoutName();
        const engine::Stage& stage = Context::stage();
        const engine::Rectangle hole{stage.stageWidth() / 2 - 40, stage.stageHeight() - 200, 80,
                                     80};
        for (const Case& each :
             {Case{"a hole near the bottom", engine::Value::list({engine::Value::list(
                                                 {hole.x, hole.y, hole.width, hole.height})})},
              Case{"no hole", engine::Value()}}) {
            core::PanelOptions options;
            options.initObj = engine::Value::object({{"id", "level2_1_advance"},
                                                     {"text", "tutorial_level2_1_advance"},
                                                     {"type", "forcedClick"},
                                                     {"bubbles", each.bubbles}});
            options.centerOnScreen = false;
            options.lockBackground = false;
            const engine::Ref<core::Panel> made =
                Context::popUpManager().createPanel(ViewLinks::tutorialPanel, options);
            auto* lesson = dynamic_cast<TutorialPanel*>(made.get());
            ASSERT_NE(lesson, nullptr) << level.layoutName();
            level.chain.host().run(1);
            const engine::Rectangle box = lesson->textBox()->getBounds(nullptr);
            const std::string where = std::string(level.layoutName()) + ", " + each.what;
            EXPECT_GE(box.x, 0) << where;
            EXPECT_GE(box.y, 0) << where;
            EXPECT_LE(box.x + box.width, stage.stageWidth()) << where;
            EXPECT_LE(box.y + box.height, stage.stageHeight()) << where;
            if (each.bubbles.isList()) {
                // Above the hole, which the stage has no room beside.
                EXPECT_LE(box.y + box.height, hole.y) << where;
            } else {
                EXPECT_NEAR(box.x + box.width / 2, stage.stageWidth() / 2, 20) << where;
                EXPECT_NEAR(box.y + box.height / 2, stage.stageHeight() / 2, 20) << where;
            }
            lesson->close();
            level.chain.host().run(1);
        }
    }
}

} // namespace
} // namespace fendle
