#pragma once

#include <string>

#include "core/events/GenericEvent.h"

namespace fendle {

/// A product asked for, granted or refused, the store's prices, or the introductory deal granted.
struct ProductEvent : core::GenericEvent {
    using Type = engine::EventType<ProductEvent>;
    static constexpr Type REQUEST_PRODUCT_BUY{"requestProductBuy"};
    static constexpr Type PRODUCTS_LOADED{"productsLoaded"};
    static constexpr Type PRODUCTS_FAILED{"productsFailed"};
    static constexpr Type PAYMENT_SUCCESS{"paymentSuccess"};
    static constexpr Type PAYMENT_FAILED{"paymentFailed"};
    static constexpr Type DEAL_SUCCEED{"dealSucceed"};

    /// The product's catalogue id.
    std::string productId;
    /// Why the server refused a purchase, as a number; empty when it did not answer.
    std::string failureCode;
};
BOOST_DESCRIBE_STRUCT(ProductEvent, (core::GenericEvent), (productId, failureCode))

} // namespace fendle
