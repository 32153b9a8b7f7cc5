#pragma once

#include <string>
#include <vector>

#include "core/vos/GenericVO.h"

namespace fendle {

/// The player's record, as the server and the local store hold it: progress per level, the two
/// balances, the chests opened, the unlock value owned and the ratings given.
struct UserVO : core::GenericVO<UserVO> {
    std::string userId;
    std::string username;
    std::string photoPath;
    /// Experience points.
    int points = 0;
    int xpLevel = 0;
    int coins = 0;
    int cash = 0;
    /// The unlock value owned; a lock opens when it reaches the lock's value.
    int value = 0;
    /// The best score of level n at index n - 1; 0 means none.
    std::vector<int> highScores;
    /// The stars of level n at index n - 1; a level with stars is finished.
    std::vector<int> levelStars;
    /// The numbers of the chests opened.
    std::vector<int> chests;
    /// True under each platform name on which the player rated the game; null before the first.
    engine::Value ratings = nullptr;
    /// Failed attempts in a row at the player's next level.
    int failedAttempts = 0;
};
BOOST_DESCRIBE_STRUCT(UserVO, (),
                      (userId, username, photoPath, points, xpLevel, coins, cash, value, highScores,
                       levelStars, chests, ratings, failedAttempts))

} // namespace fendle
