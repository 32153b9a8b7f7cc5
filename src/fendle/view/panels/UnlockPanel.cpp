/*
 * Builds the dialogue of a zone lock and sells the unlock value the player still lacks, in parts
 * or whole. The panel works out the shares from the lock's value, the player's value and two
 * config rates, then pushes solved states and prices down into its slots. A slot charges the
 * player itself and raises CHANGE, on which the panel recomputes the total; the unlock button
 * charges the total and renews the slots too. Both ways end in update(), the one place that finds
 * the lock lifted, closes the panel and announces it.
 */
#include "fendle/view/panels/UnlockPanel.h"

#include <cmath>

#include "core/managers/LayoutManager.h"
#include "core/ui/Group.h"
#include "engine/data/Value.h"
#include "fendle/Context.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/components/ShopParts.h"

namespace fendle {
namespace {

using engine::Value;

bool cashLocks() {
    return UserModel::LOCKS_CURRENCY == UserModel::CASH_CURRENCY;
}

// Shares its test with symbolPath(), so the picture and the layout entry that places it are for
// the same currency.
std::string_view currencySymbol() {
    return cashLocks() ? "bars/cash" : "bars/coin";
}

std::string symbolPath(const std::string& branch) {
    return branch + (cashLocks() ? ".cashSymbol" : ".coinSymbol");
}

// A layout entry that is absent or not a number counts as 0, so a group then gets no gap instead
// of failing.
double layoutNumber(const std::string& path) {
    const Value value = core::LayoutManager::ask(path);
    return value.isNumber() ? value.asNumber() : 0;
}

// Prices and friend counts round up, so a started unit counts whole: 2.5 becomes 3.
int ceilOf(double value) {
    return static_cast<int>(std::ceil(value));
}

void askForCurrency() {
    Context::dispatcher()->dispatch(OpenAlertEvent::NO_CURRENCY_ALERT,
                                    {.initObj = Value(UserModel::LOCKS_CURRENCY)});
}

} // namespace

// The symbol and the price stay out of both part lists and are tied to the buy button through
// rideOn(). setSolved() comes last because it uses both cards and walks both lists.
void UnlockItem::onCreate() {
    Sprite::onCreate();
    const std::string branch = PanelParts::branch("UnlockItem");
    // Two cards, so that each keeps its crust at the slot's size.
    _support = ShopParts::card(*this, "panels/currencyItem", branch + ".support");
    _activeSupport = ShopParts::card(*this, "panels/currencyItemActive", branch + ".support");
    _openParts.push_back(PanelParts::image(*this, "panels/lockedItem", branch + ".lockedPuff"));
    _inviteButton =
        PanelParts::button(*this, "panels/inviteFriendButton", branch + ".inviteButton",
                           PanelParts::lang("button_inviteFriend"), {this, [this] { onInvite(); }});
    _openParts.push_back(_inviteButton);
    _buyButton =
        PanelParts::button(*this, "panels/buyFriendButton", branch + ".buyButton",
                           PanelParts::lang("button_buyFriend"), {this, [this] { onBuy(); }});
    _openParts.push_back(_buyButton);
    auto symbol = PanelParts::image(*this, currencySymbol(), symbolPath(branch));
    ShopParts::rideOn(*_buyButton, *symbol);
    _txtCost = PanelParts::text(*this, branch + ".txtCost", "");
    ShopParts::rideOn(*_buyButton, *_txtCost);
    _solvedParts.push_back(
        PanelParts::image(*this, "panels/unlockedItem", branch + ".unlockedPuff"));
    _solvedParts.push_back(PanelParts::image(*this, "panels/bonusStar", branch + ".belt"));
    _solvedParts.push_back(
        PanelParts::image(*this, "panels/currencyItemCheckBox", branch + ".checkBox"));
    _solvedParts.push_back(PanelParts::image(*this, "panels/checkedBox", branch + ".checkMark"));
    setSolved(false);
}

void UnlockItem::setSolved(bool solved) {
    _solved = solved;
    _support->setVisible(!solved);
    _activeSupport->setVisible(solved);
    for (const auto& part : _openParts) {
        part->setVisible(!solved);
    }
    for (const auto& part : _solvedParts) {
        part->setVisible(solved);
    }
}

// Keeps the number beside the text, since onBuy() charges the number: the price shown is the price
// taken.
void UnlockItem::setCost(int cost) {
    _cost = cost;
    _txtCost->setText(std::to_string(cost));
}

void UnlockItem::onInvite() {
    Context::dispatcher()->dispatch(OpenPanelEvent::INVITE_FRIENDS_PANEL, {});
}

void UnlockItem::onBuy() {
    if (!Context::userModel().buyValue(_cost)) {
        askForCurrency();
        return;
    }
    // The slot turns solved before CHANGE goes out, because the panel's answer to it leaves the
    // slots as they are.
    setSolved(true);
    dispatch(engine::Event::CHANGE);
}

// With 10 missing, a friend worth 4 and a currency unit worth 3, 2.5 friends round up to 3, each
// covering 4. A slot then costs 2 and the whole rest 4, so three slots bought singly cost 6:
// rounding is done per slot.
UnlockPanel::Shares UnlockPanel::shares(int remaining, double friendValue, double currencyValue) {
    Shares shares;
    shares.remaining = remaining;
    // Keeps zero out of the divisions below. The remaining value is already stored, so update()
    // can still tell a lifted lock from unusable rates.
    if (remaining <= 0 || friendValue <= 0 || currencyValue <= 0) {
        return shares;
    }
    // At least 1 here, as both operands are positive. When the cap of four bites, each slot covers
    // more than one friend's value: 100 missing at 10 a friend gives 25 a slot.
    shares.friendsNeeded = std::min(ceilOf(remaining / friendValue), REQUIRED_FRIENDS_NO);
    // The cast avoids integer division, which would drop the fraction before it could be rounded
    // up.
    const int perFriend = ceilOf(static_cast<double>(remaining) / shares.friendsNeeded);
    shares.totalCost = ceilOf(remaining / currencyValue);
    shares.slotCost = ceilOf(perFriend / currencyValue);
    return shares;
}

UnlockPanel::UnlockPanel() {
    lockBackground = true;
    centerOnScreen = true;
}

void UnlockPanel::createChildren() {
    const std::string branch = PanelParts::branch("UnlockPanel");
    _lock = LockVO::from(initObj);
    ShopParts::card(*this, "panels/panelBack", branch + ".support");
    PanelParts::image(*this, "panels/panelHeader", branch + ".header");
    PanelParts::text(*this, branch + ".txtTitle", PanelParts::lang("panel_unlock_title"));
    PanelParts::text(*this, branch + ".txtSubtitle", PanelParts::lang("panel_unlock_subtitle"));
    PanelParts::closeButton(*this, branch + ".closeButton", {this, [this] { close(); }});
    makeItems(branch);
    makeUnlockButton(branch);
    Panel::createChildren();
    // Comes after the slots and the unlock button exist, since it writes into them, and after the
    // lock is read. It may close the panel straight away if the player already has the value.
    update();
}

void UnlockPanel::makeItems(const std::string& branch) {
    const std::string path = branch + ".itemsGroup";
    engine::Ref<core::Group> group;
    if (Context::isMobile()) {
        group = engine::make<core::Group>(core::Group::TILE_LAYOUT);
        group->setRequestedColumns(static_cast<int>(layoutNumber(path + ".requestedColumns")));
        group->setHorizontalGap(layoutNumber(path + ".horizontalGap"));
        group->setVerticalGap(layoutNumber(path + ".verticalGap"));
    } else {
        group =
            engine::make<core::Group>(core::Group::HORIZONTAL_LAYOUT, layoutNumber(path + ".gap"));
    }
    core::LayoutManager::apply(group.get(), Value(path));
    for (int slot = 0; slot < REQUIRED_FRIENDS_NO; ++slot) {
        auto item = engine::make<UnlockItem>();
        // Passes true so that a purchase in one slot renews the total only.
        listen(item.get(), engine::Event::CHANGE, [this] { update(true); });
        group->addChild(item.get());
        _unlockItems.push_back(item);
    }
    group->layOut();
    addChild(group.get());
}

void UnlockPanel::makeUnlockButton(const std::string& branch) {
    const std::string path = branch + ".unlockButton";
    _unlockButton =
        PanelParts::button(*this, "panels/unlockButton", path, PanelParts::lang("button_unlock"),
                           {this, [this] { onUnlock(); }});
    auto symbol = PanelParts::image(*this, currencySymbol(), symbolPath(branch));
    ShopParts::rideOn(*_unlockButton, *symbol);
    _txtTotalCost = PanelParts::text(*this, branch + ".txtTotalCost", "");
    ShopParts::rideOn(*_unlockButton, *_txtTotalCost);
}

void UnlockPanel::update(bool causedBySlot) {
    if (_removed) {
        return;
    }
    const engine::Value& config = Context::config();
    const Shares now =
        shares(_lock.value - Context::userModel().value(), config["FRIEND_VALUE"].asNumber(),
               config["CURRENCY_VALUE"].asNumber());
    if (now.remaining <= 0) {
        // Set before close() and the event, so that an update() reached through either returns at
        // once and the removal is announced only once.
        _removed = true;
        close();
        Context::dispatcher()->dispatch(UserEvent::USER_LOCK_REMOVED, {});
        return;
    }
    // Solved slots are filled from the left, so a renewal after a purchase in the last slot could
    // show the first one solved and the bought one open again.
    if (!causedBySlot) {
        for (int slot = 0; slot < REQUIRED_FRIENDS_NO; ++slot) {
            UnlockItem& item = *_unlockItems[static_cast<std::size_t>(slot)];
            // With 3 friends needed, 4 - 3 = 1, so slot 0 is solved and slots 1 to 3 stay open.
            item.setSolved(slot < REQUIRED_FRIENDS_NO - now.friendsNeeded);
            item.setCost(now.slotCost);
        }
    }
    _totalCost = now.totalCost;
    _txtTotalCost->setText(std::to_string(now.totalCost));
}

// Charges the total stored by the latest update(), the same number the button's text shows. The
// full update() afterwards closes the panel if nothing is missing any more.
void UnlockPanel::onUnlock() {
    if (!Context::userModel().buyValue(_totalCost)) {
        askForCurrency();
        return;
    }
    update();
}

void UnlockPanel::onDispose() {
    _unlockItems.clear();
    Panel::onDispose();
}

} // namespace fendle
