/*
 * Puts the five bars on the game's root and keeps two pictures of them per layout. The models are
 * loaded before the bars are made; for the second picture only the lives are loaded again while
 * the bars stand. Apart from the fixture's loading, the state of the lives bar is the one thing
 * checked by code.
 */
#include <gmock/gmock.h>

#include "engine/data/Json.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/bars/CashBar.h"
#include "fendle/view/bars/CoinsBar.h"
#include "fendle/view/bars/ExperienceBar.h"
#include "fendle/view/bars/LivesBar.h"
#include "fendle/view/bars/TotalScoreBar.h"
#include "fendle/view/panels/PanelFixture.h"

namespace fendle {
namespace {

using engine::Value;

constexpr double ROW_STEP = 70;

/// Every bar of the account in a column, in each layout: once with lives counting down to the
/// next one and a large balance, once with unlimited lives. A person compares them with the look.
TEST(StatusBarsPicture, DrawsEveryBarInEachLayout) {
    for (const auto build : {PanelFixture::Build::Web, PanelFixture::Build::Landscape,
                             PanelFixture::Build::Portrait}) {
        PanelFixture game(build, true);
        ASSERT_TRUE(game.loaded) << game.layoutName();
        // Level 2 starts at 100 points and the next at 250, so 175 points fill the meter halfway.
        UserModel::EXPERIENCE_LEVELS = *engine::Json::read("[[0], [100], [250]]");
        Context::userModel().loadUserData(
            Value::object({{"coins", 1234567}, {"cash", -5}, {"xpLevel", 2}, {"points", 175}}));
        Context::livesModel().loadLives(
            Value::object({{"lives", 2.5}, {"lifeSlots", 5}, {"freeLives", 0}}));
        const engine::Ref<engine::DisplayObject> bars[] = {
            engine::make<LivesBar>(), engine::make<CoinsBar>(), engine::make<CashBar>(),
            engine::make<ExperienceBar>(), engine::make<TotalScoreBar>()};
        // The column starts at 120 and steps by 70, which puts the fifth bar at 400.
        double y = 120;
        for (const auto& bar : bars) {
            bar->setPosition(40, y);
            Context::root().addChild(bar.get());
            y += ROW_STEP;
        }
        game.chain.host().run(1);
        game.keepPicture("statusBars");
        // The 20 spare seconds keep the time left above five hours while the host runs for one
        // second more.
        Context::livesModel().loadLives(
            Value::object({{"lives", 1}, {"lifeSlots", 5}, {"freeLives", 5 * 3600 + 20}}));
        game.chain.host().run(1);
        EXPECT_EQ(dynamic_cast<LivesBar&>(*bars[0]).state(), LivesBar::INFINITE_LIVES_STATE);
        game.keepPicture("statusBars-unlimited");
        // The bars come off before the level table is cleared, so none of them is on the root
        // without it.
        for (const auto& bar : bars) {
            bar->removeFromParent(true);
        }
        UserModel::EXPERIENCE_LEVELS = nullptr;
    }
}

} // namespace
} // namespace fendle
