#pragma once

#include <string>
#include <string_view>

#include "core/vos/GenericVO.h"

namespace fendle {

/// A product of the catalogue: what it gives, what it costs, and under which id each store
/// sells it.
struct ProductVO : core::GenericVO<ProductVO> {
    static constexpr std::string_view COINS_TYPE = "coins";
    static constexpr std::string_view CASH_TYPE = "cash";
    static constexpr std::string_view LIVES_TYPE = "lives";
    static constexpr std::string_view SPECIAL_OFFER_TYPE = "specialOffer";

    std::string id;
    /// Offered on the web.
    bool fbEnabled = false;
    std::string iOSId;
    std::string androidId;
    std::string amazonId;
    /// The price as the player sees it; `price`, `currency` and `isCurrencyBeforePrice` are
    /// read from it.
    std::string priceDisplay;
    double price = engine::NOT_A_NUMBER;
    std::string currency;
    bool isCurrencyBeforePrice = false;
    /// Percentage of extra value.
    int bonus = 0;
    /// The crossed-out price of a product with a bonus, on the web.
    double cutOffPrice = engine::NOT_A_NUMBER;
    std::string cutOffPriceDisplay;
    std::string type;
    /// The amount of coins or cash, or the name of a lives package.
    engine::Value award = nullptr;
    /// The key of its name.
    std::string locale;
    std::string tag;
    /// It can be had now.
    bool active = false;
};
BOOST_DESCRIBE_STRUCT(ProductVO, (),
                      (id, fbEnabled, iOSId, androidId, amazonId, priceDisplay, price, currency,
                       isCurrencyBeforePrice, bonus, cutOffPrice, cutOffPriceDisplay, type, award,
                       locale, tag, active))

} // namespace fendle
