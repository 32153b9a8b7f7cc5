/*
 * Follows one purchase through two fields: the requested id, empty while idle, and the paid flag.
 * Buying fills the id, a failure empties it for another try, and a success sets the flag but keeps
 * the id, so the shop stays waiting and takes no further buy.
 */
#include "fendle/view/components/ShopPurchase.h"

#include "fendle/Context.h"
#include "fendle/model/ProductsModel.h"
#include "fendle/view/alerts/ServerErrorAlert.h"

namespace fendle {

ShopPurchase::ShopPurchase(core::Panel& shop, Hooks hooks)
    : _shop(shop), _hooks(std::move(hooks)), _timeout(&shop) {
    engine::EventDispatcher* root = Context::dispatcher();
    root->addEventListener(ProductEvent::PAYMENT_SUCCESS, &shop,
                           [this](const ProductEvent& event) { onPaymentSuccess(event); });
    root->addEventListener(ProductEvent::PAYMENT_FAILED, &shop, [this] { onPaymentFailed(); });
}

void ShopPurchase::buy(const std::string& productId, double timeout) {
    if (_shop.isClosing() || isWaiting()) {
        return;
    }
    if (!Context::isOnline()) {
        ServerErrorAlert::open(ServerErrorAlert::SIMPLE_ERROR, "alert_serverError_offline");
        return;
    }
    // The id must not be empty, since an empty one reads as no purchase under way.
    _requested = productId;
    ProductsModel& products = Context::productsModel();
    if (Context::isMobile()) {
        products.purchaseMobileProduct(productId);
    } else {
        products.purchaseProduct(productId);
    }
    if (timeout != 0) {
        // Only closing comes back: the purchase is still awaited, so `buy` goes on refusing and a
        // late success still counts while the shop is open.
        _timeout.restart(timeout, [this] { _hooks.enableClose(); });
    }
    _hooks.setButtonsEnabled(false);
}

void ShopPurchase::onPaymentSuccess(const ProductEvent& event) {
    // Only the purchase that this shop asked for is credited, and only once.
    if (!isWaiting() || _paid || _shop.isClosing() || event.productId != _requested) {
        return;
    }
    // Set before the hook runs, so a repeated success is ignored. The buttons are not turned back
    // on here.
    _paid = true;
    _timeout.stop();
    _hooks.paid(event.productId);
}

void ShopPurchase::onPaymentFailed() {
    // The event's product is not looked at: a failure heard while waiting ends this purchase.
    if (!isWaiting() || _paid || _shop.isClosing()) {
        return;
    }
    _requested.clear();
    _timeout.stop();
    _hooks.setButtonsEnabled(true);
}

} // namespace fendle
