#pragma once

#include <string>

#include "core/events/GenericEvent.h"

namespace fendle {

/// A product asked for, granted, or the introductory deal granted.
struct ProductEvent : core::GenericEvent {
    using Type = engine::EventType<ProductEvent>;
    static constexpr Type REQUEST_PRODUCT_BUY{"requestProductBuy"};
    static constexpr Type PAYMENT_SUCCESS{"paymentSuccess"};
    static constexpr Type DEAL_SUCCEED{"dealSucceed"};

    /// The product's catalogue id.
    std::string productId;
};
BOOST_DESCRIBE_STRUCT(ProductEvent, (core::GenericEvent), (productId))

} // namespace fendle
