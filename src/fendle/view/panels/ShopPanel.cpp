/*
 * Holds what the shops share: the frame, the product rows, the link to the purchase flow and the
 * pausing of the level. A derived shop calls buildShop() first, since it sets the layout branch
 * and makes the rows, then adds rows and decorations in the order it wants, and ends with
 * finishBuilding(). Store events update the rows or start a purchase, and the purchase helper
 * calls back to lock or release the buttons.
 */
#include "fendle/view/panels/ShopPanel.h"

#include "core/managers/LayoutManager.h"
#include "fendle/Context.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/ProductsModel.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/components/ShopParts.h"

namespace fendle {
namespace {

using engine::Value;

} // namespace

// The shop hears the store from its making, so that no outcome slips past it.
ShopPanel::ShopPanel()
    : _purchase(*this, {.setButtonsEnabled = [this](bool enabled) { setButtonsEnabled(enabled); },
                        .enableClose = [this] { _closeButton->setIsEnabled(true); },
                        .paid = [this](const std::string& productId) { onPaid(productId); }}) {
    setupListeners();
}

void ShopPanel::init() {
    if (Context::isMobile()) {
        // Replaced ahead of the base init(), so the mobile transition is in place when the panel
        // is initialised.
        transition = core::PanelTransition::both({.x = 0, .y = 0, .alpha = 0});
    }
    Panel::init();
}

void ShopPanel::setupListeners() {
    engine::EventDispatcher* root = Context::dispatcher();
    listen(root, ProductEvent::PRODUCTS_LOADED, [this] { onProductsLoaded(); });
    listen(root, ProductEvent::REQUEST_PRODUCT_BUY,
           [this](const ProductEvent& event) { _purchase.buy(event.productId, paymentTimeout()); });
}

std::string ShopPanel::path(std::string_view member) const {
    return _branch + "." + std::string(member);
}

void ShopPanel::buildShop(const Look& look, const std::vector<ProductVO>& products,
                          double extraGap) {
    _branch = PanelParts::branch(look.className);
    // The offset is added to the current position and the rows are appended to _items, so this
    // must run only once per panel.
    setY(y() + PanelParts::stageOffsetY());
    ShopParts::card(*this, "panels/panelBack", path("support"));
    PanelParts::image(*this, "panels/panelHeader", path("header"));
    PanelParts::text(*this, path("txtTitle"), PanelParts::lang(look.titleKey));
    _closeButton =
        PanelParts::closeButton(*this, path("closeButton"), {this, [this] { closeShop(); }});
    // The layout's gap is taken as a whole number and the caller's extra is added unrounded: 10
    // and 2.5 give 12.5.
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
    // Kept apart from buildShop(), so that a derived shop decides what is added before and after
    // the rows.
    addChild(_packages);
}

void ShopPanel::addDecorations(std::string_view decoration, std::string_view glorp) {
    PanelParts::image(*this, decoration, path("decor1"))->setTouchable(false);
    if (!Context::isMobile()) {
        auto hanging = PanelParts::image(*this, glorp, path("decor2"));
        hanging->setTouchable(false);
        // Upside down, hanging from the place where the layout puts its top.
        hanging->setScaleY(-hanging->scaleY());
        // A negative vertical scale draws the picture upwards from its origin. With a top at 40
        // and a height of 100 it would cover -60 to 40; moving it down by its height brings it
        // back to 40 to 140.
        hanging->setY(hanging->y() + hanging->height());
    }
}

void ShopPanel::finishBuilding() {
    Panel::createChildren();
    // The level is paused only once the shop is fully built; closeShop() is the counterpart that
    // resumes it.
    Context::gameModel().pauseGame();
}

void ShopPanel::closeShop() {
    ShopParts::resumeLevel();
    close();
}

void ShopPanel::onProductsLoaded() {
    for (const auto& item : _items) {
        const ProductVO* product = Context::productsModel().getProductById(item->product().id);
        // A product the store no longer lists is treated like an inactive one.
        item->setActive(product != nullptr && product->active);
    }
}

void ShopPanel::setButtonsEnabled(bool enabled) {
    // The purchase flow is wired up in the constructor, so this can be reached before buildShop()
    // has made the close button; the row list is then simply empty.
    if (_closeButton) {
        _closeButton->setIsEnabled(enabled);
    }
    for (const auto& item : _items) {
        item->setBuyEnabled(enabled);
    }
}

} // namespace fendle
