/*
 * Fills a small card with a booster's name and either its description or a text about the level
 * that opens it. init() must run before update(), title() and body(), because it creates the text
 * fields they use.
 */
#include "fendle/view/panels/BoosterToolTip.h"

#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"
#include "fendle/Context.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {

void BoosterToolTip::init() {
    createChildren();
}

void BoosterToolTip::createChildren() {
    support = PanelParts::image(*this, "panels/boosterToolTip", "BoosterToolTip.support");
    txtTitle = PanelParts::text(*this, "BoosterToolTip.txtTitle", "");
    txtBody = PanelParts::text(*this, "BoosterToolTip.txtBody", "");
    // The pivot is the bottom centre of the picture: at 0, 0 with a size of 100 by 60 it is 50,
    // 60, and setPosition() in update() puts that spot on the given point.
    setPivot(support->x() + support->width() / 2, support->y() + support->height());
    setTouchable(false);
}

void BoosterToolTip::update(const std::string& helper, engine::Point point) {
    txtTitle->setText(PanelParts::lang("helper_" + helper));
    const HelperVO* record = Context::helpersModel().getHelper(helper);
    // A booster without a record counts as open from level 0.
    const int minLevel = record ? record->minLevel : 0;
    if (Context::userModel().maxCompletedLevel() < minLevel) {
        txtBody->setText(PanelParts::lang("tooltip_unlockHelper", minLevel + 1));
    } else {
        txtBody->setText(PanelParts::lang("helper_" + helper + "_descr"));
    }
    setPosition(point.x, point.y);
}

std::string BoosterToolTip::title() const {
    return txtTitle->text();
}

std::string BoosterToolTip::body() const {
    return txtBody->text();
}

} // namespace fendle
