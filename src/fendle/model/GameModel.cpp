/*
 * Starts a level, keeps its counters and decides whether its goal is met. startGame takes the
 * level's data from LevelsModel, resets the counters and then dispatches START_GAME; from there
 * the moves and time setters and the ending checks work on those same counters. The mode chosen at
 * the start decides which counters are filled and which one checkTaskDone reads. performGameEnding
 * turns that answer into a won level or an out-of-moves alert, and the _started, _playing and
 * _endingPending flags keep it from acting at the wrong moment.
 */
#include "fendle/model/GameModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "core/utils/TimerUtil.h"
#include "engine/base/Numbers.h"
#include "fendle/Context.h"
#include "fendle/config/SetupMap.h"
#include "fendle/events/GameEvent.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/model/HelpersModel.h"
#include "fendle/model/LevelsModel.h"
#include "fendle/model/LivesModel.h"
#include "fendle/model/ModelCalls.h"
#include "fendle/model/UserModel.h"

namespace fendle {

namespace {

/// The board's reports that score points or count towards a goal.
constexpr std::array LISTENED{
    ScoreEvent::SCORE_MATCH,           ScoreEvent::SCORE_STRIPED_BOMB,
    ScoreEvent::SCORE_USE_WAND,        ScoreEvent::SCORE_COMBO,
    ScoreEvent::SCORE_MOVES_TO_STRIPE, ScoreEvent::REMOVE_ICE,
    ScoreEvent::REMOVE_CHOCOLATE,      ScoreEvent::REMOVE_BLOCKER,
    ScoreEvent::BREAK_STONE,           ScoreEvent::REMOVE_MOVES_BOMB,
    ScoreEvent::SCORE_KILL_BOSS,       ScoreEvent::REMOVE_JELLY,
    ScoreEvent::REMOVE_COLLECTABLE,    ScoreEvent::REMOVE_CAPTURED,
    ScoreEvent::MATCH_CAPTURED,        ScoreEvent::DESTROY_GEM,
    ScoreEvent::REMOVE_MUFFIN,         ScoreEvent::REMOVE_GINGERBREAD,
};

constexpr int LAST_FUNNEL_LEVEL = 30;
constexpr int STAR_COUNT = 3;

// An unknown level gives a shared default LevelVO, so callers read its fields without a null
// check. The result is a reference, not a copy.
const LevelVO& levelOrEmpty(int level) {
    static const LevelVO none;
    const LevelVO* found = Context::levelsModel().getLevel(level);
    return found ? *found : none;
}

/// The whole numbers of a text of numbers joined by ","; parts that are no number are left out.
std::vector<int> numbersOf(const std::string& text) {
    std::vector<int> numbers;
    std::size_t start = 0;
    // With "3,5" the first pass reads "3" and moves to 2; the second finds no comma, reads to the
    // end and sets start to 4, past the size of 3, which ends the loop.
    while (start <= text.size() && !text.empty()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const double number = engine::textToNumber(text.substr(start, end - start));
        if (std::isfinite(number)) {
            numbers.push_back(engine::toInt(number));
        }
        start = end + 1;
    }
    return numbers;
}

// An empty list counts as all made.
template <class Goal>
bool allMade(const std::vector<Goal>& goals) {
    return std::all_of(goals.begin(), goals.end(),
                       [](const Goal& goal) { return goal.achieved >= goal.amount; });
}

// Each goal is rebuilt from a clone of its object with achieved back at 0, so progress made in
// play does not reach the level's own data and a replay begins from nothing.
template <class Goal>
std::vector<Goal> freshCopies(const std::vector<Goal>& goals) {
    std::vector<Goal> copies;
    for (const Goal& goal : goals) {
        Goal copy = Goal::from(goal.toObject().clone());
        copy.achieved = 0;
        copies.push_back(std::move(copy));
    }
    return copies;
}

} // namespace

GameModel::GameModel() {
    listenToScoreEvents();
}

GameModel::~GameModel() = default;

void GameModel::listenToScoreEvents() {
    for (const ScoreEvent::Type& type : LISTENED) {
        listen(Context::dispatcher(), type,
               [this](const ScoreEvent& event) { onScoreEvent(event); });
    }
}

// The order matters: the current level is set before anything looks it up through UserModel, and
// _mode before resetCounters, which reads it. _playing is not set here, but performGameEnding does
// nothing until setPlaying turns it on.
void GameModel::startGame(int level, std::vector<std::string> boosters) {
    if (_started) {
        return;
    }
    Context::userModel().setCurrentLevel(level);
    Context::livesModel().removeLife();
    ModelCalls& calls = Context::modelCalls();
    calls.setIsBuyer(false);
    calls.setMovesLeftAtEnding(0);
    Context::helpersModel().restoreAllCosts();

    _mode = Context::levelsModel().getMode(level);
    _score = 0;
    _activeHelper.clear();
    _helpersUsed.clear();
    ++_gameSessionsCounter;
    _extraMoves = 0;
    const LevelVO& data = levelOrEmpty(level);
    if (_mode == TIME_MODE) {
        _timeLeft = data.time;
        _movesLeft = 0;
    } else {
        _timeLeft = 0;
        _extraMoves = extraMovesFor(level);
        _movesLeft = data.moves + _extraMoves;
    }
    resetCounters(level);
    _badlyHurtBosses = 0;
    _destroyedGems = 0;
    _boostedGems.clear();
    _endingPending = false;
    // Set before START_GAME goes out, so a listener may already pause or resume, and after the
    // resets, so what listeners record in the counters or in _boostedGems is kept.
    _started = true;

    Context::dispatcher()->dispatch(GameEvent::START_GAME,
                                    {.level = level, .boosters = std::move(boosters)});
    reportStart(level);
}

// Only the player's next level earns extra moves, and only after a failure. The last entry of
// failedAttempts that the failures reach picks the entry of addMoves at the same place, or the
// last one if that list is shorter. With attempts "3,5,8" and moves "2,4", 6 failures reach 5 and
// give 4; 9 failures reach 8, which has no partner, and also give 4; 2 failures give 0.
int GameModel::extraMovesFor(int level) const {
    const UserModel& user = Context::userModel();
    const int failed = user.user() ? user.user()->failedAttempts : 0;
    if (level != user.nextLevel() || failed <= 0) {
        return 0;
    }
    const LevelVO& data = levelOrEmpty(level);
    const std::vector<int> attempts = numbersOf(data.failedAttempts);
    const std::vector<int> moves = numbersOf(data.addMoves);
    if (moves.empty()) {
        return 0;
    }
    for (std::size_t place = attempts.size(); place-- > 0;) {
        if (attempts[place] <= failed) {
            return place < moves.size() ? moves[place] : moves.back();
        }
    }
    return 0;
}

// Counters of the other modes are set to 0 or emptied, so nothing is left over from the previous
// level.
void GameModel::resetCounters(int level) {
    const LevelsModel& levels = Context::levelsModel();
    const LevelVO& data = levelOrEmpty(level);
    _jellyLeft = _mode == JELLY_MODE ? levels.getJellyNo(level) : 0;
    _bossesLeft = _mode == BOSS_MODE ? levels.getBossesNo(level) : 0;
    const bool captured = _mode == CAPTURED_MODE;
    _capturedLeft = captured ? levels.getCapturedNo(level) : 0;
    _capturedMatchesLeft = captured ? levels.getCapturedMatchesNo(level) : 0;
    _collectables = _mode == COLLECT_MODE ? data.collect : std::vector<int>{};
    _tasks = _mode == TASKS_MODE ? freshCopies(data.tasks) : std::vector<TaskVO>{};
    _combos = _mode == COMBOS_MODE ? freshCopies(data.combos) : std::vector<ComboVO>{};
}

void GameModel::reportStart(int level) {
    ModelCalls& calls = Context::modelCalls();
    calls.addStatsEvent(_extraMoves > 0 ? "attempts_mod" : "attempts",
                        engine::Value::object({{"level_id", level}}));
    calls.sendStatsEvents();
    // Level 1 has its own step name, levels 2 to 30 share a pattern, and later levels report no
    // funnel step.
    if (level == 1) {
        calls.funnel("levelStarted1");
    } else if (level >= 2 && level <= LAST_FUNNEL_LEVEL) {
        calls.funnel("startLevel" + std::to_string(level));
    }
}

void GameModel::pauseGame(bool lockBoard) {
    if (!_started) {
        return;
    }
    Context::dispatcher()->dispatch(
        GameEvent::PAUSE_GAME,
        {.level = Context::userModel().currentLevel(), .lockBoard = lockBoard ? 1 : 0});
}

void GameModel::resumeGame() {
    if (!_started) {
        return;
    }
    // Without this, performGameEnding would return early the next time the moves run out.
    _endingPending = false;
    Context::dispatcher()->dispatch(GameEvent::RESUME_GAME,
                                    {.level = Context::userModel().currentLevel(), .drop = false});
}

void GameModel::performGameEnding() {
    if (!_started || !_playing || _endingPending || _movesLeft > 0) {
        return;
    }
    // The lenient check lets a met goal end the level as a success even without a star, except in
    // the score and time modes, which need one regardless.
    if (checkTaskDone(false)) {
        // The ending is deferred, so the caller returns before endGame runs.
        core::TimerUtil::callLater({this, [this] { endGame(END_SUCCESS); }});
        return;
    }
    _endingPending = true;
    Context::dispatcher()->dispatch(OpenAlertEvent::OUT_OF_MOVES_ALERT,
                                    {.offset = OUT_OF_MOVES_OFFSET});
}

int GameModel::computeStars() const {
    if (SetupMap::AUTO_WIN_EVERY_LEVEL) {
        return STAR_COUNT;
    }
    const int level = Context::userModel().currentLevel();
    const LevelsModel& levels = Context::levelsModel();
    // Tried from the highest star down, and reaching a threshold exactly is enough: with
    // thresholds 100, 200 and 300, a score of 250 misses the third and gives 2.
    for (int star = STAR_COUNT; star > 0; --star) {
        if (_score >= levels.getLevelThreshold(star, level)) {
            return star;
        }
    }
    return 0;
}

bool GameModel::checkTaskDone(bool strict) const {
    // The score must have left 0, so an automatic win does not apply before any points are made.
    if (SetupMap::AUTO_WIN_EVERY_LEVEL && _score != 0) {
        return true;
    }
    const bool starred = computeStars() > 0;
    if (_mode == SCORE_MODE) {
        return starred;
    }
    if (_mode == TIME_MODE) {
        return _timeLeft <= 0 && starred;
    }
    // Stays false for a mode that none of the branches knows, so such a level is never met here.
    bool met = false;
    if (_mode == COLLECT_MODE) {
        met = collectablesLeft() == 0;
    } else if (_mode == TASKS_MODE) {
        met = allMade(_tasks);
    } else if (_mode == COMBOS_MODE) {
        met = allMade(_combos);
    } else if (_mode == CAPTURED_MODE) {
        met = _capturedLeft == 0;
    } else if (_mode == JELLY_MODE) {
        met = _jellyLeft == 0;
    } else if (_mode == BOSS_MODE) {
        met = _bossesLeft == 0;
    }
    return met && (!strict || starred);
}

void GameModel::setMovesLeft(int moves) {
    bool increase = false;
    if (_mode == TIME_MODE) {
        _movesLeft = 0;
    } else {
        const int before = _movesLeft;
        _movesLeft = std::max(0, moves);
        // Compared after the clamp: going from 0 to -2 stores 0 and is no increase.
        increase = _movesLeft > before;
    }
    Context::dispatcher()->dispatch(ScoreEvent::MOVES_LEFT_CHANGE, {.movesLeftIncrease = increase});
}

void GameModel::setTimeLeft(int seconds) {
    if (_mode != TIME_MODE) {
        return;
    }
    _timeLeft = seconds;
    if (_timeLeft <= 0) {
        // Stored before the events go out, so a listener that calls checkTaskDone finds the time
        // used up. The pause comes before the ending check.
        _timeLeft = 0;
        pauseGame(false);
        Context::dispatcher()->dispatch(GameEvent::CHECK_ENDING_AND_RESHUFFLE);
    }
}

void GameModel::setCanUseDetonator(bool usable) {
    if (usable == _canUseDetonator) {
        return;
    }
    _canUseDetonator = usable;
    Context::dispatcher()->dispatch(GameEvent::DETONATOR_AVAILABILITY_CHANGE);
}

// One sum over all kinds, so a result of 0 means that nothing is left only while no entry drops
// below 0.
int GameModel::collectablesLeft() const {
    return std::accumulate(_collectables.begin(), _collectables.end(), 0);
}

// A combo stays current until its amount is reached: 1 achieved of 3 still counts as current. The
// pointer leads into _combos and is no longer valid once resetCounters replaces the list.
const ComboVO* GameModel::currentCombo() const {
    const auto found = std::find_if(_combos.begin(), _combos.end(), [](const ComboVO& combo) {
        return combo.achieved < combo.amount;
    });
    return found == _combos.end() ? nullptr : &*found;
}

const ComboVO* GameModel::nextCombo() const {
    const ComboVO* current = currentCombo();
    // Null is tested first, which also covers an empty list, where back() may not be called. The
    // last combo has no successor, and the step below would point past the end.
    if (current == nullptr || current == &_combos.back()) {
        return nullptr;
    }
    return current + 1;
}

// Also true in the other modes, where the list is empty.
bool GameModel::achievedAllCombos() const {
    return allMade(_combos);
}

} // namespace fendle
