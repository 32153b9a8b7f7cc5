/*
 * Plays the shops, the deal and the alerts around them as a player would: a test starts a game
 * against a test server, opens a panel through the root dispatcher, taps its buttons and compares
 * the models before and after. Purchases take time, so the tests run the game until the panel is
 * gone and the server queue is empty before they trust the new numbers. Most then restart the
 * game, some with the server too, to see that the result was stored and not merely shown. A
 * restart replaces the models, so pointers to them must be fetched again afterwards. Settings held
 * in statics outlive a game and are set or put back by the tests that use them.
 */
#include <gtest/gtest.h>

#include "core/events/ScreenEvent.h"
#include "core/service/ServerQueue.h"
#include "engine/base/Actor.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/RunSettings.h"
#include "fendle/events/GameEvent.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/ProductEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/ProductsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/alerts/AlertCallbacks.h"
#include "fendle/view/alerts/ConfirmBuyAlert.h"
#include "fendle/view/alerts/InLevelAlert.h"
#include "fendle/view/alerts/ShopAlerts.h"
#include "fendle/view/bars/CoinsBar.h"
#include "fendle/view/panels/AddCurrencyPanel.h"
#include "fendle/view/panels/AddLivesPanel.h"
#include "fendle/view/panels/BoostersSelector.h"
#include "fendle/view/panels/DealsPanel.h"
#include "fendle/view/panels/LevelEndPanel.h"
#include "fendle/view/panels/LevelStartPanel.h"
#include "fendle/view/panels/PanelFixture.h"
#include "fendle/view/panels/PermanentHelperPanel.h"
#include "fendle/view/panels/PurchasePanel.h"
#include "fendle/view/panels/ServedGame.h"

