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
    return configValue("MIN_LEVEL_FOR_BONUS_GEMS");
}

int BoardModels::configValue(std::string_view name) {
    if (!Context::hasInstance() || !Context::config().isObject()) {
        return 0;
    }
    return Context::config()[name].asInt();
}

std::vector<int> BoardModels::bonusGemCounters() {
    return {};
}

void BoardModels::spendMove() {}

} // namespace fendle
