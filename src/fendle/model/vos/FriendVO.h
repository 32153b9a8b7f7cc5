#pragma once

#include <string>
#include <vector>

#include "core/vos/GenericVO.h"

namespace fendle {

/// A friend of the player: who it is, how far it has come, and whether a life or an invitation
/// may go to it. The player's own record turns into one through the fields that both share.
struct FriendVO : core::GenericVO<FriendVO> {
    std::string userId;
    std::string username;
    std::string photoPath;
    int xpLevel = 0;
    /// The best score of level n at index n - 1.
    std::vector<int> highScores;
    std::vector<int> levelStars;
    /// Seconds before a life may go to this friend again; 0 or less means now.
    int sendLifeCooldown = 0;
    bool invitationSent = false;
};
BOOST_DESCRIBE_STRUCT(FriendVO, (),
                      (userId, username, photoPath, xpLevel, highScores, levelStars,
                       sendLifeCooldown, invitationSent))

} // namespace fendle
