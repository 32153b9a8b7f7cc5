/*
 * Keeps two lists, the friends who play and those who can still be invited, and answers score,
 * photo and life-gift queries from them. Loading game friends removes them from the invitable
 * list, and registering invitable friends skips known players, so the lists stay apart whichever
 * loads first. The player is never stored among the game friends but built from the user record
 * when a query needs it. Sending a life starts a cooldown on the friend, which the model's timer
 * counts down.
 */
#include "fendle/model/FriendsModel.h"

#include <algorithm>

#include "core/service/ServerQueue.h"
#include "engine/base/Numbers.h"
#include "fendle/Context.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/ModelCalls.h"
#include "fendle/model/UserModel.h"
#include "fendle/model/ViewLinks.h"

namespace fendle {

namespace {

constexpr int SECONDS_PER_HOUR = 3600;
constexpr double MILLISECONDS_PER_SECOND = 1000;

void sortByName(std::vector<FriendVO>& friends) {
    // Texts compare by their bytes, unsigned, which keeps the order of the character codes.
    std::stable_sort(friends.begin(), friends.end(),
                     [](const FriendVO& a, const FriendVO& b) { return a.username < b.username; });
}

// Level n is at index n - 1: with scores {100, 200}, level 2 gives 200, while levels 0 and 3 give
// 0. The test of the level comes before the index is used, because level 0 would wrap to a huge
// unsigned index.
int scoreOn(const FriendVO& someone, int level) {
    const auto index = static_cast<std::size_t>(level - 1);
    return level >= 1 && index < someone.highScores.size() ? someone.highScores[index] : 0;
}

// Highest score first. Equal scores keep their incoming order, which for game friends is by name.
void sortByScoreOn(std::vector<FriendVO>& friends, int level) {
    std::stable_sort(friends.begin(), friends.end(), [level](const FriendVO& a, const FriendVO& b) {
        return scoreOn(a, level) > scoreOn(b, level);
    });
}

// The pointer leads into the given vector, so it holds only until that vector grows, shrinks or is
// sorted.
const FriendVO* findIn(const std::vector<FriendVO>& friends, std::string_view id) {
    auto found = std::find_if(friends.begin(), friends.end(),
                              [id](const FriendVO& someone) { return someone.userId == id; });
    return found != friends.end() ? &*found : nullptr;
}

} // namespace

FriendsModel::FriendsModel() {
    every(COOLDOWN_TICK, [this] { onCooldownTick(); });
}

// Merges into the list and does not replace it: a known id is updated in place, a new one is
// appended, and the player's own entry is left out. An id that comes twice therefore yields one
// friend.
void FriendsModel::loadGameFriends(const engine::Value& entries) {
    if (!entries.isList()) {
        return;
    }
    for (const engine::Value& entry : entries.items()) {
        const std::string id = entry["userId"].asText();
        if (id.empty()) {
            continue;
        }
        if (FriendVO* known = findGameFriend(id)) {
            known->fromObject(entry);
        } else if (!isMyself(id)) {
            _gameFriends.push_back(FriendVO::from(entry));
        }
        dropInvitable(id);
    }
    sortByName(_gameFriends);
}

void FriendsModel::registerFacebookFriends(const engine::Value& friends) {
    // Anything but a list empties the invitable friends and raises no event.
    if (!friends.isList()) {
        _invitedFriends.clear();
        return;
    }
    for (const engine::Value& entry : friends.items()) {
        FriendVO invitable;
        invitable.userId = entry["uid"].asText();
        invitable.username = entry["first_name"].asText();
        invitable.photoPath = entry["pic_square"].asText();
        if (!isGameFriend(invitable.userId)) {
            _invitedFriends.push_back(std::move(invitable));
        }
    }
    sortByName(_invitedFriends);
    Context::dispatcher()->dispatch(UserEvent::FRIENDS_CHANGE);
}

void FriendsModel::clearAllFriends() {
    _gameFriends.clear();
    _invitedFriends.clear();
}

std::vector<FriendVO> FriendsModel::allFriends() const {
    std::vector<FriendVO> all = _invitedFriends;
    all.insert(all.end(), _gameFriends.begin(), _gameFriends.end());
    sortByName(all);
    return all;
}

// Looks through the game friends, then the player; invitable friends are not found here. The
// result is a copy, so changing it does not alter the model.
std::optional<FriendVO> FriendsModel::getFriendById(std::string_view id) const {
    if (const FriendVO* found = findIn(_gameFriends, id)) {
        return *found;
    }
    if (isMyself(id)) {
        return myself();
    }
    return std::nullopt;
}

std::optional<FriendVO> FriendsModel::getInvitedFriendById(std::string_view id) const {
    if (const FriendVO* found = findIn(_invitedFriends, id)) {
        return *found;
    }
    return std::nullopt;
}

int FriendsModel::getBestScore(std::string_view id, int level) const {
    const auto someone = getFriendById(id);
    return someone ? scoreOn(*someone, level) : 0;
}

std::string FriendsModel::getFriendPhoto(std::string_view id) const {
    const auto someone = getFriendById(id);
    return someone ? someone->photoPath : std::string();
}

// A level counts only if it has both a score entry and a non-zero star entry: scores {100, 50, 80}
// with stars {3, 0} give 1, as level 2 has no stars and level 3 has no star entry.
int FriendsModel::getTotalFinishedLevels(std::string_view id) const {
    const auto someone = getFriendById(id);
    if (!someone) {
        return 0;
    }
    int finished = 0;
    for (std::size_t index = 0; index < someone->highScores.size(); ++index) {
        if (index < someone->levelStars.size() && someone->levelStars[index] != 0) {
            ++finished;
        }
    }
    return finished;
}

std::vector<FriendVO> FriendsModel::getTopScoresProvider(int level, bool includeMyself) const {
    std::vector<FriendVO> scorers;
    for (const FriendVO& someone : _gameFriends) {
        if (scoreOn(someone, level) > 0) {
            scorers.push_back(someone);
        }
    }
    const auto me = includeMyself ? myself() : std::nullopt;
    if (me && scoreOn(*me, level) > 0) {
        // Appended after the friends, so the stable sort places the player below a friend with the
        // same score.
        scorers.push_back(*me);
    }
    sortByScoreOn(scorers, level);
    return scorers;
}

std::optional<FriendVO> FriendsModel::getLevelOpponent(int level) const {
    const FriendVO* best = nullptr;
    for (const FriendVO& someone : _gameFriends) {
        const int score = scoreOn(someone, level);
        // The strict comparison keeps the earlier friend on a tie: of 300, 500 and 500, the second
        // friend is chosen. Friends without a score on the level are passed over, so the result
        // can be empty.
        if (score > 0 && (best == nullptr || score > scoreOn(*best, level))) {
            best = &someone;
        }
    }
    return best ? std::optional<FriendVO>(*best) : std::nullopt;
}

std::vector<FriendVO> FriendsModel::getLevelFriends(int level) const {
    std::vector<FriendVO> atLevel;
    for (const FriendVO& someone : _gameFriends) {
        // The number of scores stands for the level reached: a friend with 12 scores is listed at
        // level 12 only. The lower bound keeps friends without scores from matching level 0.
        if (level >= 1 && someone.highScores.size() == static_cast<std::size_t>(level)) {
            atLevel.push_back(someone);
        }
    }
    sortByScoreOn(atLevel, level);
    return atLevel;
}

std::vector<FriendVO> FriendsModel::getFriendsToInvite() const {
    std::vector<FriendVO> uninvited;
    std::copy_if(_invitedFriends.begin(), _invitedFriends.end(), std::back_inserter(uninvited),
                 [](const FriendVO& someone) { return !someone.invitationSent; });
    return uninvited;
}

// Accepts null, so that sendLife can pass on the result of a lookup for an unknown id.
bool FriendsModel::canSendLife(const FriendVO* gameFriend) const {
    return gameFriend != nullptr && gameFriend->sendLifeCooldown <= 0 &&
           ViewLinks::isLifeGiftEnabled();
}

bool FriendsModel::areFriendsForLives() const {
    return std::any_of(_gameFriends.begin(), _gameFriends.end(),
                       [this](const FriendVO& someone) { return canSendLife(&someone); });
}

// Empty while there is no user record. The cooldown and invitation fields keep their defaults,
// since they describe other people.
std::optional<FriendVO> FriendsModel::myself() const {
    const UserVO* record = Context::userModel().user();
    if (record == nullptr) {
        return std::nullopt;
    }
    FriendVO me;
    me.userId = record->userId;
    me.username = record->username;
    me.photoPath = record->photoPath;
    me.xpLevel = record->xpLevel;
    me.highScores = record->highScores;
    me.levelStars = record->levelStars;
    return me;
}

// Narrows the caller's list to the friends who really get a life, so afterwards it shows who was
// served.
void FriendsModel::sendLife(std::vector<std::string>& ids) {
    const double hours = Context::config()[SEND_LIFE_COOLDOWN_KEY].asNumber();
    // The configured value is in hours and may be a fraction: 0.5 becomes 1800 seconds.
    const int cooldown = engine::toInt(hours * SECONDS_PER_HOUR);
    std::erase_if(ids, [&](const std::string& id) {
        FriendVO* receiver = findGameFriend(id);
        if (!canSendLife(receiver)) {
            return true;
        }
        // Set during the filtering, so with a positive cooldown a second occurrence of the same id
        // is already refused.
        receiver->sendLifeCooldown = cooldown;
        return false;
    });
    if (!ids.empty()) {
        engine::Value receivers = engine::Value::list();
        for (const std::string& id : ids) {
            receivers.push(id);
        }
        // The call takes one argument that is itself the list of ids, hence the list within a
        // list: [["a", "b"]].
        Context::serverQueue().enqueueCall(core::QueuedCalls::SEND_LIVES,
                                           engine::Value::list({receivers}));
        if (auto* calls = Context::container().get<ModelCalls>()) {
            calls->sendGifts(std::string(LIFE_GIFT), ids);
        }
    }
    Context::dispatcher()->dispatch(UserEvent::FRIENDS_LIVES_SENT);
}

FriendVO* FriendsModel::findGameFriend(std::string_view id) {
    // Casting const away is allowed because this method is not const and the vector belongs to the
    // model.
    return const_cast<FriendVO*>(findIn(_gameFriends, id));
}

// An empty id never matches, even when the user record has no id yet.
bool FriendsModel::isMyself(std::string_view id) const {
    const UserVO* record = Context::userModel().user();
    return record != nullptr && !id.empty() && record->userId == id;
}

void FriendsModel::dropInvitable(std::string_view id) {
    std::erase_if(_invitedFriends, [id](const FriendVO& someone) { return someone.userId == id; });
}

// Measures the time since the last tick, so a late tick takes off what really passed: after 2600
// ms each running cooldown drops by 3. The first tick has nothing to measure from and counts as
// one second.
void FriendsModel::onCooldownTick() {
    const std::int64_t now = engine::Clock::current().now();
    const int elapsed =
        _lastTick
            ? engine::roundToInt(static_cast<double>(now - *_lastTick) / MILLISECONDS_PER_SECOND)
            : 1;
    _lastTick = now;
    bool ranOut = false;
    for (FriendVO& someone : _gameFriends) {
        // A cooldown can end below 0, for example 2 less 3, and is then left alone, so its end is
        // reported once. That is why canSendLife tests for 0 or less.
        if (someone.sendLifeCooldown > 0) {
            someone.sendLifeCooldown -= elapsed;
            ranOut = ranOut || someone.sendLifeCooldown <= 0;
        }
    }
    // One event after the loop covers all the cooldowns that ended in this tick.
    if (ranOut) {
        Context::dispatcher()->dispatch(UserEvent::FRIENDS_LIVES_SENT);
    }
}

} // namespace fendle
