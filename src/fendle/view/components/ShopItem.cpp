/*
 * Builds the rows of the shop for currency and for lives. The shared base holds the product, the
 * layout branch and the buy button, which dispatches a purchase request with the product's id and
 * leaves the buying to the listener. Each kind of row adds its own text and price tag between the
 * front and the button. The button is made last in both constructors, and setActive and
 * setBuyEnabled need it to exist.
 */
#include "fendle/view/components/ShopItem.h"

#include <utility>

#include "core/managers/LayoutManager.h"
#include "core/utils/StringUtil.h"
#include "fendle/Context.h"
#include "fendle/events/ProductEvent.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

constexpr std::string_view BACK = "panels/currencyItem";
constexpr std::string_view ARROW = "panels/smallArrow";
constexpr std::string_view BUY_SKIN = "panels/buyItemButton";
constexpr std::string_view CASH_ICON_STEM = "icons/gold";
constexpr std::string_view COINS_ICON_STEM = "icons/coins";
constexpr std::string_view LIVES_ICON_STEM = "icons/lives";

} // namespace

ShopItem::ShopItem(std::string_view className, int row, ProductVO product,
                   std::string_view iconStem)
    : _branch(PanelParts::branch(className)),
      _row(row),
      _product(std::move(product)),
      _iconStem(iconStem) {}

std::string ShopItem::path(std::string_view member) const {
    return _branch + "." + std::string(member);
}

void ShopItem::buildFront() {
    PanelParts::image(*this, BACK, path("support"));
    // Rows count from 0 but icons from 1: row 0 of a cash currency shows "icons/gold1".
    ShopParts::fitted(*this, _iconStem + std::to_string(_row + 1), path("icon"));
    ShopParts::fitted(*this, ARROW, path("arrow"));
}

void ShopItem::buildBuyButton() {
    _buyButton = PanelParts::button(*this, BUY_SKIN, path("buyButton"),
                                    PanelParts::lang("button_buy"), {this, [this] { onBuy(); }});
}

void ShopItem::onBuy() {
    Context::dispatcher()->dispatch(ProductEvent::REQUEST_PRODUCT_BUY, {.productId = _product.id});
}

// The opacity also serves as the record of the row's state, which setBuyEnabled reads back.
void ShopItem::setActive(bool active) {
    setAlpha(active ? 1 : DIMMED_ALPHA);
    _buyButton->setIsEnabled(active);
}

void ShopItem::setBuyEnabled(bool enabled) {
    // Switching buying on again must not wake a dimmed row, so only a row at full opacity gets its
    // button back.
    _buyButton->setIsEnabled(enabled && alpha() == 1);
}

// The base is initialised before _currency, so the comparison reads the currency before it is
// moved from.
CurrencyItem::CurrencyItem(int row, ProductVO product, std::string currency)
    : ShopItem("CurrencyItem", row, std::move(product),
               currency == UserModel::COINS_CURRENCY ? COINS_ICON_STEM : CASH_ICON_STEM),
      _currency(std::move(currency)) {
    buildFront();
    // The parameter `product` has been moved into the base by now and hides the accessor of the
    // same name, so the stored product is reached through `this`.
    PanelParts::text(*this, path("txtCurrency"),
                     core::StringUtil::addDigitSeparators(ShopParts::awardAmount(this->product())));
    _priceTag = ShopParts::priceTag(*this, PanelParts::branch("CurrencyItem"), this->product(),
                                    true, "panel_addCoins_save");
    // An empty old cost field means that the tag shows no saving. With a price at y 20 and an
    // offset of 6, the price moves to 26.
    if (!_priceTag.txtOldCost) {
        // Without a saving the price alone stands in the middle of the row.
        const double drop = core::LayoutManager::ask(path("txtCost.noReductionOffset")).asInt();
        _priceTag.txtCost->setY(_priceTag.txtCost->y() + drop);
    }
    buildBuyButton();
}

LifeItem::LifeItem(int row, ProductVO product)
    : ShopItem("LifeItem", row, std::move(product), LIVES_ICON_STEM) {
    buildFront();
    PanelParts::text(*this, path("txtDescription"), PanelParts::lang(this->product().locale));
    _priceTag = ShopParts::priceTag(*this, PanelParts::branch("LifeItem"), this->product(), false);
    buildBuyButton();
}

// A request to activate is overruled when the purchase would bring nothing: a refill at full lives
// or a slot at the maximum of slots stays dimmed. Other packages follow the argument alone.
void LifeItem::setActive(bool active) {
    const std::string package = product().award.asText();
    const LivesModel& lives = Context::livesModel();
    const bool useless = (package == LivesModel::REFILL_PACKAGE && lives.hasMaximumLives()) ||
                         (package == LivesModel::SLOT_PACKAGE && lives.hasMaximumSlots());
    ShopItem::setActive(active && !useless);
}

} // namespace fendle
