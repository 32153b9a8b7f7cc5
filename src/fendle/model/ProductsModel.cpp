/*
 * Turns the products section of the game data into a catalogue fitted to the running platform, and
 * carries a purchase from the request to its announced outcome. The web and mobile entry points
 * share `purchase`, which ends in `grant` or `refuse`; the `onWeb` flag travels along because a
 * web failure is announced differently. Lookups, offers and purchases all read the one catalogue,
 * so `loadProducts` has to run before them. Whether a product is sold is worked out from the
 * platform at each call, apart from the `active` mark that a store listing sets.
 */
#include "fendle/model/ProductsModel.h"

#include <algorithm>

#include "core/utils/StringUtil.h"
#include "engine/base/Numbers.h"
#include "engine/host/Host.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/ProductEvent.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/UserModel.h"

namespace fendle {

namespace {

/// The lists of the products section, in catalogue order, with the type of their products.
struct ProductList {
    std::string_view key;
    std::string_view type;
};
// The order here is the catalogue's order. Ids are looked up across all the lists and the first
// match wins, so an id repeated in a later list cannot be reached by id.
constexpr ProductList PRODUCT_LISTS[] = {
    {"coins", ProductVO::COINS_TYPE},
    {"cash", ProductVO::CASH_TYPE},
    {"lives", ProductVO::LIVES_TYPE},
    {"special_offers", ProductVO::SPECIAL_OFFER_TYPE},
};

constexpr std::string_view LOCALE_PREFIX = "product_";
constexpr double CENTS = 100;

ProductVO productOf(const engine::Value& row, std::string_view type) {
    ProductVO product;
    product.id = row["id"].asText();
    product.fbEnabled = row["fb"].asBool();
    product.iOSId = row["iOSId"].asText();
    product.androidId = row["androidId"].asText();
    product.amazonId = row["amazonId"].asText();
    product.priceDisplay = row["price"].asText();
    product.award = row["award"];
    product.bonus = row["bonus"].asInt();
    product.locale = row["locale"].asText();
    // A row without its own text key gets one from its id: "coins1" becomes "product_coins1".
    if (product.locale.empty()) {
        product.locale = std::string(LOCALE_PREFIX) + product.id;
    }
    product.type = std::string(type);
    product.active = true;
    return product;
}

void openErrorAlert(std::string_view text, const engine::Value& arguments) {
    engine::Value message = engine::Value::object({{"type", "simpleError"}, {"error", text}});
    // Without a list of arguments, as when null is passed, the message carries no "errorParams" at
    // all.
    if (arguments.isList()) {
        message.set("errorParams", arguments);
    }
    Context::dispatcher()->dispatch(OpenAlertEvent::SERVER_ERROR_ALERT, {.initObj = message});
}

} // namespace

void ProductsModel::loadProducts(const engine::Value& section) {
    _catalogue.clear();
    for (const ProductList& list : PRODUCT_LISTS) {
        for (const engine::Value& row : section[list.key].items()) {
            _catalogue.push_back(productOf(row, list.type));
        }
    }
    // Bonuses must be in place before the prices are read, since `readPrice` computes the cut-off
    // price from them. Tags affect no price and can follow.
    applyPlatformTable(section["bonuses"], true);
    const bool onWeb = SetupMap::PLATFORM == WEB_PLATFORM;
    for (ProductVO& product : _catalogue) {
        readPrice(product, onWeb && product.bonus != 0);
    }
    applyPlatformTable(section["tags"], false);
}

void ProductsModel::applyPlatformTable(const engine::Value& table, bool isBonus) {
    for (const auto& [name, value] : table[SetupMap::PLATFORM].members()) {
        // A bonus table maps products to percentages, a tag table tags to products.
        const std::string id = isBonus ? name : value.asText();
        auto product = std::find_if(_catalogue.begin(), _catalogue.end(),
                                    [&id](const ProductVO& listed) { return listed.id == id; });
        // Entries for products outside the catalogue are passed over. A product named by several
        // tags keeps the last one.
        if (product == _catalogue.end()) {
            continue;
        }
        if (isBonus) {
            product->bonus = value.asInt();
        } else {
            product->tag = name;
        }
    }
}

void ProductsModel::readPrice(ProductVO& product, bool withCutOff) {
    product.price = core::StringUtil::extractAmount(product.priceDisplay);
    product.currency = core::StringUtil::extractCurrency(product.priceDisplay);
    product.isCurrencyBeforePrice = core::StringUtil::isCurrencyBeforeAmount(product.priceDisplay);
    if (!withCutOff) {
        return;
    }
    // Raises the price by the bonus percentage and rounds to whole cents: 4.99 with a bonus of 25
    // gives 623.75 cents, rounded to 624, so 6.24.
    product.cutOffPrice =
        engine::roundHalfUp(CENTS * product.price * (1 + product.bonus / CENTS)) / CENTS;
    const std::string amount = engine::numberToText(product.cutOffPrice);
    product.cutOffPriceDisplay =
        product.isCurrencyBeforePrice ? product.currency + amount : amount + product.currency;
}

const ProductVO* ProductsModel::getProductById(std::string_view id) const {
    auto found = std::find_if(_catalogue.begin(), _catalogue.end(),
                              [id](const ProductVO& product) { return product.id == id; });
    // The pointer leads into the catalogue's vector, so it must not be kept across another
    // `loadProducts`.
    return found != _catalogue.end() ? &*found : nullptr;
}

std::vector<ProductVO> ProductsModel::productsOf(std::string_view type) const {
    std::vector<ProductVO> sold;
    for (const ProductVO& product : _catalogue) {
        if (product.type == type && isSoldHere(product)) {
            // Copies the product, so a list already handed out does not follow later changes of
            // `active`, which is not a filter here.
            sold.push_back(product);
        }
    }
    return sold;
}

bool ProductsModel::isSoldHere(const ProductVO& product) {
    const std::string& platform = SetupMap::PLATFORM;
    if (platform == WEB_PLATFORM) {
        return product.fbEnabled;
    }
    return !storeIdOf(product).empty();
}

std::string ProductsModel::storeIdOf(const ProductVO& product) {
    const std::string& platform = SetupMap::PLATFORM;
    if (platform == IOS_PLATFORM) {
        return product.iOSId;
    }
    if (platform == ANDROID_PLATFORM) {
        return product.androidId;
    }
    if (platform == AMAZON_PLATFORM) {
        return product.amazonId;
    }
    // The web uses the product's own id. An unknown platform gets an empty id, which `isSoldHere`
    // takes as not sold.
    return platform == WEB_PLATFORM ? product.id : std::string();
}

void ProductsModel::purchaseProduct(const std::string& id) {
    Context::setFullscreen(false);
    purchase(id, true);
}

void ProductsModel::purchaseMobileProduct(const std::string& id) {
    purchase(id, false);
}

void ProductsModel::purchase(const std::string& id, bool onWeb) {
    const ProductVO* product = getProductById(id);
    if (product == nullptr || !isSoldHere(*product)) {
        // The refusal waits for a later tick, so that the caller is not answered from within its
        // own call. The id is captured by copy because the reference may be gone by then.
        after(0, [this, id, onWeb] {
            refuse(id, onWeb,
                   {.kind = engine::Failure::Kind::Missing, .message = "no such product"});
        });
        return;
    }
    const UserModel& user = Context::userModel();
    const engine::Purchase request{.productId = product->id,
                                   .storeProductId = storeIdOf(*product),
                                   .userId = user.userId(),
                                   .password = user.password()};
    // The callback carries the id, not the product pointer, which a reload of the catalogue would
    // leave dangling while the store works.
    engine::Host::current().store().purchase(
        request, {this, [this, id, onWeb](const engine::Status& outcome) {
                      onPurchased(id, onWeb, outcome);
                  }});
}

void ProductsModel::onPurchased(const std::string& id, bool onWeb, const engine::Status& outcome) {
    if (outcome) {
        grant(id);
    } else {
        refuse(id, onWeb, outcome.failure());
    }
}

void ProductsModel::grant(const std::string& id) {
    Context::dispatcher()->dispatch(ProductEvent::PAYMENT_SUCCESS, {.productId = id});
    // The moves are split only on the change to buyer; further purchases find the flag set and
    // just announce success.
    if (!SetupMap::IS_BUYER) {
        SetupMap::IS_BUYER = true;
        const UserModel& user = Context::userModel();
        Context::levelsModel().splitMoves(std::max(user.maxCompletedLevel(), user.currentLevel()));
    }
}

void ProductsModel::refuse(const std::string& id, bool onWeb, const engine::Failure& failure) {
    using Kind = engine::Failure::Kind;
    // The server's refusal comes with its code; the player's own giving up comes without one.
    const bool isServerRefusal = failure.kind == Kind::Refused && failure.status != 0;
    const bool isGivenUp = failure.kind == Kind::Refused && failure.status == 0;
    ProductEvent failed;
    // On the web both fields are "0" whatever the cause. Elsewhere only a server refusal fills
    // them, a status of 409 giving the code "409"; for other failures they keep their defaults.
    if (onWeb) {
        failed.productId = std::string(WEB_FAILURE);
        failed.failureCode = std::string(WEB_FAILURE);
    } else if (isServerRefusal) {
        failed.productId = id;
        failed.failureCode = std::to_string(failure.status);
    }
    Context::dispatcher()->dispatch(ProductEvent::PAYMENT_FAILED, failed);
    // The failure event goes out even when the player gave up; only the alert is held back.
    if (!isGivenUp) {
        openErrorAlert(PURCHASE_FAILED_TEXT,
                       engine::Value::list({isServerRefusal ? failure.status : 0}));
    }
}

bool ProductsModel::paymentsServiceReady() const {
    return engine::Host::current().store().isSupported();
}

void ProductsModel::loadMobileProducts() {
    // A second request while one is waiting is dropped, since the one answer serves both.
    if (_productsPending) {
        return;
    }
    _productsPending = true;
    // The store lists no prices of its own: it offers what it can sell, at the catalogue's
    // prices, and answers on a later tick as a store does.
    after(0, [this] { onProductsListed(); });
}

void ProductsModel::onProductsListed() {
    const bool offers = paymentsServiceReady();
    for (ProductVO& product : _catalogue) {
        product.active = offers && isSoldHere(product);
    }
    // Both flags change before the announcement, so that listeners read the finished state. Loaded
    // means answered: it is also set when the store cannot sell, with every product inactive.
    _productsPending = false;
    _productsLoaded = true;
    Context::dispatcher()->dispatch(ProductEvent::PRODUCTS_LOADED);
    if (!offers) {
        openErrorAlert(PRODUCTS_FAILED_TEXT, nullptr);
    }
}

} // namespace fendle
