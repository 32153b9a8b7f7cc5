/*
 * Fills one reusable booster card and places it at a given point. The parts are made empty on
 * creation, so update may run only after that; it writes the texts and the price from the helper's
 * record and the player's progress, then moves the card. The same card can be updated for one
 * helper after another, and clear merely detaches it.
 */
#include "fendle/view/components/HelperToolTip.h"

#include <array>
#include <string_view>

#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "fendle/Context.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {
namespace {

using engine::Value;

constexpr std::string_view MOBILE_SUPPORT = "panels/boosterToolTip";
constexpr std::string_view WEB_SUPPORT = "helperToolTip";
constexpr std::string_view POINTER = "helperToolTipPointer";
constexpr std::string_view COIN = "bars/coin";
constexpr std::string_view EXTRA_TIME = "extraTime";
constexpr std::string_view EXTRA_MOVES = "extraMoves";

constexpr std::array<std::string_view, 4> BOOSTER_TUTORIALS = {
    "level14_1_hammer", "level36_2_switch", "level28_1_wand", "level24_2_detonator"};

} // namespace

// True as soon as one of the four booster tutorials is displayed. The card does not check this
// itself in update, so the caller has to ask.
bool HelperToolTip::hiddenByTutorial() {
    const TutorialsModel& tutorials = Context::tutorialsModel();
    for (const std::string_view id : BOOSTER_TUTORIALS) {
        if (tutorials.isTutorialDisplayed(id)) {
            return true;
        }
    }
    return false;
}

void HelperToolTip::onCreate() {
    Sprite::onCreate();
    support = PanelParts::image(*this, Context::isMobile() ? MOBILE_SUPPORT : WEB_SUPPORT,
                                "HelperToolTip.support");
    pointer = PanelParts::image(*this, POINTER, "HelperToolTip.pointer");
    // Centres the pivot on the pointer's top edge, so its x and y name the tip that update uses as
    // the card's pivot.
    pointer->setPivot(pointer->texture().width() / 2, 0);
    txtTitle = PanelParts::text(*this, "HelperToolTip.txtTitle", "");
    txtBody = PanelParts::text(*this, "HelperToolTip.txtBody", "");
    txtAmount = PanelParts::text(*this, "HelperToolTip.txtAmount", "");
    amountIcon = PanelParts::image(*this, COIN, "HelperToolTip.coinIcon");
    setTouchable(false);
}

void HelperToolTip::update(const std::string& helper, engine::Point point) {
    fillTexts(helper);
    fillPrice(helper);
    // The pointer's tip is the card's own origin.
    setPivot(pointer->x(), pointer->y());
    setPosition(point.x, point.y + core::LayoutManager::ask("HelperToolTip.distance").asNumber());
    // Runs last because it corrects the final position; an earlier call would be undone by
    // setPosition.
    core::AlignUtil::keepOnScreen(this);
}

void HelperToolTip::fillTexts(const std::string& helper) {
    const HelperVO* record = Context::helpersModel().getHelper(helper);
    // A helper without a record gets empty parameters, and further down a minimum level and cost
    // of 0, so it counts as open.
    const Value params = record != nullptr ? record->params : Value();
    // These two extras show their description with a number from the record, whatever level the
    // player has reached.
    if (helper == EXTRA_TIME || helper == EXTRA_MOVES) {
        txtTitle->setText(PanelParts::lang("helper_" + helper));
        txtBody->setText(PanelParts::lang("helper_" + helper + "_descr", params[helper]));
        return;
    }
    txtTitle->setText(PanelParts::lang("helper_" + helper));
    const int minLevel = record != nullptr ? record->minLevel : 0;
    // The card names the level after the one that opens the booster, as the player counts it.
    if (Context::userModel().maxCompletedLevel() < minLevel) {
        // With a minimum level of 14, a player who has completed 13 reads 15 here; one who has
        // completed 14 gets the description.
        txtBody->setText(PanelParts::lang("tooltip_unlockHelper", minLevel + 1));
    } else {
        txtBody->setText(PanelParts::lang("helper_" + helper + "_descr"));
    }
}

void HelperToolTip::fillPrice(const std::string& helper) {
    const HelperVO* record = Context::helpersModel().getHelper(helper);
    // A helper the player still has in stock shows no price.
    if (record != nullptr && record->amount > 0) {
        // Only the text is emptied here; its visibility is left as it was, and the path below sets
        // it anew whenever a price is written.
        txtAmount->setText("");
        amountIcon->setVisible(false);
        return;
    }
    txtAmount->setText(std::to_string(record != nullptr ? record->cost : 0));
    // The same level test as in fillTexts, so the price appears only when the booster is unlocked.
    const bool open =
        Context::userModel().maxCompletedLevel() >= (record != nullptr ? record->minLevel : 0);
    txtAmount->setVisible(open);
    amountIcon->setVisible(open);
}

void HelperToolTip::clear() {
    removeFromParent();
}

void HelperToolTip::onDispose() {
    support = nullptr;
    pointer = nullptr;
    txtTitle = nullptr;
    txtBody = nullptr;
    txtAmount = nullptr;
    amountIcon = nullptr;
    Sprite::onDispose();
}

} // namespace fendle
