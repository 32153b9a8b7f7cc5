#pragma once

#include <string>

namespace fendle {

/// The sentence that states a level's goal, as the level-start panel and the goal banner show
/// it: "goal_" and the mode's text id, with the first star's score for a score or time level.
class GoalText {
public:
    static std::string of(int levelNo);
};

} // namespace fendle
