/*
 * Shows the picture of the lives promotion held by PromotionScreen and turns a press on the frame
 * or on the play button into one visit to the promotion's address. The children are added from
 * back to front, with the picture either taken from the loaded textures or fetched into its place
 * later. Playing closes the panel, opens the address if it may be opened, and posts the
 * statistics. The play button's enabled state is also the record that the offer has been played.
 */
#include "fendle/view/panels/CrossPromotionPanel.h"

#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "engine/scene/TouchEvent.h"
#include "fendle/Context.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/components/ShopParts.h"
#include "fendle/view/screens/PromotionScreen.h"

namespace fendle {

CrossPromotionPanel::CrossPromotionPanel() {
    lockBackground = true;
    centerOnScreen = true;
}

void CrossPromotionPanel::createChildren() {
    const std::string branch = PanelParts::branch("CrossPromotionPanel");
    ShopParts::card(*this, "panels/panelBack", branch + ".support");
    if (Panel::PANEL_HEADER) {
        PanelParts::image(*this, "panels/panelHeader", branch + ".header");
    }
    PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { close(); }});
    PanelParts::text(*this, branch + ".txtTitle", PanelParts::lang("panel_crosspromo_title"));
    PanelParts::text(*this, branch + ".txtSubtitle", PanelParts::lang("panel_crosspromo_subtitle"));
    // The picture goes in before the frame, so that the frame's border is drawn over it; touches
    // are heard on the frame alone.
    makePicture(branch);
    _frame = PanelParts::image(*this, "panels/pictureFrame", branch + ".frame");
    listen(_frame.get(), engine::TouchEvent::TOUCH, [this](const engine::TouchEvent& event) {
        if (event.getTouch(_frame.get(), engine::TouchPhase::Began)) {
            onPlay();
        }
    });
    _playButton = PanelParts::button(*this, "panels/shareButton", branch + ".playButton",
                                     PanelParts::lang("button_play"), {this, [this] { onPlay(); }});
    PanelParts::image(*this, "panels/crossPromoDecor", branch + ".decor1")->setTouchable(false);
    Panel::createChildren();
}

void CrossPromotionPanel::makePicture(const std::string& branch) {
    if (!PromotionScreen::hasLivesPromoData()) {
        return;
    }
    const std::string address = PromotionScreen::livesPromotionsData()["img_url"].asText();
    core::AssetsManager& assets = Context::assetsManager();
    const bool arrived = assets.hasTexture(address);
    // Until the picture arrives, its place in the frame stays clear.
    _picture =
        engine::make<engine::Image>(arrived ? assets.getTexture(address) : engine::Texture());
    _picture->setSize(core::LayoutManager::ask(branch + ".picture.width").asNumber(),
                      core::LayoutManager::ask(branch + ".picture.height").asNumber());
    _picture->setPosition(core::LayoutManager::ask(branch + ".picture.x").asNumber(),
                          core::LayoutManager::ask(branch + ".picture.y").asNumber());
    _picture->setTouchable(false);
    addChild(_picture);
    // The image is already sized and on the panel, so a picture that comes late needs no further
    // layout here.
    if (!arrived && PromotionScreen::isWebAddress(address)) {
        assets.loadPhoto(address, _picture.get());
    }
}

void CrossPromotionPanel::onPlay() {
    // The frame and the button both lead here, so the disabled button also turns away a second
    // press that comes through the frame.
    if (!_playButton->isEnabled()) {
        return;
    }
    _frame->setTouchable(false);
    _playButton->setIsEnabled(false);
    close();
    const std::string address = PromotionScreen::livesPromotionsData()["url"].asText();
    if (PromotionScreen::isOpenableAddress(address)) {
        Context::callsMap().gotoURL(address, true);
    }
    // The statistics are posted even when the address could not be opened.
    PromotionScreen::postStatistics();
}

void CrossPromotionPanel::onDispose() {
    // There is no frame yet if the panel is disposed of before its children were made.
    if (_frame) {
        unlisten(_frame.get(), engine::TouchEvent::TOUCH);
    }
    Panel::onDispose();
}

} // namespace fendle
