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

} // namespace

void DailyBonusModel::loadSettings(const engine::Value& section) {
    PAY_TABLE = section["payTable"].isList() ? section["payTable"] : engine::Value::list();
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
    _spinBonus = answer.isText() ? engine::toInt(engine::leadingNumber(answer.asText())) : 0;
    if (_freeSpin) {
        _freeSpin = false;
    } else {
        Context::userModel().alterCurrency(-SPIN_COST, SPIN_COST_CURRENCY);
    }
}

void DailyBonusModel::tryDailyBonus() {
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    if (isDailyBonusDue()) {
        _shownAutomatically = true;
        dispatcher->dispatch(OpenPanelEvent::DAILY_BONUS_PANEL, {.initObj = openedAutomatically()});
    } else if (isDealDue()) {
        dispatcher->dispatch(OpenPanelEvent::DEALS_PANEL, {.initObj = openedAutomatically()});
    }
}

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

int DailyBonusModel::returnBonus() const {
    const int index = _returnDays - 1;
    return index >= 0 && index < static_cast<int>(RETURN_DAYS.size())
               ? RETURN_DAYS[static_cast<std::size_t>(index)]
               : 0;
}

int DailyBonusModel::friendsBonus() const {
    const auto friends = static_cast<int>(Context::friendsModel().gameFriends().size());
    return std::min(FRIEND_BONUS * friends, MAX_FRIENDS_BONUS);
}

core::RemoteService& DailyBonusModel::service() {
    if (!_service) {
        _service = std::make_unique<core::RemoteService>(std::string(SERVICE_NAME));
    }
    return *_service;
}

} // namespace fendle
