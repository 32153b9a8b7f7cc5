#pragma once

#include <functional>
#include <string>

#include "core/ui/Panel.h"
#include "engine/time/Timer.h"
#include "fendle/events/ProductEvent.h"

namespace fendle {

/// The road of one purchase in a shop, from the buy button to its outcome.
///
/// Offline, a buy only says so. Otherwise the products model is asked for the product and, until
/// the outcome comes, every button of the shop stays off; with a time-out, the close button alone
/// comes back after it. The model announces a success only once the game server has booked it:
/// the purchase asked for is handed on once, and a success that the shop did not ask for is not
/// its own. A failure gives the buttons back and hands nothing on.
class ShopPurchase {
public:
    struct Hooks {
        /// Turns every button of the shop on or off.
        std::function<void(bool enabled)> setButtonsEnabled;
        /// Gives the close button alone back, once the time-out has passed.
        std::function<void()> enableClose;
        /// The purchase asked for was booked.
        std::function<void(const std::string& productId)> paid;
    };

    /// Hears the store from now on, for as long as the shop lives.
    ShopPurchase(core::Panel& shop, Hooks hooks);

    /// Asks for the product, unless a purchase is under way or the shop is closing.
    /// `timeout` is in seconds; 0 keeps the close button off until the outcome.
    void buy(const std::string& productId, double timeout);
    /// A purchase has been asked for, and has not failed.
    bool isWaiting() const { return !_requested.empty(); }

private:
    void onPaymentSuccess(const ProductEvent& event);
    void onPaymentFailed();

    core::Panel& _shop;
    Hooks _hooks;
    std::string _requested;
    bool _paid = false;
    engine::Timer _timeout;
};

} // namespace fendle
