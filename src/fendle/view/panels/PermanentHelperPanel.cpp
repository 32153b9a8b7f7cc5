/*
 * Builds a one-off booster offer from the record in its start parameters and turns a tap into a
 * payment and a grant. The record is parsed before anything else is made, because the labels,
 * picture, price and lock are read from it. The buy button is set up once from the player's level,
 * while the purchase step asks the live models again. A successful purchase closes the panel; a
 * failed payment opens an alert and leaves it open.
 */
#include "fendle/view/panels/PermanentHelperPanel.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/utils/AlignUtil.h"
#include "fendle/Context.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/components/ShopParts.h"

namespace fendle {
namespace {

using engine::Value;

} // namespace

PermanentHelperPanel::PermanentHelperPanel() {
    lockBackground = true;
    centerOnScreen = true;
}

bool PermanentHelperPanel::isUnlocked() const {
    // The bound is inclusive: with a minimum level of 5, a player at level 5 can buy and one at
    // level 4 cannot.
    return _helper.minLevel <= Context::userModel().xpLevel();
}

void PermanentHelperPanel::createChildren() {
    const std::string branch = PanelParts::branch("PermanentHelperPanel");
    _helper = HelperVO::from(initObj);
    ShopParts::card(*this, "panels/panelBack", branch + ".support");
    PanelParts::text(*this, branch + ".txtTitle",
                     PanelParts::lang("panel_permanentBoosters_title"));
    PanelParts::text(*this, branch + ".txtHelper", PanelParts::lang("helper_" + _helper.name));
    PanelParts::text(*this, branch + ".txtDescription",
                     PanelParts::lang("helper_" + _helper.name + "_descr"));
    makeHelper(branch);
    PanelParts::text(*this, branch + ".txtCost", std::to_string(_helper.cost));
    // Any currency other than coins is shown as cash, the same split onBuy() uses to pick the
    // balance.
    const bool coins = _helper.currency == UserModel::COINS_CURRENCY;
    PanelParts::image(*this, coins ? "bars/coin" : "bars/cash",
                      branch + (coins ? ".coinSymbol" : ".cashSymbol"));
    PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { close(); }});
    makeBuyButton(branch);
    Panel::createChildren();
}

void PermanentHelperPanel::makeHelper(const std::string& branch) {
    auto box = PanelParts::image(*this, "panels/permanentHelperBox", branch + ".helperBox");
    auto icon =
        engine::make<engine::Image>(Context::assetsManager().getTexture("helpers/" + _helper.name));
    // A layout that gives no numeric factor falls back to 1.
    const Value factor = core::LayoutManager::ask(branch + ".helperBox.fit");
    core::AlignUtil::fit(box, icon.get(), false, factor.isNumber() ? factor.asNumber() : 1);
    addChild(icon);
}

void PermanentHelperPanel::makeBuyButton(const std::string& branch) {
    const bool unlocked = isUnlocked();
    _buyButton = PanelParts::button(*this, "panels/buyButton", branch + ".buyButton",
                                    PanelParts::lang(unlocked ? "button_buy" : "button_locked"),
                                    {this, [this] { onBuy(); }});
    if (unlocked) {
        return;
    }
    _buyButton->setIsEnabled(false);
    if (!Context::isMobile()) {
        Context::popUpManager().assignToolTip(
            PanelParts::lang("tooltip_unlockHelper", _helper.minLevel), _buyButton.get());
    }
}

void PermanentHelperPanel::onBuy() {
    // Any stock other than zero counts as owned, so a booster the player already has is not
    // charged for again.
    if (!isUnlocked() || Context::helpersModel().getAmount(_helper.name) != 0) {
        return;
    }
    UserModel& user = Context::userModel();
    const bool coins = _helper.currency == UserModel::COINS_CURRENCY;
    const int balance = coins ? user.coins() : user.cash();
    // The removal is tried only when the balance covers the price, and the booster is granted only
    // if the removal reports success. With a price of 500 and 499 coins nothing is removed, and
    // the alert receives the currency that fell short.
    if (_helper.cost <= balance &&
        (coins ? user.removeCoins(_helper.cost) : user.removeCash(_helper.cost))) {
        Context::helpersModel().addPermanentHelper(_helper.name);
        close();
        return;
    }
    Context::dispatcher()->dispatch(OpenAlertEvent::NO_CURRENCY_ALERT,
                                    {.initObj = Value(_helper.currency)});
}

void PermanentHelperPanel::onDispose() {
    // The button is still null if the panel is disposed of before its children are made.
    if (_buyButton) {
        Context::popUpManager().clearToolTip(_buyButton.get());
    }
    Panel::onDispose();
}

} // namespace fendle
