#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Actor.h"
#include "engine/data/Value.h"
#include "fendle/model/vos/FriendVO.h"

namespace fendle {

/// The player's friends on the social network: the game friends, who play and come with their
/// progress, and the invitable friends, who do not play yet. It answers who is at a level, who
/// scored best on it and whom to invite, and sends lives to game friends, at most one to a friend
/// every `SEND_LIFE_COOLDOWN` hours.
///
/// Both lists are kept sorted by name, by character code, so that upper case comes first. A
/// friend is never in both: a game friend leaves the invitable list. Where a question takes an
/// id, the player's own id answers as the player (`myself`); ids that name nobody answer null,
/// 0, "" or false. Lives sent and cool-downs that run out are announced as "friendsLivesSent".
class FriendsModel : public engine::Actor {
public:
    /// The game data's tuning key of the cool-down, in hours.
    static constexpr std::string_view SEND_LIFE_COOLDOWN_KEY = "SEND_LIFE_COOLDOWN";
    /// The gift that carries a life.
    static constexpr std::string_view LIFE_GIFT = "life";
    /// The cool-downs' tick, in seconds.
    static constexpr double COOLDOWN_TICK = 1;

    /// Starts with empty lists, and starts the cool-down ticker.
    FriendsModel();

    /// Merges the init answer's friends into the game friends; those not named stay.
    void loadGameFriends(const engine::Value& entries);
    /// Adds the social friends who are not game friends to the invitable ones and announces
    /// "friendsChange"; without a list, empties them quietly.
    void registerFacebookFriends(const engine::Value& friends);
    /// Empties both lists, quietly.
    void clearAllFriends();

    const std::vector<FriendVO>& gameFriends() const { return _gameFriends; }
    const std::vector<FriendVO>& invitedFriends() const { return _invitedFriends; }
    /// Both lists in one, sorted by name.
    std::vector<FriendVO> allFriends() const;

    /// The game friend with the id, else the player for the player's own id.
    std::optional<FriendVO> getFriendById(std::string_view id) const;
    std::optional<FriendVO> getInvitedFriendById(std::string_view id) const;
    bool isGameFriend(std::string_view id) const { return getFriendById(id).has_value(); }
    /// Level numbers count from 1.
    int getBestScore(std::string_view id, int level) const;
    std::string getFriendPhoto(std::string_view id) const;
    /// The levels with a score that also have stars.
    int getTotalFinishedLevels(std::string_view id) const;
    /// The game friends, and the player when asked, who scored on the level, best first.
    std::vector<FriendVO> getTopScoresProvider(int level, bool includeMyself = true) const;
    /// The game friend with the best score on the level; the first listed wins a tie.
    std::optional<FriendVO> getLevelOpponent(int level) const;
    /// The game friends whose last scored level is this one, best first.
    std::vector<FriendVO> getLevelFriends(int level) const;
    std::vector<FriendVO> getFriendsToInvite() const;

    bool canSendLife(const FriendVO* gameFriend) const;
    bool areFriendsForLives() const;
    /// The player as a friend; none before the player's record is loaded.
    std::optional<FriendVO> myself() const;

    /// Sends a life to each friend who may have one now and starts their cool-downs; the others
    /// are taken out of the caller's list. Announces "friendsLivesSent" in every case, also when
    /// the list is or becomes empty and nothing is sent.
    void sendLife(std::vector<std::string>& ids);
    void sendLife(std::vector<std::string>&& ids) { sendLife(ids); }

private:
    FriendVO* findGameFriend(std::string_view id);
    bool isMyself(std::string_view id) const;
    void dropInvitable(std::string_view id);
    void onCooldownTick();

    std::vector<FriendVO> _gameFriends;
    std::vector<FriendVO> _invitedFriends;
    /// The running time of the last tick, in milliseconds; none before the first.
    std::optional<std::int64_t> _lastTick;
};

} // namespace fendle
