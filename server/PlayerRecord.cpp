/*
 * Applies the game's rules to one player's stored state at one fixed moment. Building a record
 * first brings the lives up to that moment, and the methods then check a request against the state
 * and the rules before booking it. Values act as shared handles here: a member taken into a local
 * variable and changed there changes the record itself, so code that hands out an altered copy has
 * to clone first. Coins and cash move through the two currency methods, apart from the prize for
 * stars. Days, cooldowns and awards are all reckoned from the time given at construction.
 */
#include "server/PlayerRecord.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "server/SecureRandom.h"

namespace server {
namespace {

using engine::Value;

constexpr double MS_PER_SECOND = 1000;
constexpr double MS_PER_DAY = 86400 * MS_PER_SECOND;
constexpr int DAYS_PER_WEEK = 7;
/// The meter of the active-play award is driven by the game's own timer, which may run a little
/// fast; an award asked for this share of the full time early is still paid.
constexpr double ACTIVE_TIME_SLACK = 0.9;
constexpr const char* PLATFORMS[] = {"FB", "iOS", "Android", "Amazon", "OtherOS"};

// A negative index reads as 0, which lets callers pass "position minus one" without a check of
// their own.
int intAt(const Value& list, int index) {
    return index >= 0 ? list[static_cast<std::size_t>(index)].asInt() : 0;
}

/// Sets a list entry, filling the entries before it with 0 rather than leaving holes.
void setAt(Value list, int index, int value) {
    // With two entries and index 4, two zeros are added and the value then lands at position 4.
    while (list.size() < static_cast<std::size_t>(index)) {
        list.push(0);
    }
    list.set(static_cast<std::size_t>(index), value);
}

bool contains(const Value& list, int number) {
    return std::any_of(list.items().begin(), list.items().end(),
                       [number](const Value& item) { return item.asInt() == number; });
}

/// The member of that name, made an empty object first when it is none.
Value objectAt(Value parent, const char* name) {
    if (!parent[name].isObject()) {
        parent.set(name, Value::object());
    }
    return parent[name];
}

/// The member of that name, made an empty list first when it is none.
Value listAt(Value parent, const char* name) {
    if (!parent[name].isList()) {
        parent.set(name, Value::list());
    }
    return parent[name];
}

} // namespace

// The days start at -1, which matches no real day, so the first visit starts a row of days and a
// free spin is available. The award's time starts now, so a new player has to wait for the first
// one.
Value PlayerRecord::fresh(double now) {
    return Value::object({
        {"user", Value::object({{"points", 0},
                                {"xpLevel", 1},
                                {"coins", STARTING_COINS},
                                {"cash", 0},
                                {"value", 0},
                                {"highScores", Value::list()},
                                {"levelStars", Value::list()},
                                {"chests", Value::list()},
                                {"ratings", Value::object()},
                                {"failedAttempts", 0}})},
        {"helpers", Value::object()},
        {"lives", Value::object({{"lives", STARTING_LIVES},
                                 {"lifeSlots", STARTING_LIVES},
                                 {"stamp", now},
                                 {"unlimitedUntil", 0}})},
        {"profile", Value::object({{"trophies", Value::list()}})},
        {"daily", Value::object({{"lastDay", -1}, {"returnDays", 0}, {"spinDay", -1}})},
        {"award", Value::object({{"since", now}})},
        {"sentLives", Value::object()},
    });
}

PlayerRecord::PlayerRecord(Value state, const GameRules& rules, double now)
    : _state(std::move(state)), _rules(rules), _now(now) {
    // Has to come before anything reads or changes the lives, since the other methods take the
    // stored count as current.
    growLives();
}

int PlayerRecord::highestCompletedLevel() const {
    const Value& stars = user()["levelStars"];
    // Searches from the end, so gaps do not matter: stars of 3, 0, 2, 0 give level 3. A level
    // counts as completed once it has a star.
    for (std::size_t i = stars.size(); i > 0; --i) {
        if (stars[i - 1].asInt() != 0) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

int PlayerRecord::totalStars() const {
    const Value& stars = user()["levelStars"];
    return std::accumulate(stars.items().begin(), stars.items().end(), 0,
                           [](int sum, const Value& item) { return sum + item.asInt(); });
}

// The furthest level that may be played. When the rules do not allow the one after the last
// completed level at the player's unlock value, it stays at the completed one.
int PlayerRecord::nextLevel() const {
    const int completed = highestCompletedLevel();
    return _rules.isAllowedLevel(completed + 1, user()["value"].asInt()) ? completed + 1
                                                                         : completed;
}

bool PlayerRecord::saveUserData(int level, int score, int stars) {
    if (level < 1 || level > nextLevel() || score < 0 || stars < 0 || stars > MAX_STARS) {
        return false;
    }
    Value user = this->user();
    // Failures are counted for the furthest level alone; replaying an earlier one leaves the count
    // as it is. This must run before the new stars are stored, because they can move nextLevel on.
    if (level == nextLevel()) {
        user.set("failedAttempts", score > 0 ? 0 : user["failedAttempts"].asInt() + 1);
    }
    // A score of 0 is a valid report of a lost attempt, so it is accepted, but stars sent with it
    // are ignored.
    if (score <= 0) {
        return true;
    }
    const int index = level - 1;
    const int storedStars = intAt(user["levelStars"], index);
    // Only stars beyond the stored ones are paid: going from 1 to 3 pays the prize for 2, and a
    // replay with fewer pays for 0. Score and stars are kept as separate bests and may come from
    // different attempts.
    const int newStars = std::max(0, stars - storedStars);
    if (score > intAt(user["highScores"], index)) {
        setAt(user["highScores"], index, score);
    }
    if (stars > storedStars) {
        setAt(user["levelStars"], index, stars);
    }
    const int prize = _rules.starsPrize(newStars);
    user.set("coins", user["coins"].asInt() + prize);
    // What a level's stars paid depends on how they were won; a merge needs to know it.
    if (prize != 0) {
        Value paid = listAt(_state, STARS_PAID);
        setAt(paid, index, intAt(paid, index) + prize);
    }
    return true;
}

// The amount must not be negative, or a removal would add money. An amount of 0 succeeds, and the
// balance may reach 0 but not go below it.
bool PlayerRecord::removeCurrency(const std::string& currency, int amount) {
    if ((currency != "coins" && currency != "cash") || amount < 0) {
        return false;
    }
    Value user = this->user();
    const int balance = user[currency].asInt();
    if (balance < amount) {
        return false;
    }
    user.set(currency, balance - amount);
    return true;
}

bool PlayerRecord::addCurrency(const std::string& currency, int amount) {
    if ((currency != "coins" && currency != "cash") || amount < 0) {
        return false;
    }
    Value user = this->user();
    user.set(currency, user[currency].asInt() + amount);
    return true;
}

bool PlayerRecord::openChest(int chestNo) {
    const Value chest = _rules.chest(chestNo);
    Value user = this->user();
    // In a chest's entry, position 1 is the number of stars needed and position 2 holds the coins
    // and cash. An unknown number comes back undefined and is refused.
    if (chest.isUndefined() || contains(user["chests"], chestNo) ||
        totalStars() < chest[1].asInt()) {
        return false;
    }
    addCurrency("coins", chest[2]["coins"].asInt());
    addCurrency("cash", chest[2]["cash"].asInt());
    if (!user["chests"].isList()) {
        user.set("chests", Value::list());
    }
    Value chests = user["chests"];
    // Noting the number is what makes a second opening fail.
    chests.push(chestNo);
    return true;
}

bool PlayerRecord::buyValue(int amount) {
    // The payment comes first, so a player who cannot afford it gets no unlock value.
    if (!removeCurrency("coins", amount)) {
        return false;
    }
    Value user = this->user();
    user.set("value", user["value"].asInt() + amount * _rules.currencyValue());
    return true;
}

bool PlayerRecord::rateGame(const std::string& platform) {
    const bool known =
        std::find(std::begin(PLATFORMS), std::end(PLATFORMS), platform) != std::end(PLATFORMS);
    Value ratings = objectAt(user(), "ratings");
    if (!known || ratings[platform].asBool()) {
        return false;
    }
    // Marked per platform, so the bonus can be earned once on each of the listed ones.
    ratings.set(platform, true);
    return addCurrency("coins", _rules.ratingBonus());
}

bool PlayerRecord::awardActiveTime() {
    const int award = _rules.activeTimeAward();
    Value meter = objectAt(_state, "award");
    // For a full time of 600 seconds this is 600 * 1000 * 0.9 = 540000 milliseconds.
    const double due = _rules.activeTimeSeconds() * MS_PER_SECOND * ACTIVE_TIME_SLACK;
    if (award <= 0 || _now - meter["since"].asNumber() < due) {
        return false;
    }
    // Starts again from now, so time waited beyond the full meter is not carried over to the next
    // award.
    meter.set("since", _now);
    return addCurrency("coins", award);
}

void PlayerRecord::growLives() {
    Value lives = objectAt(_state, "lives");
    const double count = lives["lives"].asNumber();
    const int slots = lives["lifeSlots"].asInt();
    if (count < slots && unlimitedSecondsLeft() <= 0) {
        // Lives grow only once unlimited lives have run out, as they do in the game.
        const double since =
            std::max(lives["stamp"].asNumber(), lives["unlimitedUntil"].asNumber());
        // Lives are fractional. With 3 lives, 1800 seconds per life and 2700 seconds gone, 1.5
        // have grown and the count is 4.5, capped at the slots. A moment that lies in the future
        // gives a negative growth, which is taken as 0.
        const double grown = (_now - since) / MS_PER_SECOND / _rules.freeLifeSeconds();
        lives.set("lives", std::min<double>(slots, count + std::max(0.0, grown)));
    }
    // Moved on even when nothing grew; otherwise time spent with full lives would count as growth
    // as soon as one was lost.
    lives.set("stamp", _now);
}

double PlayerRecord::unlimitedSecondsLeft() const {
    return std::max(0.0, (_state["lives"]["unlimitedUntil"].asNumber() - _now) / MS_PER_SECOND);
}

void PlayerRecord::setLives(double count) {
    Value lives = _state["lives"];
    lives.set("lives", count);
}

bool PlayerRecord::removeLife() {
    const double count = _state["lives"]["lives"].asNumber();
    // Part of a life cannot be spent: 0.8 is refused, while 2.4 becomes 1.4. During unlimited time
    // nothing is taken and the answer is false.
    if (unlimitedSecondsLeft() > 0 || count < 1) {
        return false;
    }
    setLives(count - 1);
    return true;
}

bool PlayerRecord::addLife() {
    const double count = _state["lives"]["lives"].asNumber();
    const int slots = _state["lives"]["lifeSlots"].asInt();
    if (unlimitedSecondsLeft() > 0 || count >= slots) {
        return false;
    }
    // The part already grown is cut at the slots: 4.6 of 5 becomes 5, not 5.6.
    setLives(std::min<double>(slots, count + 1));
    return true;
}

bool PlayerRecord::grantLivesPackage(const std::string& package) {
    Value lives = _state["lives"];
    const int slots = lives["lifeSlots"].asInt();
    // New unlimited time is added to what is left: with 6 hours remaining, a day's package ends 30
    // hours from now. If the old time has passed, it counts from now.
    const double until = std::max(_now, lives["unlimitedUntil"].asNumber());
    if (package == "refill") {
        // A refill never lowers a count that already exceeds the slots.
        lives.set("lives", std::max<double>(slots, lives["lives"].asNumber()));
    } else if (package == "slot") {
        lives.set("lifeSlots", std::min(_rules.maxLifeSlots(), slots + 1));
    } else if (package == "day") {
        lives.set("unlimitedUntil", until + MS_PER_DAY);
    } else if (package == "week") {
        lives.set("unlimitedUntil", until + DAYS_PER_WEEK * MS_PER_DAY);
    } else {
        return false;
    }
    return true;
}

int PlayerRecord::boosterAmount(const std::string& name) const {
    return _state["helpers"][name].asInt();
}

bool PlayerRecord::addBoosters(const std::string& name, int amount) {
    if (_rules.booster(name) == nullptr || amount <= 0) {
        return false;
    }
    Value helpers = objectAt(_state, "helpers");
    helpers.set(name, boosterAmount(name) + amount);
    return true;
}

bool PlayerRecord::removeBooster(const std::string& name) {
    const int amount = boosterAmount(name);
    if (amount <= 0) {
        return false;
    }
    // An amount above 0 shows that the object exists, so it need not be created here.
    Value helpers = _state["helpers"];
    helpers.set(name, amount - 1);
    return true;
}

bool PlayerRecord::addPermanentBooster(const std::string& name) {
    const Booster* booster = _rules.booster(name);
    // A permanent booster is held once at most, so owning it already is a refusal.
    if (booster == nullptr || booster->type != "permanent" || boosterAmount(name) != 0) {
        return false;
    }
    return addBoosters(name, 1);
}

bool PlayerRecord::awardTrophy(int trophyId) {
    Value profile = objectAt(_state, "profile");
    if (!profile["trophies"].isList()) {
        profile.set("trophies", Value::list());
    }
    Value trophies = profile["trophies"];
    if (contains(trophies, trophyId)) {
        return false;
    }
    trophies.push(trophyId);
    return true;
}

int PlayerRecord::sendLifeCooldown(const std::string& friendId) const {
    const double until = _state["sentLives"][friendId].asNumber();
    // Rounded up so that 0 appears only when the wait is really over: 0.3 seconds left gives 1.
    // Whether a life may be sent rests on this.
    return until > _now ? static_cast<int>(std::ceil((until - _now) / MS_PER_SECOND)) : 0;
}

bool PlayerRecord::canSendLifeTo(const std::string& friendId) const {
    return sendLifeCooldown(friendId) == 0;
}

void PlayerRecord::markLifeSent(const std::string& friendId) {
    Value sent = objectAt(_state, "sentLives");
    sent.set(friendId, _now + _rules.sendLifeCooldownSeconds() * MS_PER_SECOND);
}

long PlayerRecord::today() const {
    // Days since 1970 in UTC, so a new day begins at midnight UTC wherever the player is.
    return static_cast<long>(std::floor(_now / MS_PER_DAY));
}

void PlayerRecord::visit() {
    Value daily = objectAt(_state, "daily");
    const long last = static_cast<long>(daily["lastDay"].asNumber());
    if (last == today()) {
        return;
    }
    // With a last visit on day 100 and 3 days in a row, day 101 makes it 4, while day 102 starts
    // again at 1. Further visits on the same day have already returned above.
    daily.set("returnDays", last == today() - 1 ? daily["returnDays"].asInt() + 1 : 1);
    daily.set("lastDay", today());
}

// Both refusals come before anything is booked, so the booked figures are untouched when the
// answer is false. The return bonus uses the days in a row as visit last left them.
bool PlayerRecord::spin(bool paid, int friendCount, DailySpin& booked) {
    const Value& table = _rules.dailyBonus();
    Value daily = objectAt(_state, "daily");
    const bool freeSpinLeft = static_cast<long>(daily["spinDay"].asNumber()) != today();
    if (!paid && !freeSpinLeft) {
        return false;
    }
    if (paid && !removeCurrency("coins", table["spinCost"].asInt())) {
        return false;
    }
    // A paid spin does not use up the day's free one.
    if (!paid) {
        daily.set("spinDay", today());
    }
    const Value& rows = table["payTable"];
    // The check for an empty table avoids drawing from a range of no rows; the prize is then 0.
    booked.prize = rows.size() == 0 ? 0 : rows[SecureRandom::below(rows.size())]["prize"].asInt();
    // The spin, the return and the friends bonus are booked together; the game shows them.
    booked.returnBonus = std::max(0, intAt(table["returnDays"], daily["returnDays"].asInt() - 1));
    // At 5 coins a friend and a limit of 50, 12 friends give 50 rather than 60. Each part is kept
    // at 0 or more, as addCurrency refuses a negative sum.
    booked.friendsBonus = std::max(
        0, std::min(table["friendBonus"].asInt() * friendCount, table["maxFriendsBonus"].asInt()));
    booked.prize = std::max(0, booked.prize);
    addCurrency("coins", booked.prize + booked.returnBonus + booked.friendsBonus);
    return true;
}

Value PlayerRecord::userData(const std::string& userId, const std::string& username,
                             const std::string& photo) const {
    const Value& user = this->user();
    // Cloned so that the id, name and photo go into the answer and not into the stored record.
    Value data = user.clone();
    data.set("userId", userId);
    data.set("username", username);
    data.set("photoPath", photo);
    return data;
}

Value PlayerRecord::helpers() const {
    Value list = Value::list();
    // Goes by the rules' list rather than the stored one, so boosters the player does not hold are
    // listed too, and stored names the rules do not know are left out.
    for (const Booster& booster : _rules.boosters()) {
        list.push(Value::object({{"name", booster.name}, {"amount", boosterAmount(booster.name)}}));
    }
    return list;
}

Value PlayerRecord::lives() const {
    const Value& lives = _state["lives"];
    // The member "freeLives" carries the seconds of unlimited time left, cut to whole ones, and
    // not a number of lives. The count itself may have a fraction.
    return Value::object({{"lives", lives["lives"].asNumber()},
                          {"lifeSlots", lives["lifeSlots"].asInt()},
                          {"freeLives", static_cast<int>(unlimitedSecondsLeft())},
                          {"timeStamp", _now}});
}

Value PlayerRecord::dailyBonus() const {
    const Value& daily = _state["daily"];
    return Value::object({{"freeSpin", static_cast<long>(daily["spinDay"].asNumber()) != today()},
                          {"returnDays", daily["returnDays"].asInt()}});
}

Value PlayerRecord::profile() const {
    // A copy, so that changes to the answer do not reach the record.
    return _state["profile"].clone();
}

} // namespace server
