/*
 * Keeps an independent tally of a level's goal from score reports, so it can be set against both
 * the board and the game's own model. Construction counts the cages and bosses standing at the
 * start and takes the level's combos and tasks; after that, progress changes only through hear().
 * met() judges that tally, while check() recounts the board and compare() reads the model. Both
 * return an empty string on agreement and a sentence describing the first mismatch otherwise. The
 * mode string selects which part of the tally decides the goal.
 */
#include "playtest/Goal.h"

#include <algorithm>
#include <set>

#include "fendle/view/game/gems/Boss.h"

namespace playtest {

using fendle::ScoreEvent;

namespace {

// An empty list counts as made, so a "combos" or "tasks" goal with no entries is met from the
// start.
template <class Counted>
bool allMade(const std::vector<Counted>& goals) {
    return std::all_of(goals.begin(), goals.end(),
                       [](const Counted& goal) { return goal.achieved >= goal.amount; });
}

/// Every piece standing on the board, once each.
std::set<const fendle::Gem*> standing(const fendle::Board& board) {
    // A set, because a piece referenced from several cells must count once: a boss found in four
    // cells adds one, not four. The pointers are borrowed from the board, so use them before its
    // pieces change.
    std::set<const fendle::Gem*> pieces;
    fendle::Board& readable = const_cast<fendle::Board&>(board);
    for (const auto& row : readable.settledGemsMatrix()) {
        for (const engine::Ref<fendle::Gem>& gem : row) {
            if (gem != nullptr && !gem->removed()) {
                pieces.insert(gem.get());
            }
        }
    }
    return pieces;
}

} // namespace

Goal::Goal(const fendle::LevelVO& level, const fendle::Board& board)
    : _mode(level.mode), _combos(level.combos), _tasks(level.tasks) {
    _cagesLeft = cagesStanding(board);
    _bossesLeft = bossesStanding(board);
}

int Goal::cagesStanding(const fendle::Board& board) {
    const std::set<const fendle::Gem*> pieces = standing(board);
    return static_cast<int>(std::count_if(
        pieces.begin(), pieces.end(), [](const fendle::Gem* gem) { return gem->isCaptured(); }));
}

int Goal::bossesStanding(const fendle::Board& board) {
    const std::set<const fendle::Gem*> pieces = standing(board);
    return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [](const fendle::Gem* gem) {
        return gem->type() == fendle::Boss::BOSS_TYPE;
    }));
}

void Goal::hear(std::string_view type, const ScoreEvent& event) {
    // Stops at zero, so a surplus report cannot drive a counter negative and make the == 0 tests
    // in met() fail.
    const auto lower = [](int& counter) { counter = std::max(0, counter - 1); };
    if (type == ScoreEvent::REMOVE_CAPTURED.name) {
        lower(_cagesLeft);
    } else if (type == ScoreEvent::SCORE_KILL_BOSS.name) {
        lower(_bossesLeft);
    } else if (type == ScoreEvent::SCORE_COMBO.name && _mode == "combos") {
        // Combos are made in their order: one that the chain cannot make holds the rest back.
        std::vector<fendle::ColorRun> runs = event.combos;
        // Works on a copy of the runs, because each run can make only one combo. With goals of 4
        // of colour 1, 3 of colour 2 and 3 of colour 1, a chain with runs of 5 of colour 1 and 3
        // of colour 2 makes the first two; the third finds no run left and waits for a later
        // chain.
        for (fendle::ComboVO& combo : _combos) {
            if (combo.achieved >= combo.amount) {
                continue;
            }
            // A single run must reach the whole amount; shorter runs are neither added together
            // nor remembered.
            const auto run = std::find_if(runs.begin(), runs.end(), [&combo](const auto& each) {
                return each.color == combo.color && each.quantity >= combo.amount;
            });
            if (run == runs.end()) {
                break;
            }
            combo.achieved = combo.amount;
            runs.erase(run);
        }
    } else if (_mode == "tasks") {
        for (fendle::TaskVO& task : _tasks) {
            // Any task type other than colour or gingerbread advances on muffin reports. One
            // report can advance several tasks, for instance two that target the same colour.
            const bool advances =
                task.taskType == fendle::TaskVO::COLOR_TASK
                    ? type == ScoreEvent::DESTROY_GEM.name && event.color == task.target.asInt()
                : task.taskType == fendle::TaskVO::GINGERBREAD_TASK
                    ? type == ScoreEvent::REMOVE_GINGERBREAD.name
                    : type == ScoreEvent::REMOVE_MUFFIN.name;
            if (advances && task.achieved < task.amount) {
                ++task.achieved;
            }
        }
    }
}

