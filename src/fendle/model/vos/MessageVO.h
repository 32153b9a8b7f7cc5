#pragma once

#include <string>

#include "core/vos/GenericVO.h"

namespace fendle {

/// A gift that a friend sent the player as an app request, to accept or to send back.
struct MessageVO : core::GenericVO<MessageVO> {
    std::string requestId;
    /// A booster name, or "life".
    std::string gift;
    /// As the request says; an accepted gift adds one whatever it says.
    int quantity = 0;
    std::string targetName;
    std::string targetId;
    std::string senderName;
    std::string senderId;
    bool accepted = false;
};
BOOST_DESCRIBE_STRUCT(MessageVO, (),
                      (requestId, gift, quantity, targetName, targetId, senderName, senderId,
                       accepted))

} // namespace fendle
