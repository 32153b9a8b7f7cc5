/*
 * Sells lives packages and, when the shop closes with no whole life left, points the player to a
 * promoted game. createChildren() builds the panel and on mobile then checks the store; a booked
 * payment goes through onPaid(), which reads the lives before it closes the shop. Both paths close
 * through the closeShop() override, where the promotion is offered.
 */
#include "fendle/view/panels/AddLivesPanel.h"

#include "core/events/ScreenEvent.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/controller/RunSettings.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/ProductsModel.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view PROMO_SCREEN = "promoScreen";

} // namespace

void AddLivesPanel::createChildren() {
    buildShop({.className = "AddLivesPanel", .titleKey = "panel_addLives_title"},
              Context::productsModel().livesProducts());
    addRows();
    addDecorations("panels/addLivesDecor", "panels/blueGlorpDecor");
    finishBuilding();
    // The check comes after finishBuilding() because it may close the panel straight away.
    if (Context::isMobile() && !SetupMap::MOBILE_SIMULATOR_TESTING) {
        checkStore();
    }
}

void AddLivesPanel::checkStore() {
    ProductsModel& products = Context::productsModel();
    if (!products.paymentsServiceReady()) {
        // closeShop() may itself dispatch a promotion, which then goes out before this alert.
        closeShop();
        Context::dispatcher()->dispatch(
            OpenAlertEvent::SERVER_ERROR_ALERT,
            {.initObj = Value::object(
                 {{"type", "simpleError"}, {"error", "alert_serverError_paymentsService"}})});
    } else if (!products.productsLoaded() && !products.productsPending()) {
        // A load that is done or still running isn't started a second time.
        products.loadMobileProducts();
    }
}

engine::Ref<ShopItem> AddLivesPanel::makeItem(int row, const ProductVO& product) {
    auto item = engine::make<LifeItem>(row, product);
    item->setActive(product.active);
    return item;
}

void AddLivesPanel::onPaid(const std::string& productId) {
    // The server booked the package: its lives are read back before the shop goes, and a
    // failed read closes it all the same, leaving the lives shown until the next load.
    Context::livesModel().getLives({this, [this, productId](const Value&) {
                                        // closeShop() tests fullLives() for the promotion, so
                                        // closing before the read would judge by the count from
                                        // before the purchase.
                                        closeShop();
                                        ShopParts::reportPurchase(ProductVO::LIVES_TYPE, productId);
                                    }});
}

void AddLivesPanel::closeShop() {
    // A second call while the panel is closing stops here, so the promotion isn't offered twice.
    if (isClosing()) {
        return;
    }
    ShopPanel::closeShop();
    offerPromotionWithoutLives();
}

void AddLivesPanel::offerPromotionWithoutLives() {
    if (Context::livesModel().fullLives() == 0) {
        offerPromotion();
    }
}

void AddLivesPanel::offerPromotion() {
    if (!RunSettings::hasLivesPromoData()) {
        return;
    }
    if (Context::isMobile()) {
        core::ScreenEvent request;
        request.screenName = std::string(PROMO_SCREEN);
        request.initObj =
            Value::object({{"spotlightGame", RunSettings::livesPromoData["game_name"]}});
        Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN, request);
    } else {
        Context::dispatcher()->dispatch(OpenPanelEvent::CROSS_PROMOTION_PANEL);
    }
}

} // namespace fendle
