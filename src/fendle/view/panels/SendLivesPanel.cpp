/*
 * Decides when to offer the gift of lives, lists the player's game friends and sends a life to the
 * chosen ones. Each friend becomes a row that is disabled when the friends model says no life can
 * be sent; the rows are then shuffled, sorted by that state and cut to a limit before they are
 * shown. The whole list is rebuilt whenever the friends change. Sending reads only the rows on
 * show, then closes the panel, and closing by any route schedules the daily bonus attempt.
 */
#include "fendle/view/panels/SendLivesPanel.h"

#include <algorithm>

#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/MathUtil.h"
#include "engine/time/Clock.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/DailyBonusModel.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/CallsMap.h"
#include "fendle/view/components/PanelCard.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/components/ShopParts.h"

namespace fendle {
namespace {

using engine::Value;

// Opacity of a disabled row's support; an enabled row returns to 1.
constexpr double DISABLED_ALPHA = 0.7;
// Levels the player must have completed before the panel is offered; exactly 3 is enough.
constexpr int LEAST_COMPLETED_LEVELS = 3;
/// The tool tip of a disabled friend stands left of the pointer, this far below it.
constexpr engine::Point TOOLTIP_OFFSET{0, 10};

} // namespace

void SendLifeItem::build() {
    const std::string branch = std::string("SendLifeItem");
    _support = PanelParts::image(*this, "panels/sendLivesSupport", branch + ".support");
    makePhoto(branch + ".photo");
    PanelParts::text(*this, branch + ".txtReceiver",
                     PanelParts::lang("panel_sendLives_receiver", username()));
    PanelParts::text(*this, branch + ".txtExtraLife",
                     PanelParts::lang("panel_sendLives_extraLife"));
    _life = PanelParts::image(*this, "panels/sendLifeIcon", branch + ".life");
    makeCheckBox("panels/uncheckedBox", "panels/checkedBox", branch + ".selectedButton");
}

bool SendLifeItem::isSelected() const {
    // A disabled row reads as selected whatever its stored choice, so code that counts or collects
    // selected rows must look at the disabled state too.
    return disabled() || FriendItem::isSelected();
}

void SendLifeItem::setIsSelected(bool selected) {
    // Select-all and similar bulk changes pass over a disabled row, whose stored choice stays as
    // it was.
    if (!disabled()) {
        FriendItem::setIsSelected(selected);
    }
}

// Needs the check box, support and life icon that build() makes. It sets both states in full, so a
// row can be switched either way: disabling dims the support and hides the life icon, enabling
// restores them and removes the tool tip.
void SendLifeItem::setDisabled(bool disabled) {
    FriendItem::setDisabled(disabled);
    checkBox()->setIsEnabled(!disabled);
    _support->setAlpha(disabled ? DISABLED_ALPHA : 1);
    _life->setVisible(!disabled);
    if (Context::isMobile()) {
        return;
    }
    core::PopUpManager& popUps = Context::popUpManager();
    if (disabled) {
        popUps.assignToolTip(PanelParts::lang("tooltip_maxLives"), this,
                             core::AlignUtil::ALIGN_LEFT_BOTTOM, TOOLTIP_OFFSET);
    } else {
        popUps.clearToolTip(this);
    }
}

void SendLifeItem::onDispose() {
    // Rows can be disposed of while the context is being torn down, when there is no pop-up
    // manager left to ask.
    if (!Context::isMobile() && Context::hasInstance()) {
        Context::popUpManager().clearToolTip(this);
    }
    FriendItem::onDispose();
}

bool SendLivesPanel::shouldDisplay() {
    if (!Context::isFBConnected()) {
        return false;
    }
    const Value& levels = Context::config()["SEND_LIVES_LEVELS"];
    if (!levels.isObject()) {
        return false;
    }
    // With a value of 3 the test passes at session counts 0, 3, 6 and so on. The check for zero
    // also has to come first because the remainder by zero is undefined.
    const int every = levels["showAfterGames"].asInt();
    // A count of 0 means never.
    if (every <= 0 || Context::gameModel().gameSessionsCounter() % every != 0) {
        return false;
    }
    // The coin is flipped last, so the chance applies only to players who meet the other
    // conditions.
    return Context::friendsModel().areFriendsForLives() &&
           Context::userModel().maxCompletedLevel() >= LEAST_COMPLETED_LEVELS &&
           core::MathUtil::flipCoin(levels["showChance"].asNumber());
}

void SendLivesPanel::createChildren() {
    const std::string branch = PanelParts::branch("SendLivesPanel");
    PanelCard::build(*this, branch, PanelParts::lang("panel_sendLives_title"));
    PanelParts::text(*this, branch + ".txtSubtitle", PanelParts::lang("panel_sendLives_subtitle"));
    PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { close(); }});
    makeList(branch);
    makeButtons(branch);
    _txtNoFriends = PanelParts::text(*this, branch + ".txtNoFriends",
                                     PanelParts::lang("panel_sendLives_noFriends"));
    PanelParts::decoration(*this, "panels/addLivesDecor", branch + ".decor1");
    // The rows need the list and the no-friends text, so they are filled in after both exist. The
    // listener below repeats the same call on later changes.
    makeItems();
    listen(Context::dispatcher(), UserEvent::FRIENDS_CHANGE, [this] { makeItems(); });
    Panel::createChildren();
}

