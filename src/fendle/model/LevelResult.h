#pragma once

#include <string>

#include "core/vos/GenericVO.h"

namespace fendle {

/// The record that closes a level, made by the game model when the level ends and shown by the
/// level-end panel. A failed level scores 0 but keeps the stars and goals that it reached.
struct LevelResult : core::GenericVO<LevelResult> {
    int levelNo = 0;
    /// The score divided by 10, cut to a whole number.
    int xpPoints = 0;
    /// The level's score on a win, 0 for every other ending.
    int score = 0;
    /// The best score at the level once this result was saved.
    int bestScore = 0;
    /// The stars that the score reached during play.
    int stars = 0;
    /// What the newly won stars pay; paid only on a win.
    int prize = 0;
    std::string ending;
    bool isHighScore = false;
    /// The level's goal was met.
    bool tasksDone = false;
    /// The score reached the first star.
    bool scoreDone = false;
};
BOOST_DESCRIBE_STRUCT(LevelResult, (),
                      (levelNo, xpPoints, score, bestScore, stars, prize, ending, isHighScore,
                       tasksDone, scoreDone))

} // namespace fendle
