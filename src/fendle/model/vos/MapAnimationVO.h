#pragma once

#include <string>

#include "core/vos/GenericVO.h"

namespace fendle {

/// A decoration of the world map: a skeletal animation by name, placed, scaled and turned.
/// Members that a record leaves out keep the values below.
struct MapAnimationVO : core::GenericVO<MapAnimationVO> {
    std::string id;
    /// The name of the skeletal animation.
    std::string type;
    int map = 1;
    /// 0 loops without a pause; N plays N loops, pauses, and starts again.
    int loopsWithInterval = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double scaleX = 1;
    double scaleY = 1;
    double alpha = 1;
    double rotation = 0;
    /// Added to the placement.
    engine::Point offsets;

    engine::Point pos() const { return {x, y}; }
};
BOOST_DESCRIBE_STRUCT(MapAnimationVO, (),
                      (id, type, map, loopsWithInterval, x, y, width, height, scaleX, scaleY, alpha,
                       rotation, offsets))

} // namespace fendle
