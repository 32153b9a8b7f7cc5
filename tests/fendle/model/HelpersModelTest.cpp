/*
 * Checks how HelpersModel stocks, sells, spends and receives boosters. A Shop loads levels, an
 * account and a catalogue into a PlayContext and records what the model announces on the root,
 * along with each alert about missing currency. Tests call the model, then compare several traces
 * of one action: the return value, the stock and balance, the queued server calls, the statistics
 * and the events. The order in these lists is part of what is checked. The catalogue must be
 * loaded before the player's own amounts, which are laid over it.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "fendle/events/HelperEvent.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/model/PlayContext.h"

namespace fendle {
namespace {

using engine::Value;
using testing::ElementsAre;
using testing::IsEmpty;

Value json(std::string_view text) {
    return PlayContext::json(text);
}

/// A catalogue of every kind of booster: name, type, cost, currency, gift, level, params,
/// modes, package.
constexpr std::string_view CATALOGUE = R"([
    ["movesBonus", "preLevel", 20, "coins", true, 1, {"extraMoves": 3}, null, 3],
    ["smash", "inGame", 30, "coins", true, 4, {"coolDown": 3600}, null, 3],
    ["wand", "inGame", 4, "cash", false, 5, {}, ["score", "tasks"], 2],
    ["extraMoves", "fixed", 30, "coins", false, 1, {"extraMoves": 5}, null, 1],
    ["colorBomb", "permanent", 100, "cash", false, 1, {}, null, 1],
    ["life", "gift", 0, "coins", true, 1, {"coolDown": 60}, null, 1]])";

/// The levels 1 to 10, each a plain score level.
Value levelRows() {
    // Builds the rows as JSON text: the first begins with "[1" and later ones with ",[2" and so
    // on, so no comma stands at the front or the end. The doubled braces are single ones in the
    // result.
    std::string rows = "[";
    for (int number = 1; number <= 10; ++number) {
        rows += fmt::format(R"({}[{}, "score", [50, 75, 90], {{"score": 1000}}, "o", null, ""])",
                            number > 1 ? "," : "", number);
    }
    return PlayContext::json(rows + "]");
}

/// A player with the catalogue and a balance, who hears what the boosters announce.
struct Shop : PlayContext {
    // The default balance of 25 coins is just too low for a price of 30, and 5 cash pays for one
    // package at 4 but not for two.
    explicit Shop(std::string_view account = R"({"coins": 25, "cash": 5})", bool mobile = false)
        : PlayContext(mobile) {
        EXPECT_TRUE(levels().loadLevels(levelRows()));
        user().loadUserData(json(account));
        helpers().loadHelpers(json(CATALOGUE));
        // The listeners are added after the loads, so heard starts empty. Each listener holds a
        // copy of the pointer to its event type, which gives the first half of the entry. An event
        // that names no booster leaves the part after the colon empty, as in "helpersDataChange:".
        for (const auto* type :
             {&HelperEvent::HELPERS_DATA_CHANGE, &HelperEvent::HELPER_DATA_CHANGE,
              &HelperEvent::EXECUTE_HELPER, &HelperEvent::MESSAGES_CHANGE}) {
            root->addEventListener(
                *type, engine::Owner::forever(), [this, type](const HelperEvent& event) {
                    heard.push_back(std::string(type->name) + ":" + event.helper);
                });
        }
        // Keeps the currency that was missing, and checks the offset of each alert as it arrives,
        // so the tests need not.
        root->addEventListener(OpenAlertEvent::NO_CURRENCY_ALERT, engine::Owner::forever(),
                               [this](const OpenAlertEvent& event) {
                                   alerts.push_back(event.initObj.asText());
                                   EXPECT_EQ(event.offset, HelpersModel::NO_CURRENCY_OFFSET);
                               });
    }
    std::vector<std::string> names(const std::vector<const HelperVO*>& list) {
        std::vector<std::string> found;
        found.reserve(list.size());
        for (const HelperVO* helper : list) {
            found.push_back(helper->name);
        }
        return found;
    }
    std::vector<std::string> heard;
    std::vector<std::string> alerts;
};

TEST(HelpersModel, SortsTheCatalogueByTypeModeAndLevel) {
    // Three stars make 4 the next level, which is the level at which smash becomes available.
    Shop shop(R"({"levelStars": [1, 1, 1]})");
    HelpersModel& helpers = shop.helpers();
    EXPECT_THAT(shop.names(helpers.preLevelHelpers()), ElementsAre("movesBonus"));
    EXPECT_THAT(shop.names(helpers.inGameHelpers()), ElementsAre("smash", "wand"));
    EXPECT_THAT(shop.names(helpers.permanentHelpers()), ElementsAre("colorBomb"));
    EXPECT_THAT(shop.names(helpers.giftHelpers()), ElementsAre("movesBonus", "smash", "life"));
    // A booster without a mode list fits any mode, so smash stays. The wand is for score and tasks
    // and drops out for jelly, and the unknown name hammer is left out too.
    EXPECT_THAT(helpers.filterByMode({"smash", "wand", "hammer"}, "jelly"), ElementsAre("smash"));
    EXPECT_THAT(helpers.filterByMode({"smash", "wand"}, "tasks"), ElementsAre("smash", "wand"));
    EXPECT_EQ(HelpersModel::COOLDOWNS.at("smash"), 3600);
    ASSERT_NE(helpers.getJustUnlockedBooster(), nullptr) << "the next level is 4";
    EXPECT_EQ(helpers.getJustUnlockedBooster()->name, "smash");
    // An unknown name is no error: it gives null, an amount of 0 and a refused use.
    EXPECT_EQ(helpers.getHelper("hammer"), nullptr);
    EXPECT_EQ(helpers.getAmount("hammer"), 0);
    EXPECT_FALSE(helpers.useHelper("hammer"));
}

TEST(HelpersModel, UsesTheStockUntilItRunsOut) {
    Shop shop;
    shop.helpers().loadUserHelpers(json(R"([{"name": "smash", "amount": 2}])"));
    // Drops anything announced by loading the stock, so heard holds only what the uses send.
    shop.heard.clear();
    EXPECT_TRUE(shop.helpers().useHelper("smash"));
    EXPECT_TRUE(shop.helpers().useHelper("smash"));
    // The stock of 2 is used up. An in-game booster is not bought on the spot, so the use just
    // fails, with no alert, queued call or statistic. A booster of type gift cannot be used at
    // all.
    EXPECT_FALSE(shop.helpers().useHelper("smash"));
    EXPECT_FALSE(shop.helpers().useHelper("life"));
    EXPECT_THAT(shop.queued(), ElementsAre(R"(removeHelper["smash"])", R"(removeHelper["smash"])"));
    EXPECT_THAT(shop.heard,
                ElementsAre("helpersDataChange:", "helperDataChange:smash", "executeHelper:smash",
                            "helpersDataChange:", "helperDataChange:smash", "executeHelper:smash"));
    EXPECT_THAT(shop.calls->statTypes(), ElementsAre("helper_use", "helper_use"));
    EXPECT_THAT(shop.alerts, IsEmpty());
}

TEST(HelpersModel, PaysForAFixedBoosterAtEachUseOrOpensTheAlert) {
    Shop shop;
    EXPECT_FALSE(shop.helpers().useHelper("extraMoves")) << "30 coins with 25";
    EXPECT_THAT(shop.alerts, ElementsAre("coins"));
    EXPECT_THAT(shop.calls->stats, IsEmpty());

    // 25 + 15 = 40 coins, and the use takes 30 of them, which leaves 10. The static Context
    // accessor reaches the same user model as shop.user().
    Context::userModel().alterCoins(15);
    // Marks the coming purchase as made after buying coins. The flag goes out as afterPurchase in
    // the statistic and is then reset, so that a later purchase is not marked as well.
    shop.helpers().buyAfterCoinsPurchase = true;
    EXPECT_TRUE(shop.helpers().useHelper("extraMoves"));
    EXPECT_EQ(shop.user().coins(), 10);
    // A fixed booster is paid for and used in one step and never enters the stock, so removeCoins
    // is the only call queued.
    EXPECT_EQ(shop.helpers().getAmount("extraMoves"), 0);
    EXPECT_TRUE(shop.calls->isBuyer());
    EXPECT_THAT(shop.calls->statTypes(), ElementsAre("helper", "helper_use"));
    EXPECT_EQ(shop.calls->statOf("helper"), Value::object({{"level_id", 0},
                                                           {"helper_id", "extraMoves"},
                                                           {"currencyType", "coins"},
                                                           {"currencyCost", 30},
                                                           {"afterPurchase", true}}));
    EXPECT_FALSE(shop.helpers().buyAfterCoinsPurchase);
    EXPECT_THAT(shop.queued(), ElementsAre("removeCoins[30]"));
}

TEST(HelpersModel, SellsPackagesInTheBoostersOwnCurrency) {
    Shop shop;
    // One package costs 4 cash and holds 2 wands: cash goes from 5 to 1 and the stock from 0 to 2.
    // The payment is queued before the goods.
    EXPECT_TRUE(shop.helpers().buyHelperPackage("wand"));
    EXPECT_EQ(shop.user().cash(), 1);
    EXPECT_EQ(shop.helpers().getAmount("wand"), 2);
    // 1 cash does not cover 4. A refused sale changes neither stock nor queue and names cash in
    // the alert.
    EXPECT_FALSE(shop.helpers().buyHelperPackage("wand"));
    EXPECT_THAT(shop.alerts, ElementsAre("cash"));
    EXPECT_EQ(shop.helpers().getAmount("wand"), 2);
    EXPECT_THAT(shop.queued(), ElementsAre("removeCash[4]", R"(addHelpers["wand",2])"));
    EXPECT_THAT(shop.heard, ElementsAre("helperDataChange:wand"));
    EXPECT_THAT(shop.calls->statTypes(), ElementsAre("helper"));
}

TEST(HelpersModel, ATutorialsFreePackageCostsNothingAndThePriceComesBack) {
    Shop shop;
    shop.helpers().makeZeroCost("smash");
    // Repeating the override must not take the current price, 0, for the normal one, or
    // restoreAllCosts would bring back 0 instead of 30.
    shop.helpers().makeZeroCost("smash");
    // At 30 coins this would fail with a balance of 25. A free package is still queued as
    // addHelpers, but there is no removeCoins, no purchase statistic, and the player does not
    // become a buyer.
    EXPECT_TRUE(shop.helpers().buyHelperPackage("smash"));
    EXPECT_EQ(shop.user().coins(), 25);
    EXPECT_EQ(shop.helpers().getAmount("smash"), 3);
    EXPECT_THAT(shop.queued(), ElementsAre(R"(addHelpers["smash",3])"));
    EXPECT_THAT(shop.calls->stats, IsEmpty());
    EXPECT_FALSE(shop.calls->isBuyer());

    shop.helpers().restoreAllCosts();
    EXPECT_EQ(shop.helpers().getHelper("smash")->cost, 30) << "a second override kept the price";
}

TEST(HelpersModel, OnMobileStoresTheNormalPriceWhileATutorialMakesItFree) {
    Shop shop(R"({"coins": 25})", true);
    shop.helpers().makeZeroCost("smash");
    // The purchase writes the player's record while the price override is still in force, which is
    // the moment that matters here.
    shop.helpers().buyHelperPackage("smash");
    const Value stored = shop.record()["helpers"];
    // The whole catalogue of 6 is stored in its own order, so smash is at index 1. Its cost is the
    // normal 30 and not the 0 in force, since the stored price is used again at the next offline
    // start.
    ASSERT_EQ(stored.size(), 6u);
    EXPECT_EQ(stored[1]["name"], Value("smash"));
    EXPECT_EQ(stored[1]["amount"], Value(3));
    EXPECT_EQ(stored[1]["cost"], Value(30));

    // An offline start reads the stored catalogue back over the game data's.
    shop.helpers().loadHelpers(json(CATALOGUE));
    shop.helpers().loadUserHelpers(stored);
    EXPECT_EQ(shop.helpers().getHelper("smash")->cost, 30);
    EXPECT_EQ(shop.helpers().getAmount("smash"), 3);
}

TEST(HelpersModel, GivesAPermanentBoosterOnce) {
    Shop shop;
    shop.helpers().addPermanentHelper("colorBomb");
    // The second call finds the booster already owned and does nothing. Smash is not of the
    // permanent type, so the third call does nothing either, and one addHelper is queued in all.
    shop.helpers().addPermanentHelper("colorBomb");
    shop.helpers().addPermanentHelper("smash");
    EXPECT_EQ(shop.helpers().getAmount("colorBomb"), 1);
    EXPECT_THAT(shop.queued(), ElementsAre(R"(addHelper["colorBomb"])"));
}

Value requests() {
    return PlayContext::json(R"([
        {"id": "r1", "to": {"id": "me", "name": "Me"}, "from": {"id": "f1", "name": "Ann"},
         "data": {"gift": "smash", "qty": 1}},
        {"id": "r2", "to": {"id": "me", "name": "Me"}, "from": {"id": "f2", "name": "Bob"},
         "data": {"gift": "life", "qty": 1}}])");
}

TEST(HelpersModel, RegistersGiftsOnlyWhenThereAreSome) {
    Shop shop;
    // Null means that no messages have been registered yet. An empty list makes it non-null but
    // sends no event, so a caller can tell "not loaded" from "no gifts".
    EXPECT_EQ(shop.helpers().messages(), nullptr);
    shop.helpers().registerMessages(Value::list());
    ASSERT_NE(shop.helpers().messages(), nullptr);
    EXPECT_FALSE(shop.helpers().hasMessages());
    EXPECT_EQ(shop.helpers().giftsPendingAccept(), 0);
    EXPECT_THAT(shop.heard, IsEmpty());

    shop.helpers().registerMessages(requests());
    EXPECT_THAT(shop.heard, ElementsAre("messagesChange:"));
    EXPECT_EQ(shop.helpers().giftsPendingAccept(), 2);
    // The sender's name comes from the "from" part of the request, the target from "to", and the
    // gift from "data".
    const MessageVO& first = shop.helpers().messages()->front();
    EXPECT_EQ(first.senderName, "Ann");
    EXPECT_EQ(first.targetId, "me");
    EXPECT_EQ(first.gift, "smash");
}

TEST(HelpersModel, AcceptsAGiftIntoTheStockBehindACoolDown) {
    Shop shop;
    shop.helpers().registerMessages(requests());
    // Takes the booster and the id of its request. The message stays in the list, marked as
    // accepted, so the pending gifts go from 2 to 1 while the request itself is deleted.
    shop.helpers().acceptGift("smash", "r1");
    EXPECT_EQ(shop.helpers().getAmount("smash"), 1);
    EXPECT_EQ(shop.helpers().getCooldown("smash"), 3600);
    EXPECT_TRUE(shop.helpers().messages()->front().accepted);
    EXPECT_EQ(shop.helpers().giftsPendingAccept(), 1);
    EXPECT_THAT(shop.queued(), ElementsAre(R"(addHelper["smash"])"));
    EXPECT_THAT(shop.calls->deleted, ElementsAre("r1"));

    shop.host.run(10.01);
    // After about 10 seconds 3600 has come down to about 3590. The tolerance of 1 allows for the
    // fraction and for rounding.
    EXPECT_NEAR(shop.helpers().getCooldown("smash"), 3590, 1);
}

TEST(HelpersModel, AcceptsALifeWhileTheLivesAreShort) {
    Shop shop;
    shop.lives().loadLives(Value::object({{"lives", 4}, {"lifeSlots", 5}}));
    EXPECT_FALSE(shop.helpers().maxReached("life"));
    // A life goes to the lives, from 4 to 5 of 5 slots, and queues addLife ahead of the usual
    // addHelper. No messages were registered here, so accepting does not depend on finding the
    // request in the list.
    shop.helpers().acceptGift("life", "r2");
    EXPECT_EQ(shop.lives().fullLives(), 5);
    EXPECT_TRUE(shop.helpers().maxReached("life"));
    EXPECT_THAT(shop.queued(), ElementsAre("addLife[]", R"(addHelper["life"])"));

    // For a life the limit is full slots; for smash it is reached at a stock of 3. The wand has no
    // stock, and an unknown name never counts as full.
    shop.helpers().loadUserHelpers(json(R"([{"name": "smash", "amount": 3}])"));
    EXPECT_TRUE(shop.helpers().maxReached("smash")) << "the most gifts a booster takes";
    EXPECT_FALSE(shop.helpers().maxReached("wand"));
    EXPECT_FALSE(shop.helpers().maxReached("hammer"));
}

TEST(HelpersModel, SendsAGiftBackAsTheSameGift) {
    Shop shop;
    shop.helpers().registerMessages(requests());
    shop.heard.clear();
    // The gift goes to the sender of the message, f1, and is the one received, smash. Unlike
    // accepting, this removes the message, so 1 of 2 is left and the change is announced once.
    shop.helpers().sendGiftBack(shop.helpers().messages()->front());
    EXPECT_THAT(shop.calls->gifts, ElementsAre("smash>f1"));
    EXPECT_EQ(shop.helpers().messages()->size(), 1u);
    EXPECT_THAT(shop.heard, ElementsAre("messagesChange:"));
}

} // namespace
} // namespace fendle
