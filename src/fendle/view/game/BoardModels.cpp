/*
 * Passes the board's questions and reports to the game, user, tutorial and helper models, looking
 * each one up in the context at the time of the call. No state is kept here. Each call first
 * checks that what it needs is there; if not, a query answers with a neutral value such as 0,
 * false, empty text or the level's own data, and a report does nothing. Callers therefore need no
 * checks of their own, but cannot always tell a missing model from a real zero.
 */
#include "fendle/view/game/BoardModels.h"

#include <numeric>
#include <utility>

#include "fendle/Context.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/TutorialEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/ModelCalls.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/view/game/Board.h"

namespace fendle {

// The result has to be tested on each use, since it is null without a context as well.
GameModel* BoardModels::gameModel() {
    return Context::hasInstance() ? Context::container().get<GameModel>() : nullptr;
}

int BoardModels::collectablesLeft(const LevelVO& level) {
    if (const GameModel* model = gameModel()) {
        // The model's count falls as play goes on, while the sum below is the level's full demand:
        // a collect list of {2, 3} gives 5.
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
    // Without scoring data the list is empty, so no place in a chain earns a bonus.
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
        // There is no lower limit here; endWithoutMoves treats zero and negative counts alike.
        model->setMovesLeft(model->movesLeft() - 1);
    }
}

int BoardModels::requiredChainLength(int shortest) {
    const TutorialsModel* tutorials =
        Context::hasInstance() ? Context::container().get<TutorialsModel>() : nullptr;
    const TutorialVO* shown = tutorials != nullptr ? tutorials->currentTutorial() : nullptr;
    // A requirement of 0 means that the tutorial sets none, and the usual shortest length applies.
    return shown != nullptr && shown->requiredMatches != 0 ? shown->requiredMatches : shortest;
}

void BoardModels::setCanUseDetonator(bool usable) {
    if (GameModel* model = gameModel()) {
        model->setCanUseDetonator(usable);
    }
}

// False tells the board to carry on: there is no model, the level has not started, or moves
// remain.
bool BoardModels::endWithoutMoves() {
    GameModel* model = gameModel();
    if (model == nullptr || !model->started() || model->movesLeft() > 0) {
        return false;
    }
    model->performGameEnding();
    return true;
}

} // namespace fendle

namespace fendle {

bool BoardModels::levelInPlay(const Board& board) {
    const GameModel* model = gameModel();
    // The board's own flag counts only when there is no model; otherwise the two could disagree
    // and the model decides.
    return model != nullptr ? model->playing() : board.playing();
}

void BoardModels::pauseGame() {
    if (GameModel* model = gameModel()) {
        model->pauseGame();
    }
}

void BoardModels::triggerTutorial(std::string_view trigger, engine::Value value) {
    if (!Context::hasInstance() || !Context::container().has<UserModel>()) {
        return;
    }
    const UserModel& user = Context::userModel();
    // When the player replays an earlier level, the two numbers differ and nothing is raised.
    if (user.currentLevel() != user.nextLevel()) {
        return;
    }
    Context::dispatcher()->dispatch(
        TutorialEvent::TRIGGER_TUTORIAL,
        {.trigger = std::string(trigger), .triggerValue = std::move(value)});
}

} // namespace fendle