namespace fendle {
namespace {

using Build = PanelFixture::Build;
using engine::Value;

// Portrait differs from landscape in its layout, so only the drawing test goes through all three;
// the tests of behaviour take the web and landscape, or a single build.
constexpr Build BUILDS[] = {Build::Web, Build::Landscape, Build::Portrait};

using Shop = ServedGame;

/// Counts what the root dispatcher tells while it lives.
struct Heard : engine::Actor {
    // The listeners are put on the dispatcher at construction, so a Heard is made once the shop
    // has started its game. Declared after the shop, it is also destroyed before it.
    Heard() {
        listen(Context::dispatcher(), ProductEvent::DEAL_SUCCEED, [this] { ++deals; });
        listen(Context::dispatcher(), OpenPanelEvent::CROSS_PROMOTION_PANEL,
               [this] { ++crossPromotions; });
        listen(
            Context::dispatcher(), core::ScreenEvent::CHANGE_SCREEN,
            [this](const core::ScreenEvent& event) {
                // Name and promoted game are joined into one text, so that a single comparison
                // checks both: "promoScreen" with "sample" is kept as "promoScreen sample".
                screens.push_back(event.screenName + " " + event.initObj["spotlightGame"].asText());
            });
        listen(Context::dispatcher(), OpenAlertEvent::SERVER_ERROR_ALERT,
               [this](const OpenAlertEvent& event) {
                   errors.push_back(event.initObj["error"].asText());
               });
    }
    int deals = 0;
    int crossPromotions = 0;
    std::vector<std::string> screens;
    std::vector<std::string> errors;
};

// Eight views are kept for each of the three builds, 24 pictures in all. Apart from the checks
// made on the way, the result is meant to be looked at, hence the game is started as drawn.
TEST(Shops, DrawInEveryLayout) {
    for (const Build build : BUILDS) {
        Shop shop(build, true);
        ASSERT_TRUE(shop.ready) << shop.game.layoutName();
        SetupMap::DEAL_ALLOWED = true;
        // Closing the view and running a second clears the scene for the next picture. An ASSERT
        // inside a lambda leaves only the lambda, so one missing view is reported and the
        // remaining ones are still drawn.
        const auto keep = [&shop](core::Panel* panel, const char* id) {
            ASSERT_NE(panel, nullptr) << id << " " << shop.game.layoutName();
            shop.game.keepPicture(id);
            panel->close();
            shop.game.chain.host().run(1);
        };
        keep(shop.open<AddCurrencyPanel>(OpenPanelEvent::ADD_CURRENCY_PANEL, "coins"),
             "addCurrencyPanel");
        keep(shop.open<AddLivesPanel>(OpenPanelEvent::ADD_LIVES_PANEL), "addLivesPanel");
        keep(shop.open<DealsPanel>(OpenPanelEvent::DEALS_PANEL), "dealsPanel");
        auto* purchase = shop.open<PurchasePanel>(
            OpenPanelEvent::PURCHASE_PANEL,
            Value::object({{"helper", "smash"}, {"params", Value::list({"smash"})}}));
        // find() gives null for a null object, so without this check a panel that never opened
        // would pass the next comparison on the web as one without a coins bar.
        ASSERT_NE(purchase, nullptr);
        // On mobile the player's coins stand above the booster, with the coins shop a tap away.
        EXPECT_EQ(PanelFixture::find<CoinsBar>(purchase) != nullptr, build != Build::Web);
        keep(purchase, "purchasePanel");
        const HelperVO* smash = Context::helpersModel().getHelper("smash");
        ASSERT_NE(smash, nullptr);
        keep(shop.open<PermanentHelperPanel>(OpenPanelEvent::PERMANENT_HELPER_PANEL,
                                             smash->toObject()),
             "permanentHelperPanel");
        keep(shop.openAlert<NoCurrencyAlert>(OpenAlertEvent::NO_CURRENCY_ALERT, "coins"),
             "noCurrencyAlert");
        keep(shop.openAlert<NoLivesAlert>(OpenAlertEvent::NO_LIVES_ALERT), "noLivesAlert");
        keep(shop.openAlert<ConfirmBuyAlert>(OpenAlertEvent::CONFIRM_BUY_ALERT), "confirmBuyAlert");
        // The flag is static and would otherwise stay on for whatever test runs next in the same
        // program.
        SetupMap::DEAL_ALLOWED = false;
    }
}

TEST(Shops, RowsShowTheirAmountsAndOnTheWebTheSavings) {
    for (const Build build : {Build::Web, Build::Landscape}) {
        Shop shop(build);
        ASSERT_TRUE(shop.ready);
        auto* panel = shop.open<AddCurrencyPanel>(OpenPanelEvent::ADD_CURRENCY_PANEL, "coins");
        ASSERT_NE(panel, nullptr);
        // Guards the index 3 below as well as checking the catalogue's size.
        ASSERT_EQ(panel->items().size(), 4U);
        const ShopItem& best = *panel->items()[3];
        EXPECT_EQ(best.product().id, "104");
        if (build == Build::Web) {
            // $19.99 with 35 % more value was $26.99 before.
            ASSERT_TRUE(best.priceTag().txtOldCost);
            // 19.99 * 1.35 is 26.9865, shown rounded to the cent.
            EXPECT_EQ(best.priceTag().txtOldCost->text(), "$26.99");
            EXPECT_EQ(best.priceTag().txtBonus->text(), "Save 35%");
        } else {
            // Every row is checked here, not just the best one, since a mobile row must have
            // neither label.
            for (const auto& item : panel->items()) {
                EXPECT_FALSE(item->priceTag().txtOldCost) << item->product().id;
                EXPECT_FALSE(item->priceTag().txtBonus);
            }
        }
    }
}

// The sum must rise by exactly 100 and stay there: after the purchase, after a stray success
// event, and after two restarts that read it back from the server.
TEST(Shops, ACoinPackageIsBookedCreditedOnceAndKeptOverRestarts) {
    for (const Build build : {Build::Web, Build::Landscape}) {
        Shop shop(build);
        ASSERT_TRUE(shop.ready);
        // Good only until the first restart; the loop at the end asks the Context for the new
        // model instead.
        UserModel* user = &Context::userModel();
        const int coins = user->coins();
        auto* panel = shop.open<AddCurrencyPanel>(OpenPanelEvent::ADD_CURRENCY_PANEL, "coins");
        ASSERT_NE(panel, nullptr);
        const ShopItem& first = *panel->items()[0];
        shop.game.tap(*first.buyButton());
        EXPECT_TRUE(panel->isWaiting());
        EXPECT_FALSE(panel->closeButtonView()->isEnabled()) << "every button waits";
        EXPECT_FALSE(panel->items()[1]->buyButton()->isEnabled());
        // Waits for the queue as well as for the panel. A restart before the queue is sent could
        // lose the very change that the test wants to read back.
        ASSERT_TRUE(shop.runUntilGone<AddCurrencyPanel>());
        EXPECT_EQ(user->coins(), coins + 100);
        // An outcome that nobody waits for credits nothing.
        Context::dispatcher()->dispatch(ProductEvent::PAYMENT_SUCCESS, {.productId = "101"});
        EXPECT_EQ(user->coins(), coins + 100);

        // First the game alone starts again, then the server too. The first round shows that the
        // server was told, the second that it keeps the purchase over its own restart.
        for (const bool server : {false, true}) {
            ASSERT_TRUE(shop.restart(server));
            EXPECT_EQ(Context::userModel().coins(), coins + 100)
                << shop.game.layoutName() << (server ? " after the server's restart" : "");
        }
    }
}

TEST(Shops, EachLivesPackageIsBookedAndReadBack) {
    for (const Build build : {Build::Web, Build::Landscape}) {
        Shop shop(build);
        ASSERT_TRUE(shop.ready);
        LivesModel* lives = &Context::livesModel();
        const int slots = lives->lifeSlots();
        // With all lives full the refill's button is disabled, so one life has to go before the
        // first row can be bought.
        lives->removeLife();
        ASSERT_TRUE(shop.game.chain.runUntil(Shop::queueSent));
        ASSERT_EQ(lives->fullLives(), slots - 1);

        const std::vector<ProductVO> packages = Context::productsModel().livesProducts();
        ASSERT_EQ(packages.size(), 4U);
        // The panel is opened anew for each row because a purchase closes it. Rows are matched to
        // packages by index, so the panel must list them in the model's order.
        for (std::size_t row = 0; row < packages.size(); ++row) {
            auto* panel = shop.open<AddLivesPanel>(OpenPanelEvent::ADD_LIVES_PANEL);
            ASSERT_NE(panel, nullptr);
            ASSERT_TRUE(panel->items()[row]->buyButton()->isEnabled())
                << packages[row].award.asText();
            shop.game.tap(*panel->items()[row]->buyButton());
            ASSERT_TRUE(shop.runUntilGone<AddLivesPanel>()) << packages[row].award.asText();
            const std::string package = packages[row].award.asText();
            if (package == "refill") {
                // Compared with the number of slots from before the loop, so this counts on the
                // refill being bought before the extra slot.
                EXPECT_EQ(lives->fullLives(), slots);
            } else if (package == "slot") {
                EXPECT_EQ(lives->lifeSlots(), slots + 1);
            } else {
                EXPECT_TRUE(lives->hasUnlimitedLives()) << package;
            }
        }
        // A day and a week are 691200 seconds, and the limit of 7.9 days is 682560, which leaves
        // 8640 seconds of leeway. A week alone is 604800 and would fail, so the check also proves
        // that the two packages add up instead of the longer replacing the shorter.
        const double unlimited = lives->unlimitedTime();
        // A day and a week, less the little time that the test took.
        EXPECT_GT(unlimited, 7.9 * 86400);

        for (const bool server : {false, true}) {
            ASSERT_TRUE(shop.restart(server));
            EXPECT_EQ(Context::livesModel().lifeSlots(), slots + 1);
            EXPECT_TRUE(Context::livesModel().hasUnlimitedLives());
            EXPECT_GT(Context::livesModel().unlimitedTime(), 7.9 * 86400);
        }
    }
}

TEST(Shops, TheLastLifeLostShowsNoLivesUntilTimeGivesOneBack) {
    for (const Build build : {Build::Web, Build::Landscape}) {
        Shop shop(build);
        ASSERT_TRUE(shop.ready);
        LivesModel* lives = &Context::livesModel();
        // Stops at one life, because the last must be lost through the end of a level and not by a
        // direct call.
        while (lives->fullLives() > 1) {
            lives->removeLife();
        }
        // The last life goes on a level that is lost.
        GameModel& play = Context::gameModel();
        // Takes the model through a lost level without playing it: choose the level, start it,
        // mark it as being played, then end it for want of moves. Only endGame() can account for
        // the life that is missing afterwards.
        Context::userModel().setCurrentLevel(1);
        play.startGame(1, {});
        play.setPlaying(true);
        play.endGame(GameModel::END_MOVESOUT);
        ASSERT_TRUE(shop.game.chain.runUntil(
            [&shop] { return shop.game.find<LevelEndPanel>() != nullptr && Shop::queueSent(); }));
        ASSERT_EQ(lives->fullLives(), 0) << shop.game.layoutName();
        // The panel has come in and counted its stars.
        shop.game.chain.host().run(3);
        // The end panel's button would normally lead to another try. Without a life the alert must
        // come up in place of the start panel, which is why both are looked for.
        shop.game.tap(*shop.game.find<LevelEndPanel>()->actionButton());
        ASSERT_TRUE(shop.game.chain.runUntil([&shop] {
            return shop.game.find<NoLivesAlert>() != nullptr;
        })) << "trying again without a life";
        EXPECT_EQ(shop.game.find<LevelStartPanel>(), nullptr);
        shop.game.tap(*shop.game.find<NoLivesAlert>()->closeButtonView());

        // The server counts the life as spent.
        ASSERT_TRUE(shop.restart(true));
        // The restart has made a new model, so the pointer from before it must not be used any
        // more.
        lives = &Context::livesModel();
        ASSERT_EQ(lives->fullLives(), 0) << shop.game.layoutName();
        ASSERT_GT(lives->timeToNextLife(), 0);

        // Once the time of a life has passed, on the device and on the server, one is back.
        const int wait = lives->timeToNextLife() + 1;
        shop.game.chain.server.advanceSeconds(wait);
        shop.game.chain.host().run(wait);
        EXPECT_EQ(lives->fullLives(), 1) << shop.game.layoutName();
        ASSERT_TRUE(shop.restart(true));
        EXPECT_EQ(Context::livesModel().fullLives(), 1) << shop.game.layoutName();
    }
}

// Both parts of the deal, 600 coins and unlimited lives, must arrive once, be announced once, and
// survive the restarts.
TEST(Shops, TheDealGivesCoinsAndADayOfLivesOnceAndIsThenOff) {
    for (const Build build : {Build::Web, Build::Landscape}) {
        Shop shop(build);
        ASSERT_TRUE(shop.ready);
        Heard heard;
        // Set before the panel opens, which then has to carry an offer; buying is expected to turn
        // it off again.
        SetupMap::DEAL_ALLOWED = true;
        const int coins = Context::userModel().coins();
        auto* panel = shop.open<DealsPanel>(OpenPanelEvent::DEALS_PANEL);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->offer());
        // Another product's success is not the deal's.
        Context::dispatcher()->dispatch(ProductEvent::PAYMENT_SUCCESS, {.productId = "101"});
        // The success event just sent was for product 101. Had the panel taken it for its own, the
        // coins or the count of deals below would not come out right.
        shop.game.tap(*panel->buyButton());
        EXPECT_FALSE(panel->closeButtonView()->isEnabled());
        ASSERT_TRUE(shop.runUntilGone<DealsPanel>());
        EXPECT_EQ(Context::userModel().coins(), coins + 600);
        EXPECT_TRUE(Context::livesModel().hasUnlimitedLives());
        EXPECT_FALSE(SetupMap::DEAL_ALLOWED);
        EXPECT_EQ(heard.deals, 1);

        // The panel can still be opened after the purchase, but its button must be off, so that a
        // second tap cannot buy the deal again.
        panel = shop.open<DealsPanel>(OpenPanelEvent::DEALS_PANEL);
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->buyButton()->isEnabled()) << "bought once a run";
        panel->close();

