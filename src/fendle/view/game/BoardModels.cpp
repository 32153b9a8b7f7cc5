#include "fendle/view/game/BoardModels.h"

#include "fendle/Context.h"

namespace fendle {

GameModel* BoardModels::gameModel() {
    return nullptr;
}

int BoardModels::collectablesLeft() {
    return 0;
}

void BoardModels::clearActiveHelper() {}

int BoardModels::minLevelForBonusGems() {
    if (!Context::hasInstance() || !Context::config().isObject()) {
        return 0;
    }
    return Context::config()["MIN_LEVEL_FOR_BONUS_GEMS"].asInt();
}

} // namespace fendle
