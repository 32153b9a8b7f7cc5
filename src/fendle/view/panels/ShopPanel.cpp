#include "fendle/view/panels/ShopPanel.h"

#include "core/managers/LayoutManager.h"
#include "fendle/Context.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/ProductsModel.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/components/ShopParts.h"

namespace fendle {
namespace {

using engine::Value;

} // namespace

ShopPanel::ShopPanel() {
    // The shop hears the store from its making, so that no outcome slips past it.
    setupListeners();
}

void ShopPanel::init() {
    if (Context::isMobile()) {
        transition = core::PanelTransition::both({.x = 0, .y = 0, .alpha = 0});
    }
    Panel::init();
}

void ShopPanel::setupListeners() {
    engine::EventDispatcher* root = Context::dispatcher();
    listen(root, ProductEvent::PRODUCTS_LOADED, [this] { onProductsLoaded(); });
    listen(root, ProductEvent::REQUEST_PRODUCT_BUY,
           [this](const ProductEvent& event) { onBuyRequest(event); });
    listen(root, ProductEvent::PAYMENT_SUCCESS,
           [this](const ProductEvent& event) { onPaymentSuccess(event); });
    listen(root, ProductEvent::PAYMENT_FAILED, [this] { onPaymentFailed(); });
}

std::string ShopPanel::path(std::string_view member) const {
    return _branch + "." + std::string(member);
}

void ShopPanel::buildShop(const Look& look, const std::vector<ProductVO>& products,
                          double extraGap) {
    _branch = PanelParts::branch(look.className);
    setY(y() + PanelParts::stageOffsetY());
    ShopParts::card(*this, "panels/panelBack", path("support"));
    PanelParts::image(*this, "panels/panelHeader", path("header"));
    PanelParts::text(*this, path("txtTitle"), PanelParts::lang(look.titleKey));
    _closeButton =
        PanelParts::closeButton(*this, path("closeButton"), {this, [this] { closeShop(); }});
    const double gap = core::LayoutManager::ask(path("packages.gap")).asInt() + extraGap;
    _packages = engine::make<core::Group>(core::Group::VERTICAL_LAYOUT, gap);
    core::LayoutManager::position(_packages.get(), Value(path("packages")));
    for (std::size_t row = 0; row < products.size(); ++row) {
        auto item = makeItem(static_cast<int>(row), products[row]);
        _items.push_back(item);
        _packages->addChild(item.get());
    }
}

void ShopPanel::addRows() {
    addChild(_packages);
}

void ShopPanel::finishBuilding() {
    Panel::createChildren();
    Context::gameModel().pauseGame();
}

void ShopPanel::closeShop() {
    ShopParts::resumeLevel();
    close();
}

void ShopPanel::onBuyRequest(const ProductEvent& event) {
    if (isClosing() || isWaiting()) {
        return;
    }
    if (!Context::isOnline()) {
        Context::dispatcher()->dispatch(
            OpenAlertEvent::SERVER_ERROR_ALERT,
            {.initObj =
                 Value::object({{"type", "simpleError"}, {"error", "alert_serverError_offline"}})});
        return;
    }
    _requested = event.productId;
    ProductsModel& products = Context::productsModel();
    if (Context::isMobile()) {
        products.purchaseMobileProduct(event.productId);
    } else {
        products.purchaseProduct(event.productId);
    }
    if (paymentTimeout() != 0) {
        _timeout.restart(paymentTimeout(), [this] { _closeButton->setIsEnabled(true); });
    }
    setButtonsEnabled(false);
}

void ShopPanel::onPaymentSuccess(const ProductEvent& event) {
    // Only the purchase that this shop asked for is credited, and only once.
    if (!isWaiting() || _paid || isClosing() || event.productId != _requested) {
        return;
    }
    _paid = true;
    _timeout.stop();
    onPaid(event.productId);
}

void ShopPanel::onPaymentFailed() {
    if (!isWaiting() || _paid || isClosing()) {
        return;
    }
    _requested.clear();
    _timeout.stop();
    setButtonsEnabled(true);
}

void ShopPanel::onProductsLoaded() {
    for (const auto& item : _items) {
        const ProductVO* product = Context::productsModel().getProductById(item->product().id);
        item->setActive(product != nullptr && product->active);
    }
}

void ShopPanel::setButtonsEnabled(bool enabled) {
    if (_closeButton) {
        _closeButton->setIsEnabled(enabled);
    }
    for (const auto& item : _items) {
        item->setBuyEnabled(enabled);
    }
}

} // namespace fendle
