/*
 * Gives a level's map place; on the web, level 123 stored at y 100 reads 3900.
 */
#include "fendle/model/vos/LevelVO.h"

#include "core/Framework.h"

namespace fendle {

engine::Point LevelVO::pos() const {
    if (!core::Framework::isMobile && number <= LAST_LOWERED_LEVEL) {
        return {_pos.x, _pos.y + WEB_MAP_LOWERING};
    }
    return _pos;
}

} // namespace fendle
