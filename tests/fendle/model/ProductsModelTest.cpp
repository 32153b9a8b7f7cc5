/*
 * Checks what a product catalogue turns into on each platform, and what the player hears about
 * purchases and the store's listing. The fixture turns payment and alert events into short lines
 * in `heard`, so one comparison covers their content, their order and the absence of others. A
 * test loads the catalogue for a platform, asks for something and runs the host, because the
 * scripted store answers on a later tick. Platform, buyer flag and moves split are static and are
 * put back after each test.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "ModelsFixture.h"
#include "core/managers/LangManager.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/ProductEvent.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/ProductsModel.h"
#include "fendle/model/UserModel.h"

namespace fendle {
namespace {

using engine::Failure;
using engine::Value;
using testing::ElementsAre;

// Reduces products to their ids, so that a single matcher checks both which ones are listed and in
// which order.
std::vector<std::string> idsOf(const std::vector<ProductVO>& products) {
    std::vector<std::string> ids;
    ids.reserve(products.size());
    for (const ProductVO& product : products) {
        ids.push_back(product.id);
    }
    return ids;
}

// The rows differ in where they are sold: "1" on the web and iOS, "2" on the web and Android, "3"
// on iOS alone. The bonus and tag tables also name "nobody", which is no product, so loading has
// to cope with an entry that matches nothing.
constexpr std::string_view CATALOGUE = R"({
    "coins": [
        {"id": "1", "fb": true, "iOSId": "ios.coins1", "price": "$4.99", "award": 100, "bonus": 20},
        {"id": "2", "fb": true, "androidId": "and.coins2", "price": "4,99 €", "award": 300,
         "bonus": 0, "locale": "product_bigCoins"},
        {"id": "3", "fb": false, "iOSId": "ios.coins3", "price": "$5", "award": 900, "bonus": 20}],
    "cash": [{"id": "4", "fb": true, "iOSId": "ios.cash4", "price": "$10.42", "award": 5}],
    "lives": [{"id": "5", "fb": true, "iOSId": "ios.lives5", "price": "$1", "award": "refill"}],
    "special_offers": [{"id": "6", "fb": true, "iOSId": "ios.deal6", "price": "$2", "award": 50}],
    "bonuses": {"FB": {"2": 20, "4": 20, "nobody": 5}, "iOS": {"1": 50}},
    "tags": {"FB": {"best": "2", "none": "nobody"}}})";

struct ProductsModelTest : ModelsFixture {
    ProductsModelTest() {
        start([](Context::Container& container) {
            container.add<core::LangManager>(std::make_shared<core::LangManager>());
            container.add<UserModel>(std::make_shared<UserModel>());
            container.add<LevelsModel>(std::make_shared<LevelsModel>());
            container.add<ProductsModel>(std::make_shared<ProductsModel>());
        });
        root->addEventListener(
            ProductEvent::PAYMENT_SUCCESS, engine::Owner::forever(),
            [this](const ProductEvent& event) { heard.push_back("success " + event.productId); });
        root->addEventListener(
            ProductEvent::PAYMENT_FAILED, engine::Owner::forever(),
            [this](const ProductEvent& event) {
                // An event with neither a product nor a code is kept as "failed /".
                heard.push_back("failed " + event.productId + "/" + event.failureCode);
            });
        root->addEventListener(
            OpenAlertEvent::SERVER_ERROR_ALERT, engine::Owner::forever(),
            [this](const OpenAlertEvent& event) {
                const Value& arguments = event.initObj["errorParams"];
                // A list of parameters is appended as JSON, as in "alert
                // alert_serverError_purchase[402]"; without a list the line ends after the alert's
                // text.
                heard.push_back("alert " + event.initObj["error"].asText() +
                                (arguments.isList() ? *engine::Json::write(arguments) : ""));
            });
    }
    ~ProductsModelTest() override {
        SetupMap::PLATFORM = "OtherOS";
        SetupMap::IS_BUYER = false;
        LevelsModel::movesSplitPercent = 0;
    }

    ProductsModel& products() { return Context::productsModel(); }
    // The platform is set first because it decides what the load produces. Loading again replaces
    // the earlier catalogue, so one test can go through several platforms.
    void loadOn(std::string_view platform) {
        SetupMap::PLATFORM = std::string(platform);
        products().loadProducts(json(CATALOGUE));
    }

    std::vector<std::string> heard;
};

TEST_F(ProductsModelTest, OnTheWebReadsPricesAndCrossesOutTheHigherOne) {
    loadOn("FB");
    // Price and currency are taken out of one text. Here the sign stands in front; product "2" has
    // a decimal comma and its sign behind.
    const ProductVO& dollars = *products().getProductById("1");
    EXPECT_EQ(dollars.price, 4.99);
    EXPECT_EQ(dollars.currency, "$");
    EXPECT_TRUE(dollars.isCurrencyBeforePrice);
    // The crossed-out price fits the price raised by the bonus in percent and rounded to cents:
    // 4.99 * 1.20 = 5.988, shown as 5.99.
    EXPECT_EQ(dollars.cutOffPrice, 5.99);
    EXPECT_EQ(dollars.cutOffPriceDisplay, "$5.99");
    // Without a "locale" in its row a product gets "product_" and its id; product "2" below keeps
    // the one it names.
    EXPECT_EQ(dollars.locale, "product_1");
    EXPECT_TRUE(dollars.active);

    // The web's bonus table gives the euro product its bonus; the tag table its tag.
    const ProductVO& euros = *products().getProductById("2");
    EXPECT_EQ(euros.price, 4.99);
    EXPECT_FALSE(euros.isCurrencyBeforePrice);
    EXPECT_EQ(euros.bonus, 20);
    EXPECT_EQ(euros.cutOffPriceDisplay, "5.99€");
    EXPECT_EQ(euros.locale, "product_bigCoins");
    EXPECT_EQ(euros.tag, "best");

    // Product "3" is not sold on the web, yet it is found by its id; only the lists leave it out.
    // 5 * 1.20 is shown as "$6", without decimals.
    EXPECT_EQ(products().getProductById("3")->cutOffPriceDisplay, "$6");
    // 10.42 * 1.20 = 12.504 is rounded to 12.50 and shown without the closing zero. The bonus of
    // 20 comes from the web's table, as the row has none.
    EXPECT_EQ(products().getProductById("4")->cutOffPriceDisplay, "$12.5");
    // No bonus means no crossed-out price: the number is NaN, which equals nothing, not even
    // itself, and so needs isnan; the text is empty.
    EXPECT_TRUE(std::isnan(products().getProductById("5")->cutOffPrice));
    EXPECT_EQ(products().getProductById("5")->cutOffPriceDisplay, "");
    EXPECT_EQ(products().getProductById("nobody"), nullptr);
}

TEST_F(ProductsModelTest, ListsWhatThePlatformSellsInCatalogueOrder) {
    loadOn("FB");
    EXPECT_THAT(idsOf(products().coinsProducts()), ElementsAre("1", "2"));
    EXPECT_THAT(idsOf(products().cashProducts()), ElementsAre("4"));
    EXPECT_THAT(idsOf(products().livesProducts()), ElementsAre("5"));
    EXPECT_THAT(idsOf(products().specialOffers()), ElementsAre("6"));

    loadOn("iOS");
    // A product is sold on iOS when its row has an iOS id, so "3" joins the list and "2" drops
    // out.
    EXPECT_THAT(idsOf(products().coinsProducts()), ElementsAre("1", "3"));
    // Another platform's bonus changes nothing on the web, and no mobile price is crossed out.
    EXPECT_EQ(products().getProductById("1")->bonus, 50);
    EXPECT_TRUE(std::isnan(products().getProductById("1")->cutOffPrice));
    loadOn("Android");
    // Only "2" has an Android id.
    EXPECT_THAT(idsOf(products().coinsProducts()), ElementsAre("2"));
    // No row sells on this platform, so the lists come back empty.
    loadOn("OtherOS");
    EXPECT_TRUE(products().coinsProducts().empty());
    EXPECT_TRUE(products().specialOffers().empty());
}

TEST_F(ProductsModelTest, AnnouncesAPurchaseOnlyOnceTheStoreHasBookedIt) {
    loadOn("iOS");
    LevelsModel::movesSplitPercent = 10;
    Context::userModel().setFacebookId("player");
    Context::userModel().setPassword("secret");
    products().purchaseMobileProduct("1");
    EXPECT_TRUE(heard.empty()) << "nothing before the store answers";
    // The answer arrives while the host runs; until then neither success nor failure is announced.
    host.run(0.1);
    EXPECT_THAT(heard, ElementsAre("success 1"));
    const auto& asked = host.scriptedStore().purchases();
    ASSERT_EQ(asked.size(), 1u);
    // The store is told both the catalogue's id and its own id for the product, along with the
    // user's credentials.
    EXPECT_EQ(asked[0].productId, "1");
    EXPECT_EQ(asked[0].storeProductId, "ios.coins1");
    EXPECT_EQ(asked[0].userId, "player");
    EXPECT_EQ(asked[0].password, "secret");
    // Success also marks the player as a buyer and ends the moves split, besides sending the
    // event.
    EXPECT_TRUE(SetupMap::IS_BUYER);
    EXPECT_TRUE(Context::levelsModel().isMovesSplitDone());
}

TEST_F(ProductsModelTest, TellsWhyAPurchaseFailed) {
    struct Case {
        std::string platform;
        engine::Status outcome;
        std::vector<std::string> heard;
    };
    // Three kinds of failure: a refusal with a status, a refusal without one, and a store that was
    // not reached.
    const Failure refused{.kind = Failure::Kind::Refused, .message = "no", .status = 402};
    const Failure givenUp{.kind = Failure::Kind::Refused, .message = "cancelled"};
    const Failure unreached{.kind = Failure::Kind::Network, .message = "down"};
    // On mobile a refusal with a status names the product and the code and raises an alert. One
    // without a status, as when the player cancels, raises no alert, and its event is empty. An
    // unreached store alerts with code 0. On the web the same failure gives "0/0" in the event,
    // not the product's id.
    const std::vector<Case> cases = {
        {"iOS", refused, {"failed 1/402", "alert alert_serverError_purchase[402]"}},
        {"iOS", givenUp, {"failed /"}},
        {"iOS", unreached, {"failed /", "alert alert_serverError_purchase[0]"}},
        {"FB", unreached, {"failed 0/0", "alert alert_serverError_purchase[0]"}},
    };
    for (const Case& tried : cases) {
        // The cases share one fixture, so what the previous one left has to go first.
        heard.clear();
        loadOn(tried.platform);
        host.scriptedStore().setOutcome(tried.outcome);
        if (tried.platform == "FB") {
            products().purchaseProduct("1");
        } else {
            products().purchaseMobileProduct("1");
        }
        host.run(0.1);
        EXPECT_EQ(heard, tried.heard) << tried.platform << " " << tried.outcome.failure().message;
    }
    // Looked at after all the cases: none of the failures may leave the player marked as a buyer.
    EXPECT_FALSE(SetupMap::IS_BUYER);
}

TEST_F(ProductsModelTest, AProductTheStoreCannotSellFailsWithoutAsking) {
    loadOn("Android");
    // This product exists but has no Android id, while "nobody" is in no catalogue. Both end in
    // the same failure and alert.
    products().purchaseMobileProduct("1");
    products().purchaseMobileProduct("nobody");
    host.run(0.1);
    EXPECT_THAT(heard, ElementsAre("failed /", "alert alert_serverError_purchase[0]", "failed /",
                                   "alert alert_serverError_purchase[0]"));
    // Shows that the failures come from the model itself and not from a refusal by the store.
    EXPECT_TRUE(host.scriptedStore().purchases().empty());
}

TEST_F(ProductsModelTest, TheStoreListsWhatItOffersOnALaterTick) {
    loadOn("iOS");
    int loaded = 0;
    root->addEventListener(ProductEvent::PRODUCTS_LOADED, engine::Owner::forever(),
                           [&] { ++loaded; });
    EXPECT_TRUE(products().paymentsServiceReady());
    products().loadMobileProducts();
    // Between the request and the answer the listing is pending and not loaded; the answer turns
    // both around.
    EXPECT_TRUE(products().productsPending());
    EXPECT_FALSE(products().productsLoaded());
    host.run(0.1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(products().productsLoaded());
    EXPECT_FALSE(products().productsPending());
    // On mobile a product becomes active through the store's listing, whereas on the web it is
    // active right after loading.
    EXPECT_TRUE(products().getProductById("1")->active);
    EXPECT_FALSE(products().getProductById("2")->active) << "not sold on this platform";
    EXPECT_TRUE(heard.empty());

    // The store goes away before it has listed anything: the player is told.
    products().loadMobileProducts();
    // Support ends after the request but before the host runs, so the listing fails on the later
    // tick. Product "1", active until then, is switched off again.
    host.scriptedStore().setSupported(false);
    host.run(0.1);
    EXPECT_FALSE(products().getProductById("1")->active);
    EXPECT_THAT(heard, ElementsAre("alert alert_serverError_products"));
}

} // namespace
} // namespace fendle
