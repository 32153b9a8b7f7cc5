/*
 * Drives the lives, coins, cash and experience bars through the models and events, then reads
 * their texts, meters and buttons. The shared fixture fixes the date, supplies the texts for the
 * time left and records each shop request that reaches the root as one string. The tests that need
 * a configuration set it before they add the bar, since a bar such as the one for coins decides
 * from it which parts to build. Later changes reach a bar through the models' loads, the change
 * event or the ticks of the host.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/managers/LangManager.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/TouchEvent.h"
#include "fendle/events/LifeEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/PlayContext.h"
#include "fendle/view/bars/CashBar.h"
#include "fendle/view/bars/CoinsBar.h"
#include "fendle/view/bars/ExperienceBar.h"
#include "fendle/view/bars/LivesBar.h"

namespace fendle {
namespace {

using engine::Value;

constexpr double NOW = 1.8e12;

/// A player's account with its bars on the root, counting the shops they ask for.
struct Account : PlayContext {
    explicit Account(bool mobile = false) : PlayContext(mobile) {
        // The date is fixed before any lives are loaded, so the times left do not depend on when
        // the tests run.
        engine::Clock::current().setDate(NOW);
        // Only days and hours have a text. Shorter times are shown in digits, such as 59:59 for
        // 3599 seconds.
        Context::langManager().loadLangObject(
            Value::object({{"timeLeft_days", "%0 days"}, {"timeLeft_hours", "%0 hours"}}), "en");
        Context::langManager().setLocale("en");
        for (const OpenPanelEvent::Type& shop :
             {OpenPanelEvent::ADD_LIVES_PANEL, OpenPanelEvent::ADD_CURRENCY_PANEL}) {
            // The listener outlives the loop, so it takes its own copy of the shop's type and no
            // reference to the loop variable.
            root->addEventListener(
                shop, engine::Owner::forever(), [this, shop](const OpenPanelEvent& event) {
                    // The string joins the type's name, the text of the init object and the
                    // position. A lives request has no init text, which leaves two spaces in a
                    // row: "addLivesPanel  corner".
                    shops.push_back(std::string(shop.name) + " " + event.initObj.asText() + " " +
                                    (event.centerOnScreen ? "centred" : "corner"));
                });
        }
    }
    // The local Ref ends with the call; the root keeps the bar as its child, so the returned
    // reference stays good while the bar is on it.
    template <class Bar>
    Bar& add() {
        engine::Ref<Bar> bar = engine::make<Bar>();
        root->addChild(bar.get());
        return *bar;
    }
    // Zero seconds means no unlimited lives. Called before add(), it settles the state in which
    // the bar first appears.
    void loadLives(double count, int slots, int unlimitedSeconds = 0) {
        lives().loadLives(Value::object(
            {{"lives", count}, {"lifeSlots", slots}, {"freeLives", unlimitedSeconds}}));
    }
    // The event is sent after the load, so that the bars find the new account when they hear it.
    void setAccount(Value data) {
        user().loadUserData(data);
        root->dispatch(UserEvent::USER_DATA_CHANGE);
    }
    /// A touch that ends on the target, as the bar hears it from its part.
    static void tapEnded(engine::DisplayObject& bar, engine::DisplayObject& target) {
        // The touch goes straight to the bar with its target filled in, so neither a stage nor a
        // hit test is needed.
        engine::TouchEvent event;
        engine::Touch touch;
        touch.phase = engine::TouchPhase::Ended;
        touch.target = engine::Weak<engine::DisplayObject>(&target);
        event.touches.push_back(touch);
        bar.dispatch(engine::TouchEvent::TOUCH, event);
    }
    engine::Tweener tweener;
    std::vector<std::string> shops;
};

TEST(LivesBar, ShowsTheWholeLivesAndTheCountdownOrTheUnlimitedTimeLeft) {
    struct Case {
        double lives;
        int slots;
        int unlimited;
        std::string_view state;
        std::string count;
        std::string countdown;
    };
    // A life takes 1800 seconds here, so 2.5 lives show as 2 with 900 seconds, 15:00, to the
    // third. With all slots full there is nothing to wait for. Unlimited time is cut to its
    // largest whole unit: 51 hours read as 2 days, and the 3 hours over are dropped.
    for (const Case& each : {
             Case{2.5, 5, 0, LivesBar::NORMAL_STATE, "2", "15:00"},
             Case{5, 5, 0, LivesBar::NORMAL_STATE, "5", "--:--"},
             Case{1, 5, (2 * 24 + 3) * 3600, LivesBar::INFINITE_LIVES_STATE, "", "2 days"},
             Case{1, 5, 5 * 3600, LivesBar::INFINITE_LIVES_STATE, "", "5 hours"},
             Case{1, 5, 3599, LivesBar::INFINITE_LIVES_STATE, "", "59:59"},
         }) {
        Account player;
        player.setConfig(R"({"FREE_LIFE_TIME": 1800, "MAX_LIVES_SLOTS": 8})");
        player.loadLives(each.lives, each.slots, each.unlimited);
        LivesBar& bar = player.add<LivesBar>();
        EXPECT_EQ(bar.state(), each.state) << each.countdown;
        ASSERT_EQ(bar.numChildren(), 1) << "one state at a time";
        // Only the fields of the state at hand are read, as the bar holds one state's parts at a
        // time.
        if (each.state == LivesBar::NORMAL_STATE) {
            EXPECT_EQ(bar.txtLives()->text(), each.count);
            EXPECT_EQ(bar.txtTimeLeft()->text(), each.countdown);
        } else {
            EXPECT_EQ(bar.txtInfiniteLivesTimeLeft()->text(), each.countdown);
        }
    }
}

TEST(LivesBar, FollowsTheTicksAndComesBackToTheCountWhenUnlimitedLivesEnd) {
    Account player;
    player.setConfig(R"({"FREE_LIFE_TIME": 1800, "MAX_LIVES_SLOTS": 8})");
    player.loadLives(3, 5, 2);
    LivesBar& bar = player.add<LivesBar>();
    EXPECT_EQ(bar.txtInfiniteLivesTimeLeft()->text(), "00:02");
    // A little over one second lets exactly one tick through. The next 1.5 seconds pass the end of
    // the two seconds granted.
    player.host.run(1.05);
    EXPECT_EQ(bar.txtInfiniteLivesTimeLeft()->text(), "00:01");
    player.host.run(1.5);
    EXPECT_EQ(bar.state(), LivesBar::NORMAL_STATE);
    EXPECT_EQ(bar.numChildren(), 1);
    EXPECT_EQ(bar.txtLives()->text(), "3");
    // The count waits for its change event; the countdown follows every tick.
    player.lives().loadLives(Value::object({{"lives", 4.5}, {"lifeSlots", 5}, {"freeLives", 0}}));
    // No time runs between the load and these checks: 4.5 lives show as 4 at once, and half of
    // 1800 seconds is left for the fifth.
    EXPECT_EQ(bar.txtLives()->text(), "4");
    EXPECT_EQ(bar.txtTimeLeft()->text(), "15:00");
}

TEST(StatusBars, OnMobileATapAnywhereOnTheBarOpensItsShopWhileTheAddButtonIsEnabled) {
    Account player(true);
    // Unlimited lives put the bar in its second state, so the tap is tried on a part that exists
    // only there.
    player.loadLives(1, 5, 600);
    LivesBar& lives = player.add<LivesBar>();
    CoinsBar& coins = player.add<CoinsBar>();
    Account::tapEnded(lives, *lives.txtInfiniteLivesTimeLeft());
    Account::tapEnded(coins, coins);
    // The add button itself has no action on mobile: the tap on the bar is the one way in.
    coins.addCoinsButton()->setIsEnabled(false);
    // This tap lands on a part of the bar too, but with the button disabled it must add no third
    // entry to the list.
    Account::tapEnded(coins, *coins.txtCoins());
    EXPECT_THAT(player.shops,
                testing::ElementsAre("addLivesPanel  corner", "addCurrencyPanel coins corner"));
}

TEST(StatusBars, OnTheWebOnlyTheAddButtonsOpenTheShopsCentred) {
    Account player;
    player.loadLives(2, 5);
    LivesBar& lives = player.add<LivesBar>();
    CoinsBar& coins = player.add<CoinsBar>();
    // The same taps that open the shops on mobile must do nothing here.
    Account::tapEnded(lives, lives);
    Account::tapEnded(coins, coins);
    EXPECT_TRUE(player.shops.empty());
    // The action is called directly, which leaves the button's own touch handling out of the test.
    lives.addLivesButton()->action()(Value());
    coins.addCoinsButton()->action()(Value());
    CashBar& cash = player.add<CashBar>();
    cash.addCashButton()->action()(Value());
    EXPECT_THAT(player.shops,
                testing::ElementsAre("addLivesPanel  centred", "addCurrencyPanel coins centred",
                                     "addCurrencyPanel cash centred"));
}

TEST(CoinsBar, ShowsTheCoinsInGroupsOfThreeAndFollowsTheAccount) {
    Account player;
    // An award of 0 has to be set before the bar is made, because it decides whether the meter and
    // its timer are built at all.
    player.setConfig(R"({"ACTIVE_TIME_AWARD": 0})");
    CoinsBar& bar = player.add<CoinsBar>();
    EXPECT_EQ(bar.txtCoins()->text(), "0") << "before the account is loaded";
    player.setAccount(Value::object({{"coins", 1234567}}));
    EXPECT_EQ(bar.txtCoins()->text(), "1,234,567");
    player.setAccount(Value::object({{"coins", 999}}));
    EXPECT_EQ(bar.txtCoins()->text(), "999");
    // Without an award for active play there is no meter, and its ticks mean nothing here.
    EXPECT_EQ(bar.freeCoinBar(), nullptr);
    EXPECT_EQ(bar.txtFreeCoinTimer(), nullptr);
    // A coin in flight is a child of the bar, so an unchanged count shows that neither event set
    // one off.
    const int children = bar.numChildren();
    player.root->dispatch(UserEvent::ACTIVE_TIME_TICK);
    player.root->dispatch(UserEvent::ACTIVE_TIME_AWARD);
    EXPECT_EQ(bar.numChildren(), children);
}

TEST(CoinsBar, CountsDownToTheNextFreeCoinAndFliesItInWhenAwarded) {
    Account player;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, which is the 1:02:05 expected below.
    player.setConfig(R"({"ACTIVE_TIME_AWARD": 10, "ACTIVE_TIME_DURATION": 3725})");
    CoinsBar& bar = player.add<CoinsBar>();
    ASSERT_NE(bar.freeCoinBar(), nullptr);
    // The active-play clock has not started: the whole time is left, and the meter is grey.
    EXPECT_EQ(bar.txtFreeCoinTimer()->text(), "1:02:05");
    EXPECT_DOUBLE_EQ(bar.freeCoinBar()->value(), 0);
    // The grey comes from a filter on the meter, so the check is that one is set.
    EXPECT_NE(bar.freeCoinBar()->meter()->filter(), nullptr);
    EXPECT_DOUBLE_EQ(bar.txtFreeCoinTimer()->alpha(), CoinsBar::STOPPED_TIMER_ALPHA);
    const int children = bar.numChildren();
    player.root->dispatch(UserEvent::ACTIVE_TIME_AWARD);
    EXPECT_EQ(bar.numChildren(), children + 1) << "the coin in flight";
    // This has to outlast the flight and the coin's removal; a longer flight would need a longer
    // run.
    player.host.run(2.2);
    EXPECT_EQ(bar.numChildren(), children) << "the coin is gone once it has landed";
}

// Debt begins below zero. Going from -5 to 0 on the same bar also checks that the ordinary colour
// is put back.
TEST(CashBar, ShowsDebtInRed) {
    Account player;
    CashBar& bar = player.add<CashBar>();
    player.setAccount(Value::object({{"cash", -5}}));
    EXPECT_EQ(bar.txtCash()->text(), "-5");
    EXPECT_EQ(bar.txtCash()->color(), CashBar::DEBT_COLOR);
    player.setAccount(Value::object({{"cash", 0}}));
    EXPECT_EQ(bar.txtCash()->text(), "0");
    EXPECT_EQ(bar.txtCash()->color(), CashBar::CASH_COLOR);
}

TEST(ExperienceBar, OnTheWebFillsTheMeterFromTheStartOfTheLevelToTheNext) {
    Account player;
    // Level 2 runs from 100 to 250 points, so 175 gives (175 - 100) / (250 - 100) = 0.5, with 250
    // - 175 = 75 to go.
    UserModel::EXPERIENCE_LEVELS = PlayContext::json("[[0], [100], [250]]");
    ExperienceBar& bar = player.add<ExperienceBar>();
    player.setAccount(Value::object({{"xpLevel", 2}, {"points", 175}}));
    EXPECT_EQ(bar.txtLevel()->text(), "2");
    EXPECT_EQ(bar.txtPoints()->text(), "175");
    EXPECT_DOUBLE_EQ(bar.xpProgress()->value(), 0.5);
    EXPECT_EQ(bar.pointsToNextLevel(), 75);
    // The first level starts at no points: the meter keeps what it shows.
    player.setAccount(Value::object({{"xpLevel", 1}, {"points", 40}}));
    // A meter that followed the account would show 40 / 100 = 0.4. The points to go do follow it:
    // 100 - 40 = 60.
    EXPECT_DOUBLE_EQ(bar.xpProgress()->value(), 0.5);
    EXPECT_EQ(bar.pointsToNextLevel(), 60);
    // The table is static and outlives the test, so it is cleared for those that run later.
    UserModel::EXPERIENCE_LEVELS = nullptr;
}

} // namespace
} // namespace fendle
