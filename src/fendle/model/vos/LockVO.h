#pragma once

#include "core/vos/GenericVO.h"

namespace fendle {

/// A lock on the world map: the levels from `levelNo` on stay closed until the player's unlock
/// value reaches `value`.
struct LockVO : core::GenericVO<LockVO> {
    int lockNo = 0;
    int levelNo = 0;
    int value = 0;
    engine::Point pos;
    int map = 0;
};
BOOST_DESCRIBE_STRUCT(LockVO, (), (lockNo, levelNo, value, pos, map))

} // namespace fendle