        for (const bool server : {false, true}) {
            ASSERT_TRUE(shop.restart(server));
            EXPECT_EQ(Context::userModel().coins(), coins + 600);
            EXPECT_TRUE(Context::livesModel().hasUnlimitedLives());
        }
    }
}

TEST(Shops, ABoosterPackageIsPaidInCoinsAndKept) {
    for (const Build build : {Build::Web, Build::Landscape}) {
        Shop shop(build);
        ASSERT_TRUE(shop.ready);
        HelpersModel* helpers = &Context::helpersModel();
        ASSERT_NE(helpers->getHelper("smash"), nullptr);
        // The models are made anew at each start.
        const HelperVO booster = *helpers->getHelper("smash");
        // Points at the local copy, so that the cost and the package size can still be read after
        // the restarts below, when the model that held the original is gone.
        const HelperVO* smash = &booster;
        const int coins = Context::userModel().coins();
        ASSERT_GE(coins, smash->cost);
        std::vector<int> stockSeen;
        engine::Actor opener;
        const auto open = [&] {
            // The callback is put into a registry and the panel gets only its number. It reads the
            // stock at the moment it is called, so the value it notes shows whether the booster
            // had been added by then.
            const int callback = AlertCallbacks::put(
                {&opener, [&] { stockSeen.push_back(helpers->getAmount("smash")); }});
            return shop.open<PurchasePanel>(OpenPanelEvent::PURCHASE_PANEL,
                                            Value::object({{"helper", "smash"},
                                                           {"callback", callback},
                                                           {"params", Value::list({"smash"})}}));
        };
        auto* panel = open();
        ASSERT_NE(panel, nullptr);
        shop.game.tap(*panel->buyButton());
        ASSERT_TRUE(shop.runUntilGone<PurchasePanel>());
        // Comparing the whole list checks two things at once: a second call would add an entry,
        // and a call made too early would have noted the old stock.
        EXPECT_EQ(stockSeen, std::vector<int>{smash->inPackage}) << "once, with the new stock";
        EXPECT_EQ(Context::userModel().coins(), coins - smash->cost);

        // Too few coins: the no-currency alert comes over the panel, which waits.
        Context::userModel().alterCoins(-Context::userModel().coins());
        panel = open();
        ASSERT_NE(panel, nullptr);
        shop.game.tap(*panel->buyButton());
        // No extra running is needed: the alert has to be up within the tenth of a second that
        // tap() lets pass.
        EXPECT_NE(shop.game.find<NoCurrencyAlert>(), nullptr);
        EXPECT_FALSE(panel->isClosing());
        EXPECT_TRUE(panel->buyButton()->isEnabled());
        Context::userModel().alterCoins(coins - smash->cost);

        for (const bool server : {false, true}) {
            ASSERT_TRUE(shop.restart(server));
            EXPECT_EQ(Context::helpersModel().getAmount("smash"), smash->inPackage);
            EXPECT_EQ(Context::userModel().coins(), coins - smash->cost);
        }
    }
}

