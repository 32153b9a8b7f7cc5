#pragma once

#include <memory>
#include <string_view>

#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "core/ui/TweenedTextField.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"
#include "fendle/view/panels/Slots.h"

namespace fendle {

/// The daily slot machine with its pay table, the three bonuses of a spin (the prize, the days
/// in a row and the friends) with their total, a row of day boxes and a row of friends.
///
/// After each spin the bonuses count up one a second, coins fly into the total, and the total
/// is credited to the player: the server has booked the same amounts with the spin. Its start
/// parameters tell whether the model opened it by itself; such a panel offers the deal as it
/// closes, when the deal is due.
class DailyBonusPanel : public core::Panel {
public:
    static constexpr std::string_view ID = "dailyBonusPanel";
    static constexpr int RETURN_DAYS_SLOTS = 5;
    static constexpr int FRIENDS_SLOTS = 5;
    static constexpr double BONUS_STEP_TIME = 1;
    static constexpr double COUNT_TIME_PER_UNIT = 0.03;
    static constexpr int MAX_FLYING_COINS = 10;
    static constexpr double COIN_FLIGHT_TIME = 0.3;
    static constexpr double COIN_FLIGHT_STEP = 0.03;

    /// The first day that the row of day boxes shows.
    static int firstDayShown(int returnDays);

    DailyBonusPanel();

    Slots* slots() const { return _slots.get(); }
    PayTable* payTable() const { return _payTable.get(); }
    core::Button* closeButtonView() const { return _closeButton.get(); }
    core::Button* shareButton() const { return _shareButton.get(); }
    engine::TextField* txtTotalBonus() const { return _txtTotalBonus.get(); }
    engine::TextField* txtReturnBonus() const { return _txtReturnBonus.get(); }
    engine::TextField* txtFriendsBonus() const { return _txtFriendsBonus.get(); }
    engine::TextField* txtOtherFriends() const { return _txtOtherFriends.get(); }
    engine::DisplayObjectContainer* daysGroup() const { return _daysGroup.get(); }
    engine::DisplayObjectContainer* friendsGroup() const { return _friendsGroup.get(); }

protected:
    void createChildren() override;
    void onClose() override;
    void onDispose() override;

private:
    void makeCounters();
    engine::Ref<engine::Image> currencyPicture(const std::string& stem);
    engine::Ref<core::TweenedTextField> counter(engine::TextField* field);
    void makeDays();
    void makeFriends();
    void makeButtons();
    void setButtonsEnabled(bool enabled);

    void onSpinStarted();
    void onSpinEnded();
    void awardReturnBonus();
    void awardFriendsBonus();
    void completeBonuses();
    void flyPrize(engine::DisplayObject* source, engine::DisplayObject* target, int number);

    std::string _branch;
    bool _shownAutomatically = false;
    engine::Ref<Slots> _slots;
    engine::Ref<PayTable> _payTable;
    engine::Ref<core::Button> _closeButton;
    engine::Ref<core::Button> _shareButton;
    engine::Ref<engine::Image> _totalCoin;
    engine::Ref<engine::Image> _returnCoin;
    engine::Ref<engine::Image> _friendsCoin;
    engine::Ref<engine::TextField> _txtTotalBonus;
    engine::Ref<engine::TextField> _txtReturnBonus;
    engine::Ref<engine::TextField> _txtFriendsBonus;
    engine::Ref<engine::TextField> _txtOtherFriends;
    engine::Ref<engine::DisplayObjectContainer> _daysGroup;
    engine::Ref<engine::DisplayObjectContainer> _friendsGroup;
    engine::Ref<core::TweenedTextField> _totalCounter;
    engine::Ref<core::TweenedTextField> _returnCounter;
    engine::Ref<core::TweenedTextField> _friendsCounter;
};

} // namespace fendle
