#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Result.h"

namespace engine {

/// One purchase: the product, and the account that receives what it gives.
struct Purchase {
    /// The game's own id of the product, which the game server books.
    std::string productId;
    /// The product's id in the device's store, where that differs.
    std::string storeProductId;
    /// The account, and its service password, which the game server checks before it books.
    std::string userId;
    std::string password;
};

/// The device's store of in-app purchases.
///
/// A purchase succeeds only once the game server has booked its award for the account, so that
/// the award survives whatever happens to the program next; the game then credits it locally.
/// Where the device has no store, `isSupported` is false and every purchase fails as
/// `Unsupported`.
class Store {
public:
    virtual ~Store() = default;

    virtual bool isSupported() const = 0;
    /// The answer comes later: success once the award is booked; `Refused` when the player gave
    /// up or the server would not book it; `Network` when the server was not reached, so that
    /// nothing was booked.
    virtual void purchase(const Purchase& purchase, Callback<const Status&> done) = 0;
};

} // namespace engine
