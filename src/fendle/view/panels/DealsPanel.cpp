/*
 * Offers the first special offer of ProductsModel and hands its purchase to ShopPurchase, which
 * calls back to lock the buttons, to free the close button and to report the payment. On payment
 * the coins are credited locally, the lives are requested from LivesModel, and the deal is
 * switched off through SetupMap, which the buy button's state depends on. With no offer the panel
 * still opens, but without prices and with buying disabled.
 */
#include "fendle/view/panels/DealsPanel.h"

#include "engine/base/Numbers.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/ProductEvent.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/ProductsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/panels/AddCurrencyPanel.h"

namespace fendle {
namespace {

using engine::Value;

constexpr double START_ALPHA = 0.2;
/// The deal's lives are the same day in every language.
constexpr std::string_view LIVES_TEXT = "24 Hours";
constexpr std::string_view COINS_CAPTION = "Coins:";
constexpr std::string_view LIVES_CAPTION = "Lives:";

} // namespace

// The panel hears the store from its making, so that no outcome slips past it.
DealsPanel::DealsPanel()
    : _purchase(*this, {.setButtonsEnabled = [this](bool enabled) { setButtonsEnabled(enabled); },
                        .enableClose = [this] { _closeButton->setIsEnabled(true); },
                        .paid = [this](const std::string&) { onPaid(); }}) {}

// The same small, faint state serves as the start of opening and the end of closing. It is set
// before the base class initialises the panel; without a start position the panel grows from (0,
// 0).
void DealsPanel::init() {
    const engine::Point from = startPos.value_or(engine::Point{});
    transition = core::PanelTransition::both(
        {.x = from.x, .y = from.y, .scaleX = 0, .scaleY = 0, .alpha = START_ALPHA});
    Panel::init();
}

std::string DealsPanel::path(std::string_view member) const {
    return _branch + "." + std::string(member);
}

void DealsPanel::createChildren() {
    _branch = PanelParts::branch("DealsPanel");
    // The mark is only ever set here, never cleared, so a later opening by hand leaves it standing
    // and DailyBonusPanel does not offer the deal again.
    if (initObj.isObject() && initObj["shownAutomatically"].asBool()) {
        shownAutomatically = true;
    }
    ShopParts::card(*this, "panels/goalAlertBack", path("support"));
    PanelParts::image(*this, "panels/panelHeader", path("header"));
    PanelParts::image(*this, "panels/offerHolder", path("offerHolder"));
    _closeButton = PanelParts::closeButton(*this, path("closeButton"), {this, [this] { close(); }});
    PanelParts::text(*this, path("txtTitle"), PanelParts::lang("panel_deals_title"));
    PanelParts::text(*this, path("txtBody"), PanelParts::lang("panel_deals_body"));
    PanelParts::text(*this, path("txtFooter"), PanelParts::lang("panel_deals_footer"));
    _buyButton =
        PanelParts::button(*this, "panels/buyButton", path("buyButton"),
                           PanelParts::lang("button_purchase"), {this, [this] { onBuy(); }});
    const std::vector<ProductVO> offers = Context::productsModel().specialOffers();
    if (!offers.empty()) {
        // The panel keeps its own copy, so the price shown and the product bought stay the same
        // while it is open.
        _offer = offers.front();
        makeOffer();
    }
    _buyButton->setIsEnabled(SetupMap::DEAL_ALLOWED && _offer.has_value());
    PanelParts::image(*this, "panels/blueGlorpDecor", path("decor1"))->setTouchable(false);
    Panel::createChildren();
}

void DealsPanel::makeOffer() {
    ShopParts::fitted(*this, "icons/coins2", path("currencyIcon"));
    PanelParts::text(*this, path("txtCurrencyTitle"), std::string(COINS_CAPTION));
    PanelParts::text(*this, path("txtLivesTitle"), std::string(LIVES_CAPTION));
    PanelParts::text(*this, path("txtCurrency"), std::to_string(ShopParts::awardAmount(*_offer)));
    ShopParts::fitted(*this, "icons/lives2", path("lifeIcon"));
    PanelParts::text(*this, path("txtLives"), std::string(LIVES_TEXT));
    PanelParts::image(*this, "panels/plus", path("plus"))->setTouchable(false);
    PanelParts::image(*this, "panels/discountDecor", path("discountIcon"))->setTouchable(false);
    _priceTag = ShopParts::priceTag(*this, _branch, *_offer, !Context::isMobile());
}

void DealsPanel::onBuy() {
    if (_offer) {
        _purchase.buy(_offer->id, AddCurrencyPanel::PAYMENT_TIMEOUT);
    }
}

void DealsPanel::onPaid() {
    // Only this type credits coins and closes the panel by itself; the steps after it run for any
    // type.
    if (_offer->type == ProductVO::SPECIAL_OFFER_TYPE) {
        Context::userModel().alterCoins(ShopParts::awardAmount(*_offer));
        // The day of lives was booked with the coins: the panel closes once they are read back,
        // or once reading them has failed.
        Context::livesModel().getLives({this, [this](const Value&) { close(); }});
    }
    // Switched off before the event goes out, so its listeners already find the deal gone, and the
    // buy button stays disabled if the buttons are enabled again.
    SetupMap::DEAL_ALLOWED = false;
    Context::dispatcher()->dispatch(ProductEvent::DEAL_SUCCEED);
    ShopParts::reportPurchase(_offer->type, _offer->id);
}

void DealsPanel::setButtonsEnabled(bool enabled) {
    // Buying also needs the deal to be on, closing does not: after a payment, enabling the buttons
    // frees only the close button.
    _buyButton->setIsEnabled(enabled && SetupMap::DEAL_ALLOWED);
    _closeButton->setIsEnabled(enabled);
}

} // namespace fendle
