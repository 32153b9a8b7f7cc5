/*
 * Opens the level goal banner inside a panel fixture and steps the fixture's host through the
 * banner's life: arrival, rest, slide-out and removal. The tests keep nothing from open() and look
 * the alert up by its type, so a null result is how its removal is seen. A counter raised by the
 * callback tells a banner that left by itself from one that was closed. The checks hang on the
 * running total of seconds, so changing one run() shifts the moments checked after it.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/managers/AnimationsManager.h"
#include "core/managers/AssetsManager.h"
#include "engine/base/Actor.h"
#include "engine/scene/RigView.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/view/alerts/LevelGoalAlert.h"
#include "fendle/view/panels/PanelFixture.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;

TEST(LevelGoalAlert, StatesTheGoalAndGoesAwayByItselfOnceItHasSlidOut) {
    // A fresh fixture and counter for each build, so that neither an alert nor a callback of the
    // layout before can be mistaken for this one's.
    for (const Build build : {Build::Web, Build::Landscape, Build::Portrait}) {
        PanelFixture game(build, true);
        ASSERT_TRUE(game.loaded);
        engine::Actor screen;
        int gone = 0;
        // Level 1 is a score level.
        LevelGoalAlert::open(1, {&screen, [&gone] { ++gone; }});
        game.chain.host().run(1);
        LevelGoalAlert* alert = game.find<LevelGoalAlert>();
        ASSERT_NE(alert, nullptr) << game.layoutName();
        EXPECT_EQ(
            alert->titleText(),
            "Reach " + std::to_string(Context::levelsModel().getLevelThreshold(1, 1)) + " points!");
        game.keepPicture("levelGoalAlert");
        // This stops at 2.6 seconds and the next step at 3.1, so the callback has to fall between
        // the two.
        game.chain.host().run(1.6);
        EXPECT_EQ(gone, 0) << "still sliding out at 2.6 seconds";
        game.chain.host().run(0.5);
        EXPECT_EQ(gone, 1);
        EXPECT_EQ(game.find<LevelGoalAlert>(), nullptr);
        game.chain.host().run(3);
        EXPECT_EQ(gone, 1);
    }
}

TEST(LevelGoalAlert, ItsMascotLandsOnTheBannerBlinksAndLeavesWithIt) {
    for (const Build build : {Build::Web, Build::Landscape, Build::Portrait}) {
        PanelFixture game(build, true);
        ASSERT_TRUE(game.loaded);
        // The game screen's art for the animations, as a level has it.
        const std::vector<core::AtlasEntry> atlases = Context::setupMap().gameAnimAtlases();
        Context::assetsManager().enqueueAtlases(atlases);
        // The flag only ever goes up: once the progress has reached 1, a later report cannot clear
        // it. The atlases are handed to the animations only after it is set.
        bool loaded = false;
        engine::Actor owner;
        Context::assetsManager().loadQueue(
            {&owner, [&loaded](double done) { loaded = loaded || done >= 1; }});
        ASSERT_TRUE(game.chain.runUntil([&loaded] { return loaded; })) << game.layoutName();
        Context::animationsManager().addTextureAtlases(atlases);
        engine::Actor screen;
        LevelGoalAlert::open(1, {&screen, [] {}});
        game.chain.host().run(0.1);
        LevelGoalAlert* alert = game.find<LevelGoalAlert>();
        ASSERT_NE(alert, nullptr) << game.layoutName();
        // The Ref holds the mascot beyond its time on the stage, so that the last check can still
        // ask for its parent.
        engine::Ref<engine::RigView> mascot(alert->mascot());
        ASSERT_NE(mascot, nullptr) << game.layoutName();
        EXPECT_EQ(mascot->parent(), alert->parent()) << "it stands beside the banner, above it";
        EXPECT_GT(mascot->parent()->getChildIndex(mascot.get()),
                  mascot->parent()->getChildIndex(alert));
        EXPECT_LT(mascot->getBounds(nullptr).y, 0) << "it comes from above the stage";
        game.chain.host().run(0.9);
        // Landed, it stands with its shadow on the banner's top edge, within the banner's width.
        const engine::Rectangle banner = alert->getBounds(nullptr);
        const engine::Rectangle body = mascot->getBounds(nullptr);
        EXPECT_GT(body.y, 0) << game.layoutName();
        EXPECT_GT(body.bottom(), banner.y) << game.layoutName();
        // The overlap has to stay under 30 units: with the banner's top at 200, the mascot's
        // bottom must lie between 200 and 230.
        EXPECT_LT(body.bottom(), banner.y + 30) << game.layoutName();
        EXPECT_GE(body.x, banner.x) << game.layoutName();
        EXPECT_LE(body.right(), banner.right()) << game.layoutName();
        engine::RigPlayer* glorp = mascot->player().childOnBone("glorp");
        ASSERT_NE(glorp, nullptr);
        EXPECT_EQ(glorp->animationName(), "blink");
        game.keepPicture("levelGoalAlert-landed");
        // 2.2 seconds in all: the mascot is already jumping away. The last second then goes past
        // the banner's removal.
        game.chain.host().run(1.2);
        EXPECT_EQ(mascot->player().animationName(), "jumpUp");
        game.chain.host().run(1);
        EXPECT_EQ(game.find<LevelGoalAlert>(), nullptr);
        EXPECT_EQ(mascot->parent(), nullptr) << "it goes with the banner";
    }
}

TEST(LevelGoalAlert, ClosedEarlyLeavesNothingPendingToActOnIt) {
    PanelFixture game(Build::Web);
    ASSERT_TRUE(game.loaded);
    engine::Actor screen;
    int gone = 0;
    LevelGoalAlert::open(2, {&screen, [&gone] { ++gone; }});
    game.chain.host().run(0.2);
    LevelGoalAlert* alert = game.find<LevelGoalAlert>();
    ASSERT_NE(alert, nullptr);
    // Four more seconds go well beyond the 3.1 by which an untouched banner is gone, so a timer
    // left running would show in the counter.
    alert->close();
    game.chain.host().run(4);
    EXPECT_EQ(game.find<LevelGoalAlert>(), nullptr);
    // Closed by another hand, the banner's own callback stays unasked.
    EXPECT_EQ(gone, 0);
}

} // namespace
} // namespace fendle
