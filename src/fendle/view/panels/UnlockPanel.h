#pragma once

#include <string_view>
#include <vector>

#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"
#include "fendle/model/vos/LockVO.h"

namespace fendle {

/// One friend's help towards a zone lock: solved, or open with an invite button and a price.
/// A purchase solves it and raises `engine::Event::CHANGE` on it.
class UnlockItem : public engine::Sprite {
public:
    bool solved() const { return _solved; }
    /// Shows the solved parts or the open ones.
    void setSolved(bool solved);
    int cost() const { return _cost; }
    void setCost(int cost);
    core::Button* inviteButton() const { return _inviteButton.get(); }
    core::Button* buyButton() const { return _buyButton.get(); }

protected:
    void onCreate() override;

private:
    void onInvite();
    void onBuy();

    bool _solved = false;
    int _cost = 0;
    engine::Ref<engine::DisplayObject> _support;
    engine::Ref<engine::DisplayObject> _activeSupport;
    std::vector<engine::Ref<engine::DisplayObject>> _openParts;
    std::vector<engine::Ref<engine::DisplayObject>> _solvedParts;
    engine::Ref<core::Button> _inviteButton;
    engine::Ref<core::Button> _buyButton;
    engine::Ref<engine::TextField> _txtCost;
};

/// The dialogue of a zone lock: the unlock value still missing shown as up to four friends'
/// helps, each with its price in the lock currency, and a price for the whole rest. Its start
/// parameters are the lock's record. It closes, and announces the lock removed, as soon as the
/// player's value reaches the lock's.
class UnlockPanel : public core::Panel {
public:
    static constexpr std::string_view ID = "unlockPanel";
    static constexpr int REQUIRED_FRIENDS_NO = 4;

    /// What the player still lacks for a lock, in slots and prices.
    struct Shares {
        int remaining = 0;
        int friendsNeeded = 0;
        int totalCost = 0;
        int slotCost = 0;
    };
    /// The shares of the value still missing; friendsNeeded is 0 when nothing is.
    static Shares shares(int remaining, double friendValue, double currencyValue);

    UnlockPanel();

    /// Renews the total and, unless a slot caused it, the slots; closes when nothing is missing.
    void update(bool causedBySlot = false);

    const std::vector<engine::Ref<UnlockItem>>& unlockItems() const { return _unlockItems; }
    core::Button* unlockButton() const { return _unlockButton.get(); }
    engine::TextField* txtTotalCost() const { return _txtTotalCost.get(); }

protected:
    void createChildren() override;
    void onDispose() override;

private:
    void makeItems(const std::string& branch);
    void makeUnlockButton(const std::string& branch);
    void onUnlock();

    LockVO _lock;
    std::vector<engine::Ref<UnlockItem>> _unlockItems;
    engine::Ref<core::Button> _unlockButton;
    engine::Ref<engine::TextField> _txtTotalCost;
    int _totalCost = 0;
    bool _removed = false;
};

} // namespace fendle