void SendLivesPanel::makeList(const std::string& branch) {
    auto group =
        engine::make<core::Group>(core::Group::VERTICAL_LAYOUT,
                                  core::LayoutManager::ask(branch + ".livesGroup.gap").asNumber());
    _list = FriendList::addTo(*this, branch, "livesScroller", "livesGroup", group, true);
}

void SendLivesPanel::makeButtons(const std::string& branch) {
    makeSelectAll(branch);
    _confirmButton = PanelParts::button(*this, "panels/inviteFriendButton", branch + ".sendButton",
                                        PanelParts::lang("button_sendGift"),
                                        {this, [this](const Value&) { onSend(); }});
    ShopParts::rideOn(*_confirmButton,
                      *PanelParts::image(*this, "bars/life", branch + ".lifeSymbol"));
}

void SendLivesPanel::makeItems() {
    const FriendsModel& friends = Context::friendsModel();
    std::vector<engine::Ref<FriendItem>> items;
    for (const FriendVO& friendVO : friends.gameFriends()) {
        auto item = engine::make<SendLifeItem>(friendVO);
        item->setDisabled(!friends.canSendLife(&friendVO));
        items.push_back(item);
    }
    // The vector is moved from here, so the lines below read the panel's own items() and not the
    // local one.
    setItems(std::move(items));
    _txtNoFriends->setVisible(this->items().empty());
    refresh();
    // Selection comes after refresh(), because it applies to the rows that refresh() has just put
    // on show.
    selectShown(!this->items().empty() && SetupMap::SELECT_ALL_FRIENDS);
}

void SendLivesPanel::refresh() {
    std::vector<FriendItem*> order = shuffledItems();
    // Rows that can receive a life move to the front, and the shuffled order survives within both
    // groups. With two enabled friends among five and a limit of 3, both enabled ones are shown,
    // followed by one disabled.
    std::stable_partition(order.begin(), order.end(),
                          [](const FriendItem* row) { return !row->disabled(); });
    std::size_t most = CallsMap::MAX_FRIENDS;
    if (const Value& limit = Context::config()["SEND_LIVES_MAX_FRIENDS"]; limit.isNumber()) {
        // The configured limit can only lower the built-in maximum. A negative value is raised to
        // 0 before the cast, as it would otherwise become a huge unsigned number; 0 shows no rows.
        most = std::min(most, static_cast<std::size_t>(std::max(0, limit.asInt())));
    }
    order.resize(std::min(most, order.size()));
    show(std::move(order));
}

void SendLivesPanel::onSend() {
    // Disabled first, so that a second tap during the close cannot send the lives again.
    _confirmButton->setIsEnabled(false);
    Context::friendsModel().sendLife(FriendRows::chosenIds(shownItems()));
    close();
}

void SendLivesPanel::onClosing() {
    // The map's chain of automatic pop-ups goes on, whatever closed this one.
    DailyBonusModel& bonus = Context::dailyBonusModel();
    // The delayed call is tied to the bonus model and captures nothing of the panel, which may be
    // gone when the delay ends.
    engine::Clock::current().after(DAILY_BONUS_DELAY,
                                   {&bonus, [] { Context::dailyBonusModel().tryDailyBonus(); }});
}

} // namespace fendle
