/*
 * Sells packages of one currency, chosen by isCoins() from the start parameters; that choice
 * decides the catalogue rows, the title and the currency given to each item. A booked payment
 * comes back through onPaid(), which credits the balance by the product's own type, closes the
 * shop and reports the purchase.
 */
#include "fendle/view/panels/AddCurrencyPanel.h"

#include "core/managers/LayoutManager.h"
#include "fendle/Context.h"
#include "fendle/model/ProductsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

/// A mark of value on the web: a picture with its text, laid out from the picture's place.
void makeMark(core::Panel& panel, const std::string& path, std::string_view texture,
              std::string_view key) {
    auto mark = PanelParts::image(panel, texture, path);
    mark->setTouchable(false);
    auto label = PanelParts::text(panel, path + ".label", PanelParts::lang(key));
    // The label's layout place counts from the mark: a label at 10 beside a mark at 200 ends at
    // 210.
    label->setPosition(label->x() + mark->x(), label->y() + mark->y());
}

} // namespace

bool AddCurrencyPanel::isCoins() const {
    // Only a shop opened without a currency defaults to coins; any other value is cash.
    return initObj.isNull() || initObj.isUndefined() ||
           (initObj.isText() && initObj.asText() == UserModel::COINS_CURRENCY);
}

void AddCurrencyPanel::createChildren() {
    const ProductsModel& products = Context::productsModel();
    const std::vector<ProductVO> rows =
        isCoins() ? products.coinsProducts() : products.cashProducts();
    // On mobile five rows get the gap of 25 and six get 0.
    const bool shortList = Context::isMobile() && rows.size() < SHORT_LIST_ROWS;
    buildShop({.className = "AddCurrencyPanel",
               .titleKey = isCoins() ? "panel_addCoins_title" : "panel_addCash_title"},
              rows, shortList ? SHORT_LIST_GAP : 0);
    if (!Context::isMobile()) {
        makeValueMarks();
    }
    addRows();
    addDecorations("panels/addCurrencyDecor", "panels/purpleGlorp");
    finishBuilding();
}

engine::Ref<ShopItem> AddCurrencyPanel::makeItem(int row, const ProductVO& product) {
    return engine::make<CurrencyItem>(
        row, product,
        std::string(isCoins() ? UserModel::COINS_CURRENCY : UserModel::CASH_CURRENCY));
}

void AddCurrencyPanel::makeValueMarks() {
    // The texts are the same in the cash shop, since these keys don't depend on isCoins().
    makeMark(*this, path("goodValue"), "goodValue", "panel_addCoins_goodValue");
    makeMark(*this, path("bestValue"), "bestValue", "panel_addCoins_bestValue");
}

void AddCurrencyPanel::onPaid(const std::string& productId) {
    const ProductVO* product = Context::productsModel().getProductById(productId);
    if (product == nullptr) {
        // Booked, but not of this catalogue: nothing to show for it here.
        closeShop();
        return;
    }
    UserModel& user = Context::userModel();
    // A product of another type changes no balance here, but the shop still closes and the
    // purchase is reported.
    if (product->type == ProductVO::COINS_TYPE) {
        user.alterCoins(ShopParts::awardAmount(*product));
    } else if (product->type == ProductVO::CASH_TYPE) {
        user.alterCash(ShopParts::awardAmount(*product));
    }
    // The copy is taken before the shop closes, so the report doesn't rely on a pointer into the
    // catalogue.
    const ProductVO bought = *product;
    closeShop();
    ShopParts::reportPurchase(bought.type, productId, bought.award);
}

} // namespace fendle
