/*
 * Holds the user's record and applies changes to it locally, ahead of any answer from the server.
 * A typical change checks its conditions, alters _user, calls publish() to tell the listeners and
 * write the mobile record, and then queues the matching server call. While _user is empty, the
 * numeric readers give 0 and the changing methods alter nothing. Levels count from 1 and their
 * scores and stars stand at index level - 1, with missing entries read as 0.
 */
#include "fendle/model/UserModel.h"

#include <algorithm>
#include <numeric>

#include "core/managers/StorageManager.h"
#include "core/service/ServerQueue.h"
#include "engine/base/EventDispatcher.h"
#include "fendle/Context.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/LevelsModel.h"

namespace fendle {

namespace {

using engine::Value;

UserVO defaultRecord() {
    UserVO record;
    record.userId = std::string(Context::UNIDENTIFIED_ACCOUNT);
    record.username = "Anonymous";
    record.photoPath = "anonymous";
    record.xpLevel = 1;
    record.ratings = nullptr;
    return record;
}

/// The entry of level n, at index n - 1; 0 for none.
int entryOf(const std::vector<int>& entries, int level) {
    if (level < 1 || static_cast<std::size_t>(level) > entries.size()) {
        return 0;
    }
    return entries[static_cast<std::size_t>(level - 1)];
}

// Needs a level of at least 1, since 0 would turn into a huge index; saveUserScore() checks this
// first. Setting level 5 in a list of two grows it to five, with 0 for levels 3 and 4.
void setEntry(std::vector<int>& entries, int level, int entry) {
    const auto index = static_cast<std::size_t>(level - 1);
    if (entries.size() <= index) {
        entries.resize(index + 1);
    }
    entries[index] = entry;
}

bool isLevelNumber(int level) {
    // The upper bound also limits how far setEntry() can grow the lists.
    return level >= 1 && level <= LevelsModel::MAX_LEVEL;
}

const Value& config(std::string_view key) {
    return Context::config()[key];
}

} // namespace

const UserVO UserModel::ACCOUNT_DEFAULT_DATA = defaultRecord();

UserModel::UserModel() = default;

UserModel::~UserModel() = default;

void UserModel::loadUserData(const Value& data) {
    // Starting again from the defaults keeps values of a previously loaded user out of the new
    // record.
    _user = ACCOUNT_DEFAULT_DATA;
    if (data.isObject()) {
        _user->fromObject(data);
    }
    writeRecord();
    announce();
    if (config(ACTIVE_TIME_AWARD_KEY).asInt() != 0) {
        startMeter();
    }
}

int UserModel::maxCompletedLevel() const {
    if (!_user) {
        return 0;
    }
    const std::vector<int>& stars = _user->levelStars;
    // Searches from the end, so gaps do not matter: stars {3, 0, 2, 0} give level 3. The index
    // runs one above the entry it reads, because an unsigned counter could not go below 0 to end
    // the loop.
    for (std::size_t index = stars.size(); index > 0; --index) {
        if (stars[index - 1] != 0) {
            return static_cast<int>(index);
        }
    }
    return 0;
}

int UserModel::nextLevel() const {
    if (!_user) {
        return 0;
    }
    const int completed = maxCompletedLevel();
    // When the following level is not allowed, the answer stays at the last completed one: with 12
    // completed and 13 not allowed, it is 12.
    return Context::levelsModel().isAllowedLevel(completed + 1) ? completed + 1 : completed;
}

bool UserModel::hasFinishedLevel(int level) const {
    return getLevelStars(level) != 0;
}

int UserModel::getBestScore(int level) const {
    return _user ? entryOf(_user->highScores, level) : 0;
}

int UserModel::getLevelStars(int level) const {
    return _user ? entryOf(_user->levelStars, level) : 0;
}

int UserModel::getStarsWon(int level, int stars) const {
    // Only the improvement counts: 3 stars after an earlier 2 give 1, and 1 star after 2 gives 0.
    return std::max(0, stars - getLevelStars(level));
}

int UserModel::getTotalStars() const {
    return _user ? std::accumulate(_user->levelStars.begin(), _user->levelStars.end(), 0) : 0;
}

int UserModel::getOverallScore() const {
    return _user ? std::accumulate(_user->highScores.begin(), _user->highScores.end(), 0) : 0;
}

bool UserModel::hasOpenedChest(int chestNo) const {
    return _user &&
           std::find(_user->chests.begin(), _user->chests.end(), chestNo) != _user->chests.end();
}

bool UserModel::hasRated() const {
    // No record counts as rated, which lets rateGame() use _user without a test of its own.
    return !_user || _user->ratings[PLATFORM].asBool();
}

std::string UserModel::username() const {
    return _user ? _user->username : "";
}

std::string UserModel::photoPath() const {
    return _user ? _user->photoPath : "";
}

int UserModel::points() const {
    return _user ? _user->points : 0;
}

int UserModel::xpLevel() const {
    return _user ? _user->xpLevel : 0;
}

int UserModel::coins() const {
    return _user ? _user->coins : 0;
}

int UserModel::cash() const {
    return _user ? _user->cash : 0;
}

int UserModel::value() const {
    return _user ? _user->value : 0;
}

void UserModel::saveUserScore(int score, int stars) {
    if (!_user) {
        return;
    }
    const int level = _currentLevel;
    // Failures are counted only on the level the player has reached, not on replays of earlier
    // ones. This must come before the stars are stored, because they can move nextLevel() on.
    if (level == nextLevel()) {
        _user->failedAttempts = score > 0 ? 0 : _user->failedAttempts + 1;
    }
    if (score > 0 && isLevelNumber(level)) {
        // Has to be read before the new stars are stored; afterwards the gain would come out as 0.
        const int newStars = getStarsWon(level, stars);
        setEntry(_user->highScores, level, std::max(score, getBestScore(level)));
        // Score and stars keep their own maximum, so the two best values may come from different
        // games.
        setEntry(_user->levelStars, level, std::max(stars, getLevelStars(level)));
        payStarsPrize(newStars);
    }
    publish();
    // The server gets this game's own result, not the stored bests, and gets it for a score of 0
    // too.
    enqueue(core::QueuedCalls::SAVE_USER_DATA, Value::list({level, score, stars}));
}

void UserModel::payStarsPrize(int newStars) {
    if (newStars <= 0) {
        return;
    }
    // The list holds one prize for each number of new stars, not a price per star: with [10, 25,
    // 50], two new stars pay 25.
    const int prize = config(STARS_PRIZE_KEY)[static_cast<std::size_t>(newStars - 1)].asInt();
    // Only coins are named by the switch; any other name pays in cash.
    *(STARS_CURRECY == COINS_CURRENCY ? &_user->coins : &_user->cash) += prize;
}

bool UserModel::removeCoins(int amount) {
    return spend(COINS_CURRENCY, amount, core::QueuedCalls::REMOVE_COINS);
}

bool UserModel::removeCash(int amount) {
    return spend(CASH_CURRENCY, amount, core::QueuedCalls::REMOVE_CASH);
}

bool UserModel::spend(std::string_view currency, int amount, const core::QueuedCall& call) {
    // Spending nothing succeeds even without a record, and is neither announced nor queued.
    if (amount == 0) {
        return true;
    }
    int* balance = balanceOf(currency);
    // A negative amount is refused because subtracting it would raise the balance.
    if (balance == nullptr || amount < 0 || *balance < amount) {
        return false;
    }
    *balance -= amount;
    publish();
    enqueue(call, Value::list({amount}));
    return true;
}

void UserModel::alterCoins(int delta) {
    alterCurrency(delta, COINS_CURRENCY);
}

void UserModel::alterCash(int delta) {
    alterCurrency(delta, CASH_CURRENCY);
}

// Unlike spend(), this makes no balance check and queues no server call.
void UserModel::alterCurrency(int delta, std::string_view currency) {
    if (int* balance = balanceOf(currency)) {
        *balance += delta;
        publish();
    }
}

std::optional<ChestVO> UserModel::openChest(int chestNo) {
    const ChestVO* chest = Context::levelsModel().getChest(chestNo);
    // An unknown chest and one opened before both give nothing, so a chest pays once.
    if (!_user || chest == nullptr || hasOpenedChest(chestNo)) {
        return std::nullopt;
    }
    _user->cash += chest->cash;
    _user->coins += chest->coins;
    // Noted before publish(), so that the listeners and the written record already see the chest
    // as opened.
    _user->chests.push_back(chestNo);
    publish();
    enqueue(core::QueuedCalls::OPEN_CHEST, Value::list({chestNo}));
    return *chest;
}

bool UserModel::buyValue(int amount) {
    if (amount == 0) {
        return true;
    }
    int* balance = balanceOf(LOCKS_CURRENCY);
    if (balance == nullptr || amount < 0 || *balance < amount) {
        return false;
    }
    *balance -= amount;
    // With a configured value of 10, spending 3 adds 30.
    _user->value += amount * config(CURRENCY_VALUE_KEY).asInt();
    publish();
    enqueue(core::QueuedCalls::BUY_VALUE, Value::list({amount}));
    return true;
}

bool UserModel::rateGame() {
    if (hasRated()) {
        return false;
    }
    // The default record has null ratings, which must become an object before a platform can be
    // set in it.
    if (!_user->ratings.isObject()) {
        _user->ratings = Value::object();
    }
    _user->ratings.set(PLATFORM, true);
    // Without a matching balance no bonus is paid, yet the rating is still kept and sent.
    if (int* balance = balanceOf(RATE_GAME_CURRENCY)) {
        *balance += config(RATE_PANEL_BONUS_KEY).asInt();
    }
    publish();
    enqueue(core::QueuedCalls::RATE_GAME, Value::list({PLATFORM}));
    return true;
}

// The pointer leads into _user, so use it at once and do not keep it across a load. Names other
// than coins and cash give null, which callers take as a refusal or as nothing to pay.
int* UserModel::balanceOf(std::string_view currency) {
    if (!_user) {
        return nullptr;
    }
    if (currency == COINS_CURRENCY) {
        return &_user->coins;
    }
    if (currency == CASH_CURRENCY) {
        return &_user->cash;
    }
    return nullptr;
}

void UserModel::publish() {
    announce();
    writeRecord();
}

void UserModel::announce() {
    if (_user) {
        Context::dispatcher()->dispatch(UserEvent::USER_DATA_CHANGE, {.user = *_user});
    }
}

void UserModel::writeRecord() {
    if (!Context::isMobile() || !_user) {
        return;
    }
    core::StorageManager& store = Context::storageManager();
    Value record = store.getUserData();
    // Replaces only this key, so the profile that ProfileModel keeps under its own key in the same
    // data stays. The handle shares the store's object, which is how the change reaches
    // flushData().
    record.set(USER_DATA_KEY, _user->toObject().clone());
    store.flushData();
}

void UserModel::enqueue(const core::QueuedCall& call, Value params) {
    Context::serverQueue().enqueueCall(call, std::move(params));
}

} // namespace fendle
