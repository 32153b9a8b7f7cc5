#include "fendle/view/bars/TotalScoreBar.h"

#include <string>

#include "core/managers/AssetsManager.h"
#include "fendle/Context.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {

void TotalScoreBar::onCreate() {
    Sprite::onCreate();
    _totalScoreBar =
        engine::make<engine::Image>(Context::assetsManager().getTexture("bars/totalScoreBar"));
    addChild(_totalScoreBar);
    _txtTotalScore = PanelParts::text(*this, "TotalScoreBar.txtTotalScore", "0");
    _lblTotalScore = PanelParts::text(*this, "TotalScoreBar.lblTotalScore",
                                      PanelParts::lang("totalScore_label"));
    setTouchable(false);
    setupListeners();
    showTotalScore();
}

void TotalScoreBar::setupListeners(bool add) {
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    if (dispatcher == nullptr) {
        return;
    }
    if (!add) {
        unlisten(dispatcher, UserEvent::USER_DATA_CHANGE);
        return;
    }
    listen(dispatcher, UserEvent::USER_DATA_CHANGE, [this] { showTotalScore(); });
}

void TotalScoreBar::showTotalScore() {
    _txtTotalScore->setText(std::to_string(Context::userModel().getOverallScore()));
}

void TotalScoreBar::onDispose() {
    setupListeners(false);
    removeChildren(0, -1, true);
    _totalScoreBar = nullptr;
    _txtTotalScore = nullptr;
    _lblTotalScore = nullptr;
    Sprite::onDispose();
}

} // namespace fendle