bool Goal::met() const {
    if (_mode == "captured") {
        return _cagesLeft == 0;
    }
    if (_mode == "boss") {
        return _bossesLeft == 0;
    }
    if (_mode == "combos") {
        return allMade(_combos);
    }
    if (_mode == "tasks") {
        return allMade(_tasks);
    }
    // Any other mode is never met here, which is why compare() leaves such modes out of its final
    // verdict.
    return false;
}

std::string Goal::check(const fendle::Board& board) const {
    // Where they are the goal, cages and bosses only leave the board, each with its own report.
    if (const int cages = cagesStanding(board); _mode == "captured" && cages != _cagesLeft) {
        return "the goal counts " + std::to_string(_cagesLeft) + " cages where " +
               std::to_string(cages) + " stand";
    }
    if (const int bosses = bossesStanding(board); _mode == "boss" && bosses != _bossesLeft) {
        return "the goal counts " + std::to_string(_bossesLeft) + " bosses where " +
               std::to_string(bosses) + " stand";
    }
    return {};
}

std::string Goal::compare(const fendle::GameModel& model) const {
    const auto differs = [](std::string_view what, std::size_t index, int counted, int heard) {
        return "the game counts " + std::to_string(counted) + " of " + std::string(what) + " " +
               std::to_string(index + 1) + " where the reports make " + std::to_string(heard);
    };
    if (_mode == "combos" && model.combos().size() == _combos.size()) {
        for (std::size_t index = 0; index < _combos.size(); ++index) {
            const fendle::ComboVO& counted = model.combos()[index];
            // hear() makes a combo all at once, so partial progress in the model is read as none:
            // 2 of 5 there agrees with 0 heard.
            const int made = counted.achieved >= counted.amount ? counted.amount : 0;
            if (made != std::min(_combos[index].achieved, _combos[index].amount)) {
                return differs("combo", index, counted.achieved, _combos[index].achieved);
            }
        }
    }
    // Entries are paired by index, so lists of different length skip this step and only the
    // overall verdict below is compared.
    if (_mode == "tasks" && model.tasks().size() == _tasks.size()) {
        for (std::size_t index = 0; index < _tasks.size(); ++index) {
            const fendle::TaskVO& counted = model.tasks()[index];
            // Both sides are capped at the amount, since hear() stops counting there: 12 of 10 in
            // the model agrees with 10 heard.
            if (std::min(counted.achieved, counted.amount) !=
                std::min(_tasks[index].achieved, _tasks[index].amount)) {
                return differs("task", index, counted.achieved, _tasks[index].achieved);
            }
        }
    }
    if ((_mode == "captured" || _mode == "boss" || _mode == "combos" || _mode == "tasks") &&
        met() != model.checkTaskDone(false)) {
        return std::string("the game judges the goal ") +
               (met() ? "unmet where the reports meet it" : "met where the reports do not");
    }
    return {};
}

// Writes cages and bosses still left, then achieved/amount for each combo and task, as in "tasks
// cages 0 bosses 0 task 3/10".
std::string Goal::text() const {
    std::string written =
        _mode + " cages " + std::to_string(_cagesLeft) + " bosses " + std::to_string(_bossesLeft);
    for (const fendle::ComboVO& combo : _combos) {
        written += " combo " + std::to_string(combo.achieved) + "/" + std::to_string(combo.amount);
    }
    for (const fendle::TaskVO& task : _tasks) {
        written += " task " + std::to_string(task.achieved) + "/" + std::to_string(task.amount);
    }
    return written;
}

} // namespace playtest
