#include <string>

#include <gtest/gtest.h>

#include "engine/base/Actor.h"
#include "fendle/Context.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/view/alerts/LevelGoalAlert.h"
#include "fendle/view/panels/PanelFixture.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;

TEST(LevelGoalAlert, StatesTheGoalAndGoesAwayByItselfOnceItHasSlidOut) {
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
        game.chain.host().run(1.6);
        EXPECT_EQ(gone, 0) << "still sliding out at 2.6 seconds";
        game.chain.host().run(0.5);
        EXPECT_EQ(gone, 1);
        EXPECT_EQ(game.find<LevelGoalAlert>(), nullptr);
        game.chain.host().run(3);
        EXPECT_EQ(gone, 1);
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
    alert->close();
    game.chain.host().run(4);
    EXPECT_EQ(game.find<LevelGoalAlert>(), nullptr);
    // Closed by another hand, the banner's own callback stays unasked.
    EXPECT_EQ(gone, 0);
}

} // namespace
} // namespace fendle
