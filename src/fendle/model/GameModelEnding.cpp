/*
 * Ends a level: works out the result, saves and reports it, then hands over to the closing clip.
 * endGame first gathers the facts that saving or clearing the score could change, then fills
 * _levelResult, which the reports and the pending events read. prepareEndEvents queues the closing
 * events in _endEvents before playLevelEnd starts, and sendEndEvents empties that queue once the
 * clip is over or was skipped. The calls must keep this order, since later steps read what earlier
 * ones left.
 */
#include <algorithm>

#include "core/events/ScreenEvent.h"
#include "core/managers/SoundsManager.h"
#include "fendle/Context.h"
#include "fendle/events/GameEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/ModelCalls.h"
#include "fendle/model/UserModel.h"

namespace fendle {

namespace {

constexpr int LAST_FUNNEL_LEVEL = 30;
constexpr int XP_DIVISOR = 10;
/// How near to the first star, or to the goal, a lost level must come to count as nearly won.
constexpr double NEAR_SCORE = 0.9;
constexpr double NEAR_TIME_SCORE = 0.95;
constexpr double NEAR_SHARE_LEFT = 0.1;

std::string starsAchieved(int stars) {
    switch (stars) {
    case 1:
        return "one_star";
    case 2:
        return "two_stars";
    case 3:
        return "three_stars";
    default:
        return "";
    }
}

template <class Goal, class Test>
int countOf(const std::vector<Goal>& goals, Test test) {
    return static_cast<int>(std::count_if(goals.begin(), goals.end(), test));
}

} // namespace

/// What the level end works out before it changes anything.
struct GameModel::Ending {
    int level = 0;
    int stars = 0;
    // The score as it was played, kept because endGame sets _score to 0 unless the level was won.
    int playedScore = 0;
    int prize = 0;
    bool tasksDone = false;
    bool scoreDone = false;
};

void GameModel::endGame(std::string_view endingName) {
    // _started is cleared further down, so a second call for the same game ends here and saves and
    // reports nothing.
    if (!_started) {
        return;
    }
    const std::string ending(endingName);
    UserModel& user = Context::userModel();
    const LevelsModel& levels = Context::levelsModel();
    Ending facts;
    facts.level = user.currentLevel();
    facts.stars = computeStars();
    facts.playedScore = _score;
    // Asked before saveUserScore, while the user model still holds the player's earlier result for
    // this level.
    const int newStars = user.getStarsWon(facts.level, facts.stars);
    // The prizes are listed from one new star up: two new stars read place 1. Without the test, no
    // new stars would read place -1.
    facts.prize = newStars > 0 ? Context::config()["STARS_PRIZE"][newStars - 1].asInt() : 0;
    facts.tasksDone = checkTaskDone(false);
    facts.scoreDone = _score >= levels.getLevelThreshold(1, facts.level);

    if (ending != END_SUCCESS) {
        _score = 0;
    }
    // Compared before saving, because afterwards the stored best score could already be this one.
    // After a loss the score is 0, which beats no best score of 0 or more.
    const bool isHighScore = _score > user.getBestScore(facts.level);
    // A loss on the player's next level is still saved, with score 0, while a loss on any other
    // level is not. An exit saves nothing.
    if (ending != END_EXIT && (facts.level == user.nextLevel() || _score > 0)) {
        user.saveUserScore(_score, facts.stars);
    }
    pauseGame(true);
    _started = false;
    _playing = false;

    _levelResult = LevelResult{};
    _levelResult.levelNo = facts.level;
    // A winning score of 1230 gives 123 points; a lost or abandoned level gives 0.
    _levelResult.xpPoints = _score / XP_DIVISOR;
    _levelResult.score = _score;
    _levelResult.bestScore = user.getBestScore(facts.level);
    _levelResult.stars = facts.stars;
    _levelResult.prize = facts.prize;
    _levelResult.ending = ending;
    _levelResult.isHighScore = isHighScore;
    _levelResult.tasksDone = facts.tasksDone;
    _levelResult.scoreDone = facts.scoreDone;

    // From here on the helpers read _levelResult, so it must be complete before the first of them
    // is called.
    reportEnd(ending, facts.stars, facts.playedScore);
    reportFunnelEnd(ending, facts.level);
    prepareEndEvents(ending, facts.stars);
    if (ending == END_SUCCESS && isHighScore) {
        Context::modelCalls().shareHighscore(user.userId(), _score);
    }
    // Comes last because it may finish at once when no clip plays, and the finish sends the events
    // that prepareEndEvents has queued.
    playLevelEnd(ending);
}

void GameModel::reportEnd(const std::string& ending, int stars, int playedScore) {
    ModelCalls& calls = Context::modelCalls();
    const int level = _levelResult.levelNo;
    const bool extra = _extraMoves > 0;
    if (ending == END_SUCCESS) {
        Context::livesModel().addLife();
        calls.addStatsEvent(
            "stars_num",
            engine::Value::object({{"level_id", level}, {"stars_ach", starsAchieved(stars)}}));
        calls.addStatsEvent("score",
                            engine::Value::object({{"level_id", level}, {"score", _score}}));
        calls.addStatsEvent(extra ? "moves_left_mod" : "bubble_delta",
                            engine::Value::object({{"level_id", level},
                                                   {"num_bubbles", calls.movesLeftAtEnding()},
                                                   {"is_buyer", calls.isBuyer()}}));
    } else {
        calls.addStatsEvent(extra ? "level_fail_mod" : "level_fail",
                            engine::Value::object({{"level_id", level}, {"fail_id", ending}}));
        // Needs the played score, since _score is already 0 for a level that was not won.
        if (nearlyWon(playedScore)) {
            calls.addStatsEvent("fuuu_factor",
                                engine::Value::object({{"level_id", level}, {"mode", _mode}}));
        }
    }
    calls.sendStatsEvents();
    Context::soundsManager().stopSound("gameMusic");
}

void GameModel::reportFunnelEnd(const std::string& ending, int level) {
    if (level < 1 || level > LAST_FUNNEL_LEVEL) {
        return;
    }
    ModelCalls& calls = Context::modelCalls();
    if (ending == END_SUCCESS) {
        calls.funnel("level" + std::to_string(level) + "Won");
    } else if (ending == END_EXIT && level <= 2) {
        // Exits are counted on levels 1 and 2 only, wins on levels 1 to 30, and other failures not
        // at all.
        calls.funnel("exitLevel" + std::to_string(level));
    }
}

// Each mode measures by its own goal. With a first star at 1000 points, the score mode asks for
// 900 and the time mode for 950. A mode that is not listed answers false.
bool GameModel::nearlyWon(int playedScore) const {
    const LevelsModel& levels = Context::levelsModel();
    const int level = _levelResult.levelNo;
    const double firstStar = levels.getLevelThreshold(1, level);
    if (_mode == SCORE_MODE) {
        return playedScore >= NEAR_SCORE * firstStar;
    }
    if (_mode == TIME_MODE) {
        return playedScore >= NEAR_TIME_SCORE * firstStar;
    }
    if (_mode == COLLECT_MODE) {
        return collectablesLeft() == 1;
    }
    if (_mode == TASKS_MODE) {
        return countOf(_tasks, [](const TaskVO& task) {
                   // Counts a task that is at least half done but not complete: of 5 wanted, 3 or
                   // 4 qualify, because half is 2.5.
                   return task.achieved >= task.amount / 2.0 && task.achieved < task.amount;
               }) == 1;
    }
    if (_mode == COMBOS_MODE) {
        return countOf(_combos,
                       [](const ComboVO& combo) { return combo.achieved < combo.amount; }) == 1;
    }
    if (_mode == CAPTURED_MODE) {
        // A tenth of the level's full number may be left: 2 of 20 still counts, 3 does not.
        return _capturedMatchesLeft <= NEAR_SHARE_LEFT * levels.getCapturedMatchesNo(level);
    }
    if (_mode == JELLY_MODE) {
        return _jellyLeft <= NEAR_SHARE_LEFT * levels.getJellyNo(level);
    }
    return _mode == BOSS_MODE && _bossesLeft == 1 && _badlyHurtBosses > 0;
}

void GameModel::prepareEndEvents(const std::string& ending, int stars) {
    const std::string screen = shouldDisplayPromotion() ? "promoScreen" : "mapScreen";
    // Built now, so the map gets the state as it stands at the end of the level and not after the
    // clip.
    engine::Value initObj =
        engine::Value::object({{"pendingEvents", pendingEventsFor(_levelResult)}});
    const int score = _score;
    _endEvents.clear();
    // The values are captured as copies, because this runs after the clip, when the members may
    // have changed. END_GAME is queued ahead of the screen change and so is sent first.
    _endEvents.emplace_back([ending, score, stars] {
        Context::dispatcher()->dispatch(GameEvent::END_GAME,
                                        {.endType = ending, .score = score, .stars = stars});
    });
    _endEvents.emplace_back([screen, initObj] {
        Context::dispatcher()->dispatch(core::ScreenEvent::CHANGE_SCREEN,
                                        {.initObj = initObj, .screenName = screen});
    });
}

void GameModel::sendEndEvents() {
    // Each is sent once, whichever finish comes first.
    const std::vector<std::function<void()>> events = std::move(_endEvents);
    _endEvents.clear();
    // The loop walks a local list, so a handler that leads to new end events can fill the member
    // without disturbing it.
    for (const auto& send : events) {
        send();
    }
}

} // namespace fendle
