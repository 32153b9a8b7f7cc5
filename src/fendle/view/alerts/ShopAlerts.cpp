/*
 * Builds the alerts that tell the player a resource has run out and offer the way to its shop.
 * ShopAlert lays out the card from a Look and fixes the order of the add press, while the
 * subclasses decide which panel opens and what cancelling does. NoCurrencyAlert also pauses the
 * level while it is open; NoLivesAlert leaves the level alone.
 */
#include "fendle/view/alerts/ShopAlerts.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "fendle/Context.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/components/ShopParts.h"
#include "fendle/view/panels/AddLivesPanel.h"

namespace fendle {
namespace {

using engine::Value;

void openPanel(OpenPanelEvent::Type id, Value initObj) {
    OpenPanelEvent event;
    event.initObj = std::move(initObj);
    // Panels are centred on the web only.
    event.centerOnScreen = !Context::isMobile();
    Context::dispatcher()->dispatch(id, event);
}

} // namespace

ShopAlert::ShopAlert(Look look) : _look(look) {
    lockBackground = true;
    centerOnScreen = true;
}

void ShopAlert::createChildren() {
    const std::string branch = PanelParts::branch(_look.className);
    support = PanelParts::image(*this, "panels/alertBack", branch + ".support");
    header = PanelParts::image(*this, "panels/exitGameDecor", branch + ".header");
    header->setTouchable(false);
    icon = Context::assetsManager().getTexture(_look.icon);
    iconPosition = core::LayoutManager::askPoint(Value(branch + ".icon"));
    message = PanelParts::lang(_look.message);
    messageStyle = core::LayoutManager::askStyle(Value(branch + ".messageStyle"));
    _addButton =
        PanelParts::button(*this, "panels/okButton", branch + "." + std::string(_look.addMember),
                           PanelParts::lang(_look.addLabel), {this, [this] { onAdd(); }});
    // The close button goes through onCancel, so a subclass can tell a refusal from a press on the
    // add button.
    closeButton =
        PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { onCancel(); }});
    closeButtonOffset = core::LayoutManager::askPoint(Value(branch + ".closeButtonOffset"));
    Alert::createChildren();
}

void ShopAlert::onAdd() {
    _addButton->setIsEnabled(false);
    // Closing comes before the shop: the currency alert resumes the level as it closes, and in the
    // other order that could undo the shop's pause.
    close();
    openShop();
}

NoCurrencyAlert::NoCurrencyAlert()
    : ShopAlert({.className = "NoCurrencyAlert",
                 .icon = "icons/coins",
                 .message = "alert_noCoins_body",
                 .addMember = "addCurrencyButton",
                 .addLabel = "button_addCoins"}) {}

void NoCurrencyAlert::createChildren() {
    ShopAlert::createChildren();
    Context::gameModel().pauseGame();
}

void NoCurrencyAlert::openShop() {
    // Hands its own start parameters on, so the shop gets what the opener of this alert supplied.
    openPanel(OpenPanelEvent::ADD_CURRENCY_PANEL, initObj);
}

// Closing is enough, since onClose resumes the level.
void NoCurrencyAlert::onCancel() {
    close();
}

void NoCurrencyAlert::onClose() {
    // However it goes, the close button is off and the level runs on; the shop it may open
    // pauses the level again.
    closeButton->setIsEnabled(false);
    ShopParts::resumeLevel();
}

NoLivesAlert::NoLivesAlert()
    : ShopAlert({.className = "NoLivesAlert",
                 .icon = "panels/addLivesDecor",
                 .message = "alert_noLives_body",
                 .addMember = "addLivesButton",
                 .addLabel = "button_addLives"}) {}

void NoLivesAlert::openShop() {
    // Unlike the currency shop, this panel gets no start parameters.
    openPanel(OpenPanelEvent::ADD_LIVES_PANEL, nullptr);
}

void NoLivesAlert::onCancel() {
    close();
    // Reached only when the player declines; the add button goes straight to the panel.
    AddLivesPanel::offerPromotion();
}

} // namespace fendle
