/*
 * Shows a backing, a label and a number, and rewrites the number from the user model's overall
 * score on creation and again whenever the callback given to followAccount runs.
 */
#include "fendle/view/bars/TotalScoreBar.h"

#include <string>

#include "fendle/Context.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/bars/StatusBarParts.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {

void TotalScoreBar::onCreate() {
    Sprite::onCreate();
    _totalScoreBar = StatusBarParts::backing(*this, "bars/totalScoreBar");
    _txtTotalScore = PanelParts::text(*this, "TotalScoreBar.txtTotalScore", "0");
    _lblTotalScore = PanelParts::text(*this, "TotalScoreBar.lblTotalScore",
                                      PanelParts::lang("totalScore_label"));
    setTouchable(false);
    setupListeners();
    // The text has to exist by now, since showTotalScore uses it without a null check. The "0" it
    // was made with is replaced here.
    showTotalScore();
}

void TotalScoreBar::setupListeners(bool add) {
    StatusBarParts::followAccount(*this, add, [this] { showTotalScore(); });
}

void TotalScoreBar::showTotalScore() {
    _txtTotalScore->setText(std::to_string(Context::userModel().getOverallScore()));
}

void TotalScoreBar::onDispose() {
    StatusBarParts::takeDown(*this);
    _totalScoreBar = nullptr;
    _txtTotalScore = nullptr;
    _lblTotalScore = nullptr;
    Sprite::onDispose();
}

} // namespace fendle
