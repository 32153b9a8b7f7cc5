#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Actor.h"
#include "engine/base/Result.h"
#include "engine/data/Value.h"
#include "fendle/model/vos/ProductVO.h"

namespace fendle {

/// The catalogue of the game's products (packages of coins, cash and lives, and special offers)
/// and the road by which the player buys one.
///
/// The offer panels list the products that the running platform sells, in catalogue order. A
/// purchase goes through the host's store, which has the game server book the award for the
/// account; only once it is booked, on a later tick, is "paymentSuccess" announced, so that a
/// bought award is never only local. Anything else ends in "paymentFailed", and the model tells
/// the player itself; a purchase that the player gave up is not an error.
class ProductsModel : public engine::Actor {
public:
    /// Platform strings of the product lists.
    static constexpr std::string_view WEB_PLATFORM = "FB";
    static constexpr std::string_view IOS_PLATFORM = "iOS";
    static constexpr std::string_view ANDROID_PLATFORM = "Android";
    static constexpr std::string_view AMAZON_PLATFORM = "Amazon";

    /// Text key of a failed purchase, with the failure code as its one value (0 when the
    /// store gave none), and of a store that could not list its products.
    static constexpr std::string_view PURCHASE_FAILED_TEXT = "alert_serverError_purchase";
    static constexpr std::string_view PRODUCTS_FAILED_TEXT = "alert_serverError_products";
    /// The failure of a web payment, for product and code alike.
    static constexpr std::string_view WEB_FAILURE = "0";

    /// Builds the catalogue from the game data's products section.
    void loadProducts(const engine::Value& section);

    /// The products of the type that the running platform sells, in catalogue order.
    std::vector<ProductVO> coinsProducts() const { return productsOf(ProductVO::COINS_TYPE); }
    std::vector<ProductVO> cashProducts() const { return productsOf(ProductVO::CASH_TYPE); }
    std::vector<ProductVO> livesProducts() const { return productsOf(ProductVO::LIVES_TYPE); }
    std::vector<ProductVO> specialOffers() const {
        return productsOf(ProductVO::SPECIAL_OFFER_TYPE);
    }
    /// None for an id that is not in the catalogue.
    const ProductVO* getProductById(std::string_view id) const;

    /// Buys the product through the hosting page's payment, on the web; leaves full screen first.
    void purchaseProduct(const std::string& id);
    /// Buys the product through the device's store, on mobile.
    void purchaseMobileProduct(const std::string& id);

    /// The device's store can take purchases.
    bool paymentsServiceReady() const;
    /// The store's answer to `loadMobileProducts` has come.
    bool productsLoaded() const { return _productsLoaded; }
    /// `loadMobileProducts` waits for the store.
    bool productsPending() const { return _productsPending; }
    /// Asks the store which products it offers; each product's `active` follows the answer, and
    /// "productsLoaded" is announced. The store keeps the catalogue's price texts.
    void loadMobileProducts();

private:
    std::vector<ProductVO> productsOf(std::string_view type) const;
    static bool isSoldHere(const ProductVO& product);
    static std::string storeIdOf(const ProductVO& product);
    void applyPlatformTable(const engine::Value& table, bool isBonus);
    static void readPrice(ProductVO& product, bool withCutOff);

    void purchase(const std::string& id, bool onWeb);
    void onPurchased(const std::string& id, bool onWeb, const engine::Status& outcome);
    void grant(const std::string& id);
    void refuse(const std::string& id, bool onWeb, const engine::Failure& failure);
    void onProductsListed();

    std::vector<ProductVO> _catalogue;
    bool _productsLoaded = false;
    bool _productsPending = false;
};

} // namespace fendle
