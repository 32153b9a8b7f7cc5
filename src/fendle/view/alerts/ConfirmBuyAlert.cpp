/*
 * Asks the player to confirm a purchase and, on consent, runs the callback that the opener left
 * with `AlertCallbacks`. The game is paused once the pop-up is built, and `onClose` is the
 * counterpart that resumes the level. Cancelling closes without running the callback.
 */
#include "fendle/view/alerts/ConfirmBuyAlert.h"

#include "core/managers/LayoutManager.h"
#include "fendle/Context.h"
#include "fendle/model/GameModel.h"
#include "fendle/view/alerts/AlertCallbacks.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/components/ShopParts.h"

namespace fendle {
namespace {

using engine::Value;

} // namespace

ConfirmBuyAlert::ConfirmBuyAlert() {
    lockBackground = true;
    centerOnScreen = true;
}

void ConfirmBuyAlert::createChildren() {
    const std::string branch = PanelParts::branch("ConfirmBuyAlert");
    // Taking removes the callback from the waiting ones, so this must happen once per pop-up.
    // Numbers of kept callbacks start at 1; 0 or an unknown number gives an empty callback, which
    // `onPurchase` checks for.
    _callback = AlertCallbacks::take(initObj["callback"].asInt());
    support = ShopParts::card(*this, "panels/panelBack", branch + ".support");
    header = PanelParts::image(*this, "panels/panelHeader", branch + ".header");
    title = PanelParts::lang("alert_confirmBuy_title");
    titleStyle = core::LayoutManager::askStyle(Value(branch + ".titleStyle"));
    message = PanelParts::lang("alert_confirmBuy_body");
    messageStyle = core::LayoutManager::askStyle(Value(branch + ".messageStyle"));
    _purchaseButton =
        PanelParts::button(*this, "panels/okButton", branch + ".purchaseButton",
                           PanelParts::lang("button_purchase"), {this, [this] { onPurchase(); }});
    _cancelButton = PanelParts::button(*this, "panels/cancelButton", branch + ".cancelButton",
                                       PanelParts::lang("button_cancel"),
                                       {this, [this] {
                                            _cancelButton->setIsEnabled(false);
                                            close();
                                        }});
    Alert::createChildren();
    Context::gameModel().pauseGame();
}

void ConfirmBuyAlert::onPurchase() {
    // The button is disabled first so that a second press cannot buy twice, and the callback runs
    // only after `close()` has been called.
    _purchaseButton->setIsEnabled(false);
    close();
    if (_callback) {
        _callback();
    }
}

void ConfirmBuyAlert::onClose() {
    ShopParts::resumeLevel();
}

} // namespace fendle