TEST(Shops, TheBoosterSelectorKeepsABoosterOnlyWhenItWasBought) {
    Shop shop(Build::Landscape);
    ASSERT_TRUE(shop.ready);
    HelperVO* bonus = Context::helpersModel().getHelper("bonusTile");
    ASSERT_NE(bonus, nullptr);
    // Level 1 as the minimum makes the booster available on the start panel of level 2, and a
    // stock of 0 makes a tap on it lead to the purchase panel.
    bonus->minLevel = 1;
    bonus->amount = 0;
    // The selection is static, so one left by an earlier test could otherwise show up here.
    BoostersSelector::clearSelectedBoosters();
    auto* start = shop.open<LevelStartPanel>(OpenPanelEvent::LEVEL_START_PANEL, 2);
    ASSERT_NE(start, nullptr);
    core::Button* button = start->boosters()->buttonOf("bonusTile");
    ASSERT_NE(button, nullptr);
    // Closing without buying must come first, while the stock is still 0. The purchase raises it
    // to a whole package, after which the 0 expected of the other round could not hold.
    for (const bool buy : {false, true}) {
        shop.game.tap(*button);
        shop.game.chain.host().run(1);
        auto* panel = shop.game.find<PurchasePanel>();
        ASSERT_NE(panel, nullptr) << buy;
        shop.game.tap(buy ? *panel->buyButton() : *panel->closeButtonView());
        ASSERT_TRUE(shop.runUntilGone<PurchasePanel>());
        EXPECT_EQ(button->isSelected(), buy) << "closed without buying, the booster goes";
        EXPECT_EQ(Context::helpersModel().getAmount("bonusTile"), buy ? bonus->inPackage : 0);
    }
}

