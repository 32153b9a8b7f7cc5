/*
 * Turns the score events of a running game into points and progress towards the level's goal.
 * onScoreEvent passes an event first to addPoints, which raises _score and announces the gain, and
 * then to countGoal, which picks the counter by _mode. The two are independent: an event worth no
 * points can still advance a goal. Tasks and combos have methods of their own, which also announce
 * their progress.
 */
#include <algorithm>

#include "fendle/Context.h"
#include "fendle/events/ScoreEvent.h"
#include "fendle/model/GameModel.h"

namespace fendle {

void GameModel::onScoreEvent(const ScoreEvent& event) {
    // Both flags are cleared by endGame, so events that arrive after the end change neither score
    // nor goal.
    if (!_started || !_playing) {
        return;
    }
    addPoints(event);
    countGoal(event);
}

int GameModel::pointsOf(const ScoreEvent& event) const {
    const engine::Value& points = SCORING[event.type];
    if (!event.is(ScoreEvent::SCORE_MATCH)) {
        return points.asInt();
    }
    if (!points.isList() || points.size() == 0) {
        return 0;
    }
    // Matches in a chain are paid by their place. With the values 10, 20 and 30, order 1 earns 20
    // and order 5 earns the last value, 30. A negative order counts as 0, and an entry of 0 also
    // falls back to the last value.
    const auto place = static_cast<std::size_t>(std::max(0, event.orderNo));
    const int atPlace = place < points.size() ? points[place].asInt() : 0;
    return atPlace != 0 ? atPlace : points[points.size() - 1].asInt();
}

void GameModel::addPoints(const ScoreEvent& event) {
    const int points = pointsOf(event);
    if (points == 0) {
        return;
    }
    _score += points;
    Context::dispatcher()->dispatch(ScoreEvent::SCORE_UPDATE,
                                    {.pos = event.pos,
                                     .score = points,
                                     .collectable = event.collectable,
                                     .boss = event.is(ScoreEvent::SCORE_KILL_BOSS),
                                     .color = event.color});
}

void GameModel::countGoal(const ScoreEvent& event) {
    // The counters stop at 0, so that a report too many never leaves a goal out of reach.
    const auto lower = [](int& counter, int by) { counter = std::max(0, counter - by); };
    if (_mode == JELLY_MODE && event.is(ScoreEvent::REMOVE_JELLY)) {
        lower(_jellyLeft, 1);
    } else if (_mode == COLLECT_MODE && event.is(ScoreEvent::REMOVE_COLLECTABLE)) {
        // A negative kind would become a huge index when cast, so it is raised to 0 first; a kind
        // past the end is ignored.
        const auto kind = static_cast<std::size_t>(std::max(0, event.collectable));
        if (kind < _collectables.size()) {
            lower(_collectables[kind], 1);
        }
    } else if (_mode == CAPTURED_MODE && event.is(ScoreEvent::MATCH_CAPTURED)) {
        lower(_capturedMatchesLeft, event.gemsNo);
    } else if (_mode == CAPTURED_MODE && event.is(ScoreEvent::REMOVE_CAPTURED)) {
        // Removing a captured piece lowers two counters: the matches by the number of gems, the
        // pieces by one.
        lower(_capturedMatchesLeft, event.gemsNo);
        lower(_capturedLeft, 1);
    } else if (_mode == BOSS_MODE && event.is(ScoreEvent::SCORE_KILL_BOSS)) {
        lower(_bossesLeft, 1);
    } else if (_mode == TASKS_MODE) {
        countTasks(event);
    } else if (_mode == COMBOS_MODE && event.is(ScoreEvent::SCORE_COMBO)) {
        countCombos(event);
    }
}

void GameModel::countTasks(const ScoreEvent& event) {
    const auto advances = [&event](const TaskVO& task) {
        if (task.taskType == TaskVO::COLOR_TASK) {
            return event.is(ScoreEvent::DESTROY_GEM) && event.color == task.target.asInt();
        }
        if (task.taskType == TaskVO::GINGERBREAD_TASK) {
            return event.is(ScoreEvent::REMOVE_GINGERBREAD);
        }
        return task.taskType == TaskVO::COLLECT_TASK && event.is(ScoreEvent::REMOVE_MUFFIN);
    };
    // One event may advance several tasks, such as two with the same color, but a single update
    // goes out, describing the last task advanced.
    const TaskVO* advanced = nullptr;
    for (TaskVO& task : _tasks) {
        if (task.achieved < task.amount && advances(task)) {
            ++task.achieved;
            advanced = &task;
        }
    }
    if (advanced == nullptr) {
        return;
    }
    const bool byColor = advanced->taskType == TaskVO::COLOR_TASK;
    const engine::Value update = engine::Value::object({
        {"type", advanced->taskType},
        {"target", byColor ? engine::Value(advanced->target.asInt()) : advanced->target},
        {"pos", engine::Value::object({{"x", event.pos.x}, {"y", event.pos.y}})},
    });
    Context::dispatcher()->dispatch(ScoreEvent::TASKS_UPDATE, {.taskUpdate = update});
}

void GameModel::countCombos(const ScoreEvent& event) {
    // A copy, because runs are struck off as they are used, so that one run cannot fulfil two
    // combos.
    std::vector<ColorRun> runs = event.combos;
    for (ComboVO& combo : _combos) {
        if (runs.empty()) {
            return;
        }
        if (combo.achieved >= combo.amount) {
            continue;
        }
        // If 3 of one color and then 4 of another are wanted, a chain with 5 of the second alone
        // achieves nothing. With 3 of the first as well, both are made in one event.
        const auto run = std::find_if(runs.begin(), runs.end(), [&combo](const ColorRun& each) {
            return each.color == combo.color && each.quantity >= combo.amount;
        });
        // Combos are made in their order: one that this chain cannot make holds the rest back.
        if (run == runs.end()) {
            return;
        }
        // Stores the length of the run, which may exceed the amount, so completion must be tested
        // with >= and not with equality.
        combo.achieved = run->quantity;
        runs.erase(run);
        Context::dispatcher()->dispatch(ScoreEvent::COMBOS_UPDATE);
    }
}

} // namespace fendle
