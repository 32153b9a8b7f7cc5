/*
 * Runs the daily spin from request to booked prize and decides when the bonus or deal panel opens
 * unasked. The init data sets the free spin and the day count; spinSlots asks the server, and
 * onSpin takes the answer, uses up the free spin or charges the cost, and notes the bonuses that
 * the server booked. The bonus getters prefer those booked amounts and otherwise work out their
 * own from the settings.
 */
#include "fendle/model/DailyBonusModel.h"

#include <algorithm>

#include "core/managers/PopUpManager.h"
#include "core/service/AsyncToken.h"
#include "engine/base/Numbers.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/model/FriendsModel.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/model/ViewLinks.h"

namespace fendle {

namespace {

engine::Value openedAutomatically() {
    return engine::Value::object({{"shownAutomatically", true}});
}

/// A bonus that the spin's answer says was booked; none where the answer names none.
std::optional<int> bookedAmount(const engine::Value& answer, std::string_view name) {
    // Zero and none differ here: a booked 0 overrides the local calculation, while a plain-text
    // answer, a missing name or a non-number leaves it in force. Negative amounts become 0.
    const engine::Value* amount = answer.isObject() ? answer.find(name) : nullptr;
    if (amount == nullptr || !amount->isNumber()) {
        return std::nullopt;
    }
    return std::max(0, engine::toInt(amount->asNumber()));
}

} // namespace

void DailyBonusModel::loadSettings(const engine::Value& section) {
    PAY_TABLE = section["payTable"].isList() ? section["payTable"] : engine::Value::list();
    // Emptied first, so that loading the settings again replaces the list and does not lengthen
    // it.
    RETURN_DAYS.clear();
    for (const engine::Value& bonus : section["returnDays"].items()) {
        RETURN_DAYS.push_back(bonus.asInt());
    }
    FRIEND_BONUS = section["friendBonus"].asInt();
    MAX_FRIENDS_BONUS = section["maxFriendsBonus"].asInt();
    SPIN_COST = section["spinCost"].asInt();
}

void DailyBonusModel::loadDailyBonus(const engine::Value& section) {
    _loaded = true;
    _freeSpin = section["freeSpin"].asBool();
    _returnDays = section["returnDays"].asInt();
    // Amounts booked with an earlier spin would otherwise hide the bonus for the new day count.
    _bookedReturnBonus.reset();
    _bookedFriendsBonus.reset();
}

void DailyBonusModel::spinSlots(const Handler& result, const Handler& fault) {
    const bool paid = !_freeSpin;
    core::AsyncToken::watch(service().call(std::string(SPIN_METHOD), {paid}),
                            {this,
                             [this, result](const engine::Value& answer) {
                                 onSpin(answer);
                                 result(answer);
                             }},
                            fault);
}

void DailyBonusModel::onSpin(const engine::Value& answer) {
    // The answer is the prize as text, or the prize with the bonuses booked beside it.
    const engine::Value prize = answer.isObject() ? answer["prize"] : answer;
    // The text "50" and the number 50 both give 50; a prize of another kind, or a missing one,
    // counts as 0.
    _spinBonus = prize.isText()     ? engine::toInt(engine::leadingNumber(prize.asText()))
                 : prize.isNumber() ? engine::toInt(prize.asNumber())
                                    : 0;
    _bookedReturnBonus = bookedAmount(answer, "returnBonus");
    _bookedFriendsBonus = bookedAmount(answer, "friendsBonus");
    // The cost is taken only once an answer has come, so a failed call costs nothing: with
    // SPIN_COST 5, a paid spin changes the currency by -5.
    if (_freeSpin) {
        _freeSpin = false;
    } else {
        Context::userModel().alterCurrency(-SPIN_COST, SPIN_COST_CURRENCY);
    }
}

void DailyBonusModel::tryDailyBonus() {
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    if (isDailyBonusDue()) {
        // Set before the dispatch, so that a listener that calls tryDailyBonus again does not open
        // the panel twice.
        _shownAutomatically = true;
        dispatcher->dispatch(OpenPanelEvent::DAILY_BONUS_PANEL, {.initObj = openedAutomatically()});
    } else if (isDealDue()) {
        dispatcher->dispatch(OpenPanelEvent::DEALS_PANEL, {.initObj = openedAutomatically()});
    }
}

// A condition that fails leaves _shownAutomatically unset, so a later call can still open the
// panel, for example once the tutorial has closed.
bool DailyBonusModel::isDailyBonusDue() const {
    return ViewLinks::isDailyBonusEnabled() && !SetupMap::FIRST_RUN && Context::isOnline() &&
           !Context::isUnidentified() && _freeSpin && !_shownAutomatically &&
           !Context::tutorialsModel().isTutorialDisplayed() &&
           Context::popUpManager().panelsNo() == 0;
}

bool DailyBonusModel::isDealDue() const {
    return SetupMap::DEAL_ALLOWED && SetupMap::SHOW_DEAL_POPUP &&
           !ViewLinks::wasDealShownAutomatically();
}

// With RETURN_DAYS {10, 20, 30}, day 2 reads index 1 and gives 20; day 0 and day 4 fall outside
// the list and give 0.
int DailyBonusModel::returnBonus() const {
    if (_bookedReturnBonus) {
        return *_bookedReturnBonus;
    }
    const int index = _returnDays - 1;
    return index >= 0 && index < static_cast<int>(RETURN_DAYS.size())
               ? RETURN_DAYS[static_cast<std::size_t>(index)]
               : 0;
}

int DailyBonusModel::friendsBonus() const {
    if (_bookedFriendsBonus) {
        return *_bookedFriendsBonus;
    }
    const auto friends = static_cast<int>(Context::friendsModel().gameFriends().size());
    // With 5 a friend and a maximum of 30, four friends give 20 and seven give 30, not 35.
    return std::min(FRIEND_BONUS * friends, MAX_FRIENDS_BONUS);
}

core::RemoteService& DailyBonusModel::service() {
    if (!_service) {
        _service = std::make_unique<core::RemoteService>(std::string(SERVICE_NAME));
    }
    return *_service;
}

} // namespace fendle