TEST(Shops, AFailedPurchaseGivesTheButtonsBackAndCreditsNothing) {
    struct Case {
        Build build;
        const char* what;
        int status;
    };
    // Refused by the server, and not reached at all.
    for (const Case& each :
         {Case{Build::Web, "refused", 403}, Case{Build::Landscape, "refused", 403},
          Case{Build::Landscape, "unreached", 0}}) {
        Shop shop(each.build);
        ASSERT_TRUE(shop.ready);
        // Only the booking is answered here; for every other request the empty optional lets it go
        // on to the test server. A status of 0 stands for a server that was not reached.
        shop.game.chain.intercept =
            [&each](const engine::HttpRequest& request) -> std::optional<engine::HttpResponse> {
            if (request.url.ends_with("/bookProduct")) {
                return engine::HttpResponse{.status = each.status};
            }
            return std::nullopt;
        };
        const int coins = Context::userModel().coins();
        const int slots = Context::livesModel().lifeSlots();
        auto* panel = shop.open<AddLivesPanel>(OpenPanelEvent::ADD_LIVES_PANEL);
        ASSERT_NE(panel, nullptr);
        // Full lives: the refill cannot help.
        EXPECT_FALSE(panel->items()[0]->buyButton()->isEnabled());
        // The second row can be bought with full lives, and what it would change is the number of
        // slots, which is therefore what the checks look at.
        shop.game.tap(*panel->items()[1]->buyButton());
        ASSERT_TRUE(shop.game.chain.runUntil([panel] { return !panel->isWaiting(); })) << each.what;
        EXPECT_FALSE(panel->isClosing());
        EXPECT_TRUE(panel->closeButtonView()->isEnabled());
        EXPECT_TRUE(panel->items()[1]->buyButton()->isEnabled());
        // Giving the buttons back must restore each row to its own state. Simply enabling them all
        // would let the player pay for a refill of full lives.
        EXPECT_FALSE(panel->items()[0]->buyButton()->isEnabled()) << "a dimmed row stays off";
        EXPECT_EQ(Context::livesModel().lifeSlots(), slots);

        // Bookings reach the server again from here, so a purchase that had only been put off
        // would show up after the restart as an extra slot.
        shop.game.chain.intercept = nullptr;
        ASSERT_TRUE(shop.restart(true));
        EXPECT_EQ(Context::livesModel().lifeSlots(), slots) << each.what;
        EXPECT_EQ(Context::userModel().coins(), coins);
    }
}

