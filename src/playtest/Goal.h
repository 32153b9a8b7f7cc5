#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fendle/events/ScoreEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/vos/LevelVO.h"
#include "fendle/view/game/Board.h"

namespace playtest {

/// A level's goal by its mode, counted from the board's score events as the game counts it:
/// cages to open, bosses to beat, combos to make, colours to clear, gingerbread men to free.
/// A score level has no goal that the board alone can meet, for its points come from the game
/// data.
class Goal {
public:
    /// The goal of the level's mode, as the board stands at its start.
    Goal(const fendle::LevelVO& level, const fendle::Board& board);

    const std::string& mode() const { return _mode; }
    void hear(std::string_view type, const fendle::ScoreEvent& event);
    bool met() const;
    /// What the counters say and the board does not show, or empty when they agree.
    std::string check(const fendle::Board& board) const;
    /// Where the game model's counters of the goal differ from these, or empty when they agree.
    std::string compare(const fendle::GameModel& model) const;
    /// The counters as text, for a trace.
    std::string text() const;

    static int cagesStanding(const fendle::Board& board);
    static int bossesStanding(const fendle::Board& board);

private:
    std::string _mode;
    int _cagesLeft = 0;
    int _bossesLeft = 0;
    std::vector<fendle::ComboVO> _combos;
    std::vector<fendle::TaskVO> _tasks;
};

} // namespace playtest