namespace fendle {

// Keeps fractions, unlike configValue, and treats an entry that is not a number as 0. For
// HINT_INTERVAL, 0 means that startHint sets no timer.
double BoardModels::configNumber(std::string_view name) {
    if (!Context::hasInstance() || !Context::config().isObject()) {
        return 0;
    }
    const engine::Value& value = Context::config()[name];
    return value.isNumber() ? value.asNumber() : 0;
}

bool BoardModels::tutorialShown() {
    const TutorialsModel* tutorials =
        Context::hasInstance() ? Context::container().get<TutorialsModel>() : nullptr;
    return tutorials != nullptr && tutorials->currentTutorial() != nullptr;
}

bool BoardModels::levelStarted() {
    const GameModel* model = gameModel();
    return model != nullptr && model->started();
}

bool BoardModels::goalMet() {
    // levelStarted has already proved that the model exists, so the second call to gameModel() is
    // used without a null test; the other queries guarded this way rely on the same order.
    return levelStarted() && gameModel()->checkTaskDone(false);
}

bool BoardModels::timeMode() {
    return levelStarted() && gameModel()->mode() == GameModel::TIME_MODE;
}

int BoardModels::movesLeft() {
    // Zero stands both for no moves left and for no level under way, so callers that must tell
    // them apart need levelStarted as well.
    return levelStarted() ? gameModel()->movesLeft() : 0;
}

void BoardModels::setMovesLeft(int moves) {
    if (GameModel* model = gameModel()) {
        model->setMovesLeft(moves);
    }
}

void BoardModels::performGameEnding() {
    if (levelStarted()) {
        gameModel()->performGameEnding();
    }
}

void BoardModels::showFinalAnimation(const engine::Callback<>& callback) {
    // The callback must run in this case too, or a board without a started level would wait for
    // ever. It then runs before this method returns, so the caller's state has to be ready
    // beforehand.
    if (!levelStarted()) {
        callback();
        return;
    }
    gameModel()->showFinalAnimation(callback);
}

void BoardModels::noPossibleMoves() {
    if (GameModel* model = gameModel()) {
        // Play is stopped before the alert goes out, so whoever handles the alert finds the level
        // no longer playing.
        model->setPlaying(false);
    }
    if (Context::hasInstance()) {
        Context::dispatcher()->dispatch(OpenAlertEvent::NO_POSSIBLE_MOVES_ALERT);
    }
}

void BoardModels::recordMovesLeftAtEnding(int moves) {
    if (Context::hasInstance() && Context::container().has<ModelCalls>()) {
        Context::modelCalls().setMovesLeftAtEnding(moves);
    }
}

void BoardModels::funnel(const std::string& step) {
    if (Context::hasInstance() && Context::container().has<ModelCalls>()) {
        Context::modelCalls().funnel(step);
    }
}

std::string BoardModels::matchTutorialStep() {
    const TutorialsModel* tutorials =
        Context::hasInstance() ? Context::container().get<TutorialsModel>() : nullptr;
    const TutorialVO* shown = tutorials != nullptr ? tutorials->currentTutorial() : nullptr;
    if (shown == nullptr || (shown->id != "level1_1_match" && shown->id != "level1_2_match")) {
        return {};
    }
    // Skips the seven characters of "level1_" and takes one: "level1_2_match" gives "2". The test
    // on the two ids above guarantees that this character is there.
    return shown->id.substr(std::string("level1_").size(), 1);
}

std::string BoardModels::tutorialBonusType() {
    if (!Context::hasInstance() || !Context::container().has<HelpersModel>()) {
        return {};
    }
    const engine::Value& params = Context::helpersModel().boostersTutorialParams();
    // The list must be known to hold something before its first entry is read; further candidates
    // are ignored.
    if (!params.isObject() || !params["bonusCandidates"].isList() ||
        params["bonusCandidates"].size() == 0) {
        return {};
    }
    return params["bonusCandidates"][0]["type"].asText();
}

engine::Value BoardModels::tutorialBurntCandidates() {
    if (!Context::hasInstance() || !Context::container().has<HelpersModel>()) {
        return {};
    }
    const engine::Value& params = Context::helpersModel().boostersTutorialParams();
    return params.isObject() ? params["burntCandidates"] : engine::Value();
}

// False without a user model, so a board on its own is not treated as belonging to a new player.
bool BoardModels::noLevelCompleted() {
    return Context::hasInstance() && Context::container().has<UserModel>() &&
           Context::userModel().maxCompletedLevel() == 0;
}

} // namespace fendle