TEST(Shops, OfflineABuyOnlySaysSo) {
    Shop shop(Build::Landscape);
    ASSERT_TRUE(shop.ready);
    Heard heard;
    const int coins = Context::userModel().coins();
    auto* panel = shop.open<AddCurrencyPanel>(OpenPanelEvent::ADD_CURRENCY_PANEL, "coins");
    ASSERT_NE(panel, nullptr);
    // The connection goes only after the panel is open, so the tap itself is what meets the
    // missing network.
    shop.game.chain.host().setOffline(true);
    shop.game.tap(*panel->items()[0]->buyButton());
    EXPECT_EQ(heard.errors, std::vector<std::string>{"alert_serverError_offline"});
    EXPECT_FALSE(panel->isWaiting());
    EXPECT_TRUE(panel->items()[0]->buyButton()->isEnabled());
    // Two more seconds give a late credit the time to appear before the coins are compared.
    shop.game.chain.host().run(2);
    EXPECT_EQ(Context::userModel().coins(), coins);
}

// Four games are played, each build with the shop and with the alert. Closing either view at 0
// lives must offer the promoted game, as a panel on the web and as a change of screen on mobile.
TEST(Shops, LeftWithoutALifeTheLivesShopOffersThePromotedGame) {
    for (const Build build : {Build::Web, Build::Landscape}) {
        // The shop looks at the lives; the alert offers the game whatever they are.
        for (const bool fromAlert : {false, true}) {
            Shop shop(build);
            ASSERT_TRUE(shop.ready);
            LivesModel& lives = Context::livesModel();
            while (lives.fullLives() > 0) {
                lives.removeLife();
            }
            // The name given here is what the mobile screen event must carry as its spotlightGame.
            // The data is static, so it is emptied again at the end of each round.
            RunSettings::livesPromoData = Value::object({{"game_name", "sample"}});
            Heard heard;
            if (fromAlert) {
                auto* alert = shop.openAlert<NoLivesAlert>(OpenAlertEvent::NO_LIVES_ALERT);
                ASSERT_NE(alert, nullptr);
                shop.game.tap(*alert->closeButtonView());
            } else {
                auto* panel = shop.open<AddLivesPanel>(OpenPanelEvent::ADD_LIVES_PANEL);
                ASSERT_NE(panel, nullptr);
                shop.game.tap(*panel->closeButtonView());
            }
            if (build == Build::Web) {
                EXPECT_EQ(heard.crossPromotions, 1) << fromAlert;
            } else {
                EXPECT_EQ(heard.screens, std::vector<std::string>{"promoScreen sample"})
                    << fromAlert;
            }
            RunSettings::livesPromoData = Value();
        }
    }
}

