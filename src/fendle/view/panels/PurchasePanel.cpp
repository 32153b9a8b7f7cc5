/*
 * Offers one package of the booster named in the start parameters and reports back to the opener
 * when it closes. Building the panel resolves both the booster's record and the opener's callback,
 * and the buy step leaves payment and stock to the booster model. Buying and dismissing both end
 * in the close hook, so the opener is notified from that one place. The callback number is kept
 * beside the callback itself, because the booster selector is answered by number.
 */
#include "fendle/view/panels/PurchasePanel.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "fendle/Context.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/view/alerts/AlertCallbacks.h"
#include "fendle/view/bars/CoinsBar.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/components/ShopParts.h"
#include "fendle/view/panels/BoostersSelector.h"

namespace fendle {
namespace {

using engine::Value;

} // namespace

PurchasePanel::PurchasePanel() {
    lockBackground = true;
    centerOnScreen = true;
}

void PurchasePanel::createChildren() {
    const std::string branch = PanelParts::branch("PurchasePanel");
    _helper = initObj["helper"].asText();
    _callbackId = initObj["callback"].asInt();
    // The in-level bar hands its callback over by number; the booster selector keeps its own.
    _callback = AlertCallbacks::take(_callbackId);
    // The record may be missing. The panel is then still built, with a quantity of "x0" and a
    // price of 0.
    const HelperVO* booster = Context::helpersModel().getHelper(_helper);
    ShopParts::card(*this, "panels/panelBack", branch + ".support");
    if (Panel::PANEL_HEADER) {
        PanelParts::image(*this, "panels/panelHeader", branch + ".header");
    }
    _closeButton =
        PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { close(); }});
    PanelParts::text(*this, branch + ".txtTitle", PanelParts::lang("panel_purchase_title"));
    PanelParts::text(*this, branch + ".txtBody", PanelParts::lang("helper_" + _helper));
    PanelParts::text(*this, branch + ".txtFooter",
                     PanelParts::lang("helper_" + _helper + "_descr"));
    makeBooster(branch);
    PanelParts::text(*this, branch + ".txtQuantity",
                     "x" + std::to_string(booster ? booster->inPackage : 0));
    makeBuyButton(branch, booster ? booster->cost : 0);
    makeDecorations(branch);
    if (Context::isMobile()) {
        auto coins = engine::make<CoinsBar>();
        core::LayoutManager::position(coins.get(), Value(branch + ".coinsBar"));
        addChild(coins);
    }
    Panel::createChildren();
}

void PurchasePanel::makeBooster(const std::string& branch) {
    PanelParts::image(*this, "panels/unlockedBoosterSupport", branch + ".boosterSupport");
    const std::string picture = "helpers/" + _helper;
    // The picture is optional: without a texture of that name the support stays empty and the rest
    // of the panel is unaffected.
    if (Context::assetsManager().hasTexture(picture)) {
        ShopParts::fitted(*this, picture, branch + ".picture", true);
    }
}

void PurchasePanel::makeBuyButton(const std::string& branch, int cost) {
    _buyButton = PanelParts::button(*this, "panels/playOnButton", branch + ".buyButton",
                                    PanelParts::lang("buyFor_label"), {this, [this] { onBuy(); }});
    auto coin = PanelParts::image(*this, "panels/coin", branch + ".coinSymbol");
    auto price = PanelParts::text(*this, branch + ".txtCost", std::to_string(cost));
    // The coin and the price are separate children of the panel, laid out on their own, so each
    // has to be tied to the button here.
    ShopParts::rideOn(*_buyButton, *coin);
    ShopParts::rideOn(*_buyButton, *price);
}

void PurchasePanel::makeDecorations(const std::string& branch) {
    PanelParts::image(*this, "panels/muffinDecor", branch + ".decor1")->setTouchable(false);
    PanelParts::image(*this, "panels/blueGlorpDecor", branch + ".decor2");
    PanelParts::image(*this, "panels/giftsDecor2", branch + ".decor3");
}

void PurchasePanel::onBuy() {
    // Too few coins: the model opens the no-currency alert over this panel, which stays open.
    if (Context::helpersModel().buyHelperPackage(_helper)) {
        // Disabled before closing, so that another tap while the panel goes away cannot buy a
        // second package.
        _buyButton->setIsEnabled(false);
        close();
    }
}

void PurchasePanel::onClose() {
    _closeButton->setIsEnabled(false);
    // Exactly one of the two routes runs. An empty callback means the number was not handed over
    // as a function, so the selector gets the number and the booster's name to find its own.
    if (_callback) {
        _callback();
    } else {
        BoostersSelector::purchaseClosed(_callbackId, _helper);
    }
}

} // namespace fendle
