#include "fendle/view/game/BoardModels.h"

#include <numeric>

#include "fendle/Context.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/TutorialsModel.h"

namespace fendle {

GameModel* BoardModels::gameModel() {
    return Context::hasInstance() ? Context::container().get<GameModel>() : nullptr;
}

int BoardModels::collectablesLeft(const LevelVO& level) {
    if (const GameModel* model = gameModel()) {
        return model->collectablesLeft();
    }
    return std::accumulate(level.collect.begin(), level.collect.end(), 0);
}

void BoardModels::clearActiveHelper() {
    if (GameModel* model = gameModel()) {
        model->setActiveHelper("");
    }
}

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
    std::vector<int> counters;
    if (!GameModel::SCORING.isObject()) {
        return counters;
    }
    const engine::Value& listed = GameModel::SCORING["bonusGemCounters"];
    for (std::size_t index = 0; index < listed.size(); ++index) {
        counters.push_back(listed[index].asInt());
    }
    return counters;
}

void BoardModels::spendMove() {
    if (GameModel* model = gameModel()) {
        model->setMovesLeft(model->movesLeft() - 1);
    }
}

int BoardModels::requiredChainLength(int shortest) {
    const TutorialsModel* tutorials =
        Context::hasInstance() ? Context::container().get<TutorialsModel>() : nullptr;
    const TutorialVO* shown = tutorials != nullptr ? tutorials->currentTutorial() : nullptr;
    return shown != nullptr && shown->requiredMatches != 0 ? shown->requiredMatches : shortest;
}

void BoardModels::setCanUseDetonator(bool usable) {
    if (GameModel* model = gameModel()) {
        model->setCanUseDetonator(usable);
    }
}

bool BoardModels::endWithoutMoves() {
    GameModel* model = gameModel();
    if (model == nullptr || !model->started() || model->movesLeft() > 0) {
        return false;
    }
    model->performGameEnding();
    return true;
}

} // namespace fendle