// Two alerts lie over each other here. Closing the upper one must not send RESUME_GAME, because
// the lower one is still waiting for the player's decision.
TEST(Shops, TheNoCurrencyAlertOverAnAlertOfTheLevelLeavesTheLevelPaused) {
    Shop shop(Build::Web);
    ASSERT_TRUE(shop.ready);
    Context::gameModel().startGame(1, {});
    int resumed = 0;
    engine::Actor board;
    board.listen(Context::dispatcher(), GameEvent::RESUME_GAME, [&resumed] { ++resumed; });
    // Without coins the rescue cannot be paid, so tapping its button brings up the no-currency
    // alert.
    Context::userModel().alterCoins(-Context::userModel().coins());
    Context::dispatcher()->dispatch(OpenAlertEvent::MOVES_BLOW_ALERT, OpenAlertEvent{});
    shop.game.chain.host().run(1);
    auto* blown = shop.game.find<MovesBlowAlert>();
    ASSERT_NE(blown, nullptr);
    shop.game.tap(*blown->rescueButton());
    auto* noCoins = shop.game.find<NoCurrencyAlert>();
    ASSERT_NE(noCoins, nullptr);
    shop.game.tap(*noCoins->closeButtonView());
    // Lets the alert finish closing, so that a RESUME_GAME sent only at the end of that would be
    // counted too.
    shop.game.chain.host().run(1);
    EXPECT_EQ(resumed, 0) << "the bomb's alert still holds the level";
    EXPECT_FALSE(blown->isClosing());
}

// Coins are the default only when nothing is given. Any other value must be the bare text "coins":
// an object that holds "coins" under a key does not count.
TEST(Shops, OnlyAShopOpenedWithoutACurrencyOrWithCoinsSellsCoins) {
    struct Case {
        const char* what;
        Value initObj;
        bool coins;
    };
    Shop shop(Build::Web);
    ASSERT_TRUE(shop.ready);
    const Case cases[] = {{"nothing", Value(), true},
                          {"coins", Value("coins"), true},
                          {"cash", Value("cash"), false},
                          {"a number", Value(5), false},
                          {"an object", Value::object({{"currency", "coins"}}), false}};
    for (const Case& each : cases) {
        auto* panel = shop.open<AddCurrencyPanel>(OpenPanelEvent::ADD_CURRENCY_PANEL, each.initObj);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->isCoins(), each.coins) << each.what;
        // This catalogue sells no cash, so a cash shop stands empty.
        EXPECT_EQ(panel->items().empty(), !each.coins) << each.what;
        panel->close();
        // find() returns the first panel it meets, so the old one must have left the scene before
        // the next is opened, or the next round might check the wrong panel.
        ASSERT_TRUE(shop.runUntilGone<AddCurrencyPanel>());
    }
}

// Uses cash because a shop opened without a currency sells coins: had the alert failed to pass its
// currency on, the panel would say isCoins().
TEST(Shops, TheNoCurrencyAlertLeadsToTheShopOfItsCurrency) {
    Shop shop(Build::Web);
    ASSERT_TRUE(shop.ready);
    auto* alert = shop.openAlert<NoCurrencyAlert>(OpenAlertEvent::NO_CURRENCY_ALERT, "cash");
    ASSERT_NE(alert, nullptr);
    shop.game.tap(*alert->addButton());
    shop.game.chain.host().run(1);
    auto* panel = shop.game.find<AddCurrencyPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isCoins());
}

} // namespace
} // namespace fendle
