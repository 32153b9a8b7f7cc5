#include <algorithm>

#include "server/PlayerRecord.h"

namespace server {
namespace {

using engine::Value;

/// The member of that name, made an empty container like `empty` first when it is none.
Value containerAt(Value parent, const char* name, const Value& empty) {
    if (parent[name].type() != empty.type()) {
        parent.set(name, empty);
    }
    return parent[name];
}

/// Each entry of the list becomes the larger of its own and the other's.
void keepLargest(Value list, const Value& other) {
    for (std::size_t i = 0; i < other.size(); ++i) {
        while (list.size() < i) {
            list.push(0);
        }
        list.set(i, std::max(list[i].asInt(), other[i].asInt()));
    }
}

/// The other's numbers that the list lacks are added to it.
void addMissing(Value list, const Value& other) {
    for (const Value& number : other.items()) {
        const bool known =
            std::any_of(list.items().begin(), list.items().end(),
                        [&number](const Value& item) { return item.asInt() == number.asInt(); });
        if (!known) {
            list.push(number.asInt());
        }
    }
}

void keepLargerNumber(Value object, const char* name, const Value& other) {
    object.set(name, std::max(object[name].asNumber(), other[name].asNumber()));
}

} // namespace

int PlayerRecord::starsPaid(std::size_t level) const {
    const int stars = user()["levelStars"][level].asInt();
    const int counted = _state[STARS_PAID][level].asInt();
    if (stars <= 0 || counted > 0) {
        return stars > 0 ? counted : 0;
    }
    // A record from before the count was kept: the cheapest way to have won those stars.
    std::vector<int> least(static_cast<std::size_t>(stars) + 1, 0);
    for (int won = 1; won <= stars; ++won) {
        least[won] = least[won - 1] + _rules.starsPrize(1);
        for (int last = 2; last <= won; ++last) {
            least[won] = std::min(least[won], least[won - last] + _rules.starsPrize(last));
        }
    }
    return least[stars];
}

int PlayerRecord::paidToBoth(const PlayerRecord& other, const std::string& currency) const {
    const Value& mine = user();
    const Value& theirs = other.user();
    const bool coins = currency == "coins";
    int paid = coins ? STARTING_COINS : 0;
    for (const Value& chest : mine["chests"].items()) {
        const bool openedByBoth =
            std::any_of(theirs["chests"].items().begin(), theirs["chests"].items().end(),
                        [&chest](const Value& item) { return item.asInt() == chest.asInt(); });
        if (openedByBoth) {
            paid += _rules.chest(chest.asInt())[2][currency].asInt();
        }
    }
    if (!coins) {
        return paid;
    }
    for (const auto& [platform, rated] : mine["ratings"].members()) {
        if (rated.asBool() && theirs["ratings"][platform].asBool()) {
            paid += _rules.ratingBonus();
        }
    }
    // A level won by both was paid for once by the record with fewer stars, and that payment is
    // what the other's covers.
    const std::size_t levels = std::min(mine["levelStars"].size(), theirs["levelStars"].size());
    for (std::size_t i = 0; i < levels; ++i) {
        const int myStars = mine["levelStars"][i].asInt();
        const int theirStars = theirs["levelStars"][i].asInt();
        if (myStars != theirStars) {
            paid += myStars < theirStars ? starsPaid(i) : other.starsPaid(i);
        } else {
            paid += std::min(starsPaid(i), other.starsPaid(i));
        }
    }
    return paid;
}

void PlayerRecord::mergeFrom(const PlayerRecord& guest) {
    mergeUser(guest);
    mergeLives(guest);
    mergeBoosters(guest);
    const Value& theirs = guest.state();
    addMissing(
        containerAt(containerAt(_state, "profile", Value::object()), "trophies", Value::list()),
        theirs["profile"]["trophies"]);
    if (theirs["buyer"].asBool()) {
        _state.set("buyer", true);
    }
    Value sent = containerAt(_state, "sentLives", Value::object());
    for (const auto& [friendId, until] : theirs["sentLives"].members()) {
        sent.set(friendId, std::max(sent[friendId].asNumber(), until.asNumber()));
    }
    // The award's meter runs from the later of the two awards, so that none is paid early.
    keepLargerNumber(containerAt(_state, "award", Value::object()), "since", theirs["award"]);
}

void PlayerRecord::mergeUser(const PlayerRecord& guest) {
    Value user = this->user();
    const Value& theirs = guest.user();
    for (const char* currency : {"coins", "cash"}) {
        const int mine = user[currency].asInt();
        const int other = theirs[currency].asInt();
        const int both = mine + other - paidToBoth(guest, currency);
        user.set(currency, std::max({mine, other, both}));
    }
    keepStarsPaid(guest);
    // The failures count at the next level only: they stay where that level is still the next.
    const int myNext = nextLevel();
    const int theirNext = guest.nextLevel();
    const int myFailures = user["failedAttempts"].asInt();
    keepLargest(containerAt(user, "highScores", Value::list()), theirs["highScores"]);
    keepLargest(containerAt(user, "levelStars", Value::list()), theirs["levelStars"]);
    keepLargerNumber(user, "value", theirs);
    const int next = nextLevel();
    user.set("failedAttempts", std::max(myNext == next ? myFailures : 0,
                                        theirNext == next ? theirs["failedAttempts"].asInt() : 0));
    addMissing(containerAt(user, "chests", Value::list()), theirs["chests"]);
    Value ratings = containerAt(user, "ratings", Value::object());
    for (const auto& [platform, rated] : theirs["ratings"].members()) {
        if (rated.asBool()) {
            ratings.set(platform, true);
        }
    }
}

void PlayerRecord::keepStarsPaid(const PlayerRecord& guest) {
    // Each level keeps the payment that the merge did not count twice.
    const Value& mine = user()["levelStars"];
    const Value& theirs = guest.user()["levelStars"];
    Value paid = Value::list();
    for (std::size_t i = 0; i < std::max(mine.size(), theirs.size()); ++i) {
        const int myStars = mine[i].asInt();
        const int theirStars = theirs[i].asInt();
        paid.push(myStars != theirStars ? (myStars > theirStars ? starsPaid(i) : guest.starsPaid(i))
                                        : std::max(starsPaid(i), guest.starsPaid(i)));
    }
    _state.set(STARS_PAID, paid);
}

void PlayerRecord::mergeLives(const PlayerRecord& guest) {
    // Both records have grown their lives up to now.
    Value lives = containerAt(_state, "lives", Value::object());
    const Value& theirs = guest.state()["lives"];
    keepLargerNumber(lives, "lives", theirs);
    lives.set("lifeSlots", std::max(lives["lifeSlots"].asInt(), theirs["lifeSlots"].asInt()));
    keepLargerNumber(lives, "unlimitedUntil", theirs);
    lives.set("stamp", _now);
}

void PlayerRecord::mergeBoosters(const PlayerRecord& guest) {
    Value helpers = containerAt(_state, "helpers", Value::object());
    for (const auto& [name, amount] : guest.state()["helpers"].members()) {
        const Booster* booster = _rules.booster(name);
        // A permanent booster is owned once, however many accounts bought it.
        const bool permanent = booster != nullptr && booster->type == "permanent";
        const int mine = boosterAmount(name);
        helpers.set(name, permanent ? std::max(mine, amount.asInt()) : mine + amount.asInt());
    }
}

} // namespace server
