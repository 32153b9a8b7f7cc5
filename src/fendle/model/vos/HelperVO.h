#pragma once

#include <string>

#include "core/vos/GenericVO.h"

namespace fendle {

/// A booster of the catalogue, with the player's stock of it.
struct HelperVO : core::GenericVO<HelperVO> {
    std::string name;
    /// "preLevel", "inGame", "fixed" or "permanent".
    std::string type;
    /// The level from which it is offered.
    int minLevel = 0;
    int cost = 0;
    std::string currency;
    bool allowAsGift = false;
    /// How many the player owns.
    int amount = 0;
    /// Seconds before another gift of it may be accepted; 0 or less means now.
    int cooldown = 0;
    /// Its parameters, such as `coolDown`, `tilesNo`, `extraMoves` and `extraTime`.
    engine::Value params = nullptr;
    /// The level modes in which it is offered: null for every mode, an empty list for none.
    engine::Value modes = nullptr;
    /// How many one package adds.
    int inPackage = 0;
};
BOOST_DESCRIBE_STRUCT(HelperVO, (),
                      (name, type, minLevel, cost, currency, allowAsGift, amount, cooldown, params,
                       modes, inPackage))

} // namespace fendle
