/*
 * Builds three alerts on one shared card: makeCard draws the backing and the header ribbon and
 * fills the title, the message and their styles, which belong to the base alert. Each
 * createChildren finds its layout branch, calls makeCard, adds its own pictures and button, and
 * hands over to Alert::createChildren last, once those fields are filled. The offline and coin
 * alerts close on their button, while the update alert's button opens the store's address and does
 * not call close.
 */
#include "fendle/view/alerts/SystemAlerts.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/utils/DisplayUtil.h"
#include "engine/host/Device.h"
#include "engine/host/Host.h"
#include "engine/scene/SliceImage.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::Value;

/// The card, its ribbon, the title and the message that the three share, by the alert's branch.
engine::Ref<engine::DisplayObject> makeCard(core::Alert& alert, const std::string& branch,
                                            std::string_view back, std::string& title,
                                            std::optional<core::TextStyle>& titleStyle,
                                            std::string& message,
                                            std::optional<core::TextStyle>& messageStyle,
                                            std::string_view stem, const Value& argument) {
    engine::Ref<engine::DisplayObject> card;
    const std::string gridPath = branch + ".support.grid";
    // The rectangle is asked for only when the layout holds the path, so a branch without a
    // support.grid entry falls through to the plain picture below.
    const auto grid = core::LayoutManager::has(gridPath)
                          ? core::LayoutManager::askRectangle(Value(gridPath))
                          : std::nullopt;
    if (grid) {
        // A card cut into nine keeps its crust's width at any size.
        card = engine::make<engine::SliceImage>(Context::assetsManager().getTexture(back), grid);
        // The sliced card is placed and added by hand, before the header, so the ribbon lies over
        // it as it does over the plain picture.
        core::LayoutManager::apply(card.get(), Value(branch + ".support"));
        alert.addChild(card);
    } else {
        card = PanelParts::image(alert, back, branch + ".support");
    }
    PanelParts::image(alert, "panels/panelHeader", branch + ".header");
    // The stem picks both texts: "offline" reads alert_offline_title and alert_offline_body. The
    // argument, which is the alert's initObj, goes to the body only.
    title = PanelParts::lang("alert_" + std::string(stem) + "_title");
    titleStyle = core::LayoutManager::askStyle(Value(branch + ".titleStyle"));
    message = PanelParts::lang("alert_" + std::string(stem) + "_body", argument);
    messageStyle = core::LayoutManager::askStyle(Value(branch + ".messageStyle"));
    return card;
}

} // namespace

OfflineAlert::OfflineAlert() {
    lockBackground = true;
    centerOnScreen = true;
}

void OfflineAlert::createChildren() {
    const std::string branch = PanelParts::branch("OfflineAlert");
    support = makeCard(*this, branch, "panels/alertBack", title, titleStyle, message, messageStyle,
                       "offline", initObj);
    _okButton = PanelParts::button(*this, "panels/okButton", branch + ".okButton",
                                   PanelParts::lang("button_ok"), {this, [this] { close(); }});
    Alert::createChildren();
}

UpdateAppAlert::UpdateAppAlert() {
    lockBackground = true;
    centerOnScreen = true;
}

// The table is keyed by the platform name that getPlatform returns. A table that is not an object,
// or one without that platform, gives an empty string, which onUpdate takes as nothing to open.
std::string UpdateAppAlert::storeAddress() {
    const Value& table = SetupMap::MOBILE_STORE_URLS;
    if (!table.isObject()) {
        return "";
    }
    const Value* address = table.find(core::DisplayUtil::getPlatform(Context::isMobile()));
    return address ? address->asText() : "";
}

void UpdateAppAlert::createChildren() {
    const std::string branch = PanelParts::branch("UpdateAppAlert");
    support = makeCard(*this, branch, "panels/alertBack", title, titleStyle, message, messageStyle,
                       "updateApp", initObj);
    _updateButton =
        PanelParts::button(*this, "panels/okButton", branch + ".updateButton",
                           PanelParts::lang("button_update"), {this, [this] { onUpdate(); }});
    Alert::createChildren();
}

void UpdateAppAlert::onUpdate() {
    _updateButton->setIsEnabled(false);
    const std::string address = storeAddress();
    // The device is reached only through a running host, so both the address and the host are
    // checked before the call.
    if (!address.empty() && engine::Host::exists()) {
        engine::Host::current().device().openAddress(address);
    }
}

AwardCoinAlert::AwardCoinAlert() {
    lockBackground = true;
    centerOnScreen = true;
}

void AwardCoinAlert::createChildren() {
    const std::string branch = PanelParts::branch("AwardCoinAlert");
    support = makeCard(*this, branch, "panels/panelBack", title, titleStyle, message, messageStyle,
                       "awardCoin", initObj);
    PanelParts::image(*this, "panels/highlighter", branch + ".highlighter");
    PanelParts::image(*this, "icons/coinIcon", branch + ".coin");
    // The decorations take no touches, so one that overlaps another part of the card does not
    // swallow a press meant for it.
    PanelParts::image(*this, "panels/blueGlorpDecor", branch + ".decor1")->setTouchable(false);
    PanelParts::image(*this, "panels/giftsDecor2", branch + ".decor2")->setTouchable(false);
    _okButton = PanelParts::button(*this, "panels/okButton", branch + ".okButton",
                                   PanelParts::lang("button_ok"), {this, [this] { close(); }});
    Alert::createChildren();
}

} // namespace fendle
