/*
 * Raises the coin award, offline and update alerts by dispatching their events, as the game would,
 * in each of the three layouts. An alert that closes gets a second to go before the next event is
 * sent; the update alert, which stays open after its tap, comes last. A second test asks for the
 * store address under different address tables.
 */
#include <gtest/gtest.h>

#include "fendle/config/SetupMap.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/view/alerts/SystemAlerts.h"
#include "fendle/view/panels/PanelFixture.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;

TEST(SystemAlerts, DrawInEveryLayoutAndCloseByTheirButton) {
    for (const Build build : {Build::Web, Build::Landscape, Build::Portrait}) {
        PanelFixture game(build, true);
        ASSERT_TRUE(game.loaded);
        OpenAlertEvent award;
        award.initObj = 50;
        Context::dispatcher()->dispatch(OpenAlertEvent::AWARD_COIN_ALERT, award);
        game.chain.host().run(1);
        auto* coins = game.find<AwardCoinAlert>();
        ASSERT_NE(coins, nullptr);
        game.keepPicture("awardCoinAlert");
        // The closing is checked before the host runs again, so the tap itself has to start it.
        game.tap(*coins->okButton());
        EXPECT_TRUE(coins->isClosing());
        game.chain.host().run(1);

        Context::dispatcher()->dispatch(OpenAlertEvent::OFFLINE_ALERT, OpenAlertEvent{});
        game.chain.host().run(1);
        ASSERT_NE(game.find<OfflineAlert>(), nullptr);
        game.keepPicture("offlineAlert");
        game.find<OfflineAlert>()->close();
        game.chain.host().run(1);

        Context::dispatcher()->dispatch(OpenAlertEvent::UPDATE_APP_ALERT, OpenAlertEvent{});
        game.chain.host().run(1);
        auto* update = game.find<UpdateAppAlert>();
        ASSERT_NE(update, nullptr);
        game.keepPicture("updateAppAlert");
        // The update leads out of the game and leaves the alert standing.
        game.tap(*update->updateButton());
        EXPECT_FALSE(update->updateButton()->isEnabled());
        EXPECT_FALSE(update->isClosing());
    }
}

TEST(SystemAlerts, UpdateFindsTheStoreOfTheDeviceOrNone) {
    PanelFixture game(Build::Landscape);
    ASSERT_TRUE(game.loaded);
    // The address table is a static of SetupMap and may be null, which gives an empty address and
    // not an error.
    SetupMap::MOBILE_STORE_URLS = nullptr;
    EXPECT_EQ(UpdateAppAlert::storeAddress(), "");
    SetupMap::MOBILE_STORE_URLS = engine::Value::object({{"iOS", "store:ios"}});
    // A desktop stands for no store at all.
    EXPECT_EQ(UpdateAppAlert::storeAddress(), "");
}

} // namespace
} // namespace fendle
