#pragma once

#include <vector>

#include "core/vos/GenericVO.h"

namespace fendle {

/// The player's trophies, by id.
struct ProfileVO : core::GenericVO<ProfileVO> {
    std::vector<int> trophies;
};
BOOST_DESCRIBE_STRUCT(ProfileVO, (), (trophies))

} // namespace fendle
