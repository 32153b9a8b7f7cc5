#pragma once

#include "core/vos/GenericVO.h"

namespace fendle {

/// A chest on the world map, which pays its coins and cash once the player holds `stars` stars
/// in all.
struct ChestVO : core::GenericVO<ChestVO> {
    int chestNo = 0;
    int stars = 0;
    int coins = 0;
    int cash = 0;
    engine::Point pos;
    int map = 0;
};
BOOST_DESCRIBE_STRUCT(ChestVO, (), (chestNo, stars, coins, cash, pos, map))

} // namespace fendle
