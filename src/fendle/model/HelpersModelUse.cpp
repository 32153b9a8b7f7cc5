/*
 * Spends, sells and prices the helpers, and saves them. Using one takes it from the stock or, for
 * the fixed game type, pays for it on the spot; buying a package pays first and then raises the
 * stock. Stock changes are announced, stored on mobile and queued for the server, while paid
 * purchases are also reported as statistics. Prices set to 0 for a while are remembered in
 * _normalCosts, which both the restoring methods and the stored record read.
 */
#include "core/managers/StorageManager.h"
#include "core/service/ServerCall.h"
#include "core/service/ServerQueue.h"
#include "fendle/Context.h"
#include "fendle/events/HelperEvent.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/ModelCalls.h"
#include "fendle/model/UserModel.h"

namespace fendle {

namespace {

constexpr std::string_view RECORD_KEY = "helpers";

void announce(const HelperEvent::Type& type, const std::string& helper = {}) {
    Context::dispatcher()->dispatch(type, {.helper = helper});
}

void enqueue(const core::QueuedCall& call, engine::Value params) {
    Context::serverQueue().enqueueCall(call, std::move(params));
}

} // namespace

bool HelpersModel::useHelper(std::string_view name) {
    HelperVO* helper = getHelper(name);
    // A life is refused before stock or money is touched, even if a helper of that name exists.
    if (helper == nullptr || name == LIFE_GIFT) {
        return false;
    }
    // Stock is used before money. The lower amount is stored and queued before execute(), so
    // listeners of EXECUTE_HELPER find it already counted.
    if (helper->amount > 0) {
        --helper->amount;
        announce(HelperEvent::HELPERS_DATA_CHANGE);
        announce(HelperEvent::HELPER_DATA_CHANGE, helper->name);
        storeHelpers();
        enqueue(core::QueuedCalls::REMOVE_HELPER, engine::Value::list({helper->name}));
        execute(helper->name);
        return true;
    }
    // With no stock left, this type alone can be bought for immediate use; its amount stays 0, so
    // there is nothing to store or queue.
    if (helper->type != FIXED_GAME_TYPE) {
        return false;
    }
    if (!pay(*helper)) {
        openNoCurrencyAlert(helper->currency);
        return false;
    }
    // A helper made free passes pay() without a charge, so it runs but must not count as a
    // purchase.
    if (helper->cost != 0) {
        reportPurchase(*helper);
    }
    execute(helper->name);
    return true;
}

bool HelpersModel::buyHelperPackage(std::string_view name) {
    HelperVO* helper = getHelper(name);
    if (helper == nullptr) {
        return false;
    }
    if (!pay(*helper)) {
        openNoCurrencyAlert(helper->currency);
        return false;
    }
    // Reached only once pay() has succeeded, so a failed payment leaves the stock alone. With 2 in
    // stock and 3 in a package the amount becomes 5, while the server call carries the 3 that were
    // added.
    helper->amount += helper->inPackage;
    announce(HelperEvent::HELPER_DATA_CHANGE, helper->name);
    storeHelpers();
    enqueue(core::QueuedCalls::ADD_HELPERS, engine::Value::list({helper->name, helper->inPackage}));
    if (helper->cost != 0) {
        reportPurchase(*helper);
    }
    return true;
}

void HelpersModel::addPermanentHelper(std::string_view name) {
    HelperVO* helper = getHelper(name);
    // The test for 0 makes a repeated call harmless: a permanent helper already held is neither
    // raised to 2 nor queued again.
    if (helper == nullptr || helper->type != PERMANENT_TYPE || helper->amount != 0) {
        return;
    }
    helper->amount = 1;
    announce(HelperEvent::HELPERS_DATA_CHANGE);
    storeHelpers();
    enqueue(core::QueuedCalls::ADD_HELPER, engine::Value::list({helper->name}));
}

void HelpersModel::makeZeroCost(std::string_view name) {
    HelperVO* helper = getHelper(name);
    if (helper == nullptr) {
        return;
    }
    // A second override finds the price at 0 already, and must not forget the real one.
    if (helper->cost != 0) {
        _normalCosts[helper->name] = helper->cost;
    }
    helper->cost = 0;
    announce(HelperEvent::HELPERS_DATA_CHANGE);
}

void HelpersModel::restoreNormalCost(std::string_view name) {
    HelperVO* helper = getHelper(name);
    const auto remembered = _normalCosts.find(name);
    // A helper whose price was never overridden has no entry and keeps its price. The entry stays
    // after the restore, so calling this again gives the same price.
    if (helper != nullptr && remembered != _normalCosts.end() && remembered->second != 0) {
        helper->cost = remembered->second;
    }
}

void HelpersModel::restoreAllCosts() {
    for (const HelperVO& helper : _helpers) {
        restoreNormalCost(helper.name);
    }
}

bool HelpersModel::pay(const HelperVO& helper) {
    // A price of 0 succeeds without touching the user's money, which is what makes an override by
    // makeZeroCost work.
    if (helper.cost == 0) {
        return true;
    }
    UserModel& user = Context::userModel();
    return helper.currency == UserModel::CASH_CURRENCY ? user.removeCash(helper.cost)
                                                       : user.removeCoins(helper.cost);
}

void HelpersModel::reportPurchase(const HelperVO& helper) {
    ModelCalls& calls = Context::modelCalls();
    calls.setIsBuyer(true);
    calls.addStatsEvent("helper",
                        engine::Value::object({{"level_id", Context::userModel().currentLevel()},
                                               {"helper_id", helper.name},
                                               {"currencyType", helper.currency},
                                               {"currencyCost", helper.cost},
                                               {"afterPurchase", takeBuyerFlag(helper.currency)}}));
    calls.sendStatsEvents();
}

bool HelpersModel::takeBuyerFlag(std::string_view currency) {
    bool& flag =
        currency == UserModel::CASH_CURRENCY ? buyAfterCashPurchase : buyAfterCoinsPurchase;
    // Hands back the old value and leaves false: a flag set to true marks the next purchase in its
    // currency, and later ones report false until it is set again. Cash and other currencies have
    // separate flags.
    return std::exchange(flag, false);
}

void HelpersModel::execute(const std::string& name) {
    ModelCalls& calls = Context::modelCalls();
    calls.addStatsEvent("helper_use",
                        engine::Value::object({{"level_id", Context::userModel().currentLevel()},
                                               {"helper_id", name}}));
    calls.sendStatsEvents();
    announce(HelperEvent::EXECUTE_HELPER, name);
}

void HelpersModel::openNoCurrencyAlert(const std::string& currency) {
    Context::dispatcher()->dispatch(OpenAlertEvent::NO_CURRENCY_ALERT,
                                    {.initObj = currency, .offset = NO_CURRENCY_OFFSET});
}

void HelpersModel::storeHelpers() {
    // Nothing is written outside mobile, so callers need no platform check of their own.
    if (!Context::isMobile()) {
        return;
    }
    engine::Value stored = engine::Value::list();
    for (const HelperVO& helper : _helpers) {
        // The normal price is put into this entry and not into the helper: one overridden from 50
        // to 0 is stored with 50 but stays free in play.
        engine::Value entry = helper.toObject().clone();
        // A price that a tutorial took away for its steps is no price of the booster.
        if (const auto normal = _normalCosts.find(helper.name);
            helper.cost == 0 && normal != _normalCosts.end()) {
            entry.set("cost", normal->second);
        }
        stored.push(std::move(entry));
    }
    core::StorageManager& store = Context::storageManager();
    store.getUserData().set(RECORD_KEY, std::move(stored));
    store.flushData();
}

} // namespace fendle
