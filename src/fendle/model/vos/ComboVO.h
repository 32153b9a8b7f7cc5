#pragma once

#include "core/vos/GenericVO.h"

namespace fendle {

/// One goal of a "combos" level: a chain holding a run of one colour at least `amount` long.
/// `achieved` is the length reached, 0 until then.
struct ComboVO : core::GenericVO<ComboVO> {
    int color = 0;
    int amount = 0;
    int achieved = 0;
};
BOOST_DESCRIBE_STRUCT(ComboVO, (), (color, amount, achieved))

} // namespace fendle
