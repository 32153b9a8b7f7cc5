#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Value.h"
#include "playtest/Table.h"

namespace fendle {
class Game;
class GameModel;
} // namespace fendle

namespace playtest {

/// Which levels the bot plays, how often, and how long a move may take.
struct LevelsRun {
    int from = 1;
    /// 0 for the last level of the game data.
    int to = 0;
    int plays = 100;
    /// Play p of every level starts from the seed plus p.
    std::uint64_t seed = 1;
    /// Virtual seconds that one move may take before the play counts as hung.
    double moveSeconds = 60;
    /// Processes that play side by side; 0 for one a core.
    unsigned workers = 0;
    /// Counts a faulty play as lost and goes on, instead of stopping at it; the faults are kept.
    bool keepGoing = false;
    /// Where each play is written as a CSV line, when given.
    std::ostream* eachPlay = nullptr;
};

/// How one play of a level ended, as the game judged it.
struct LevelPlay {
    /// Empty when every rule held, else what broke.
    std::string fault;
    std::string ending;
    int stars = 0;
    /// The chains drawn.
    int moves = 0;
    /// The score when the board began the level's ending, and at the end.
    int endingScore = 0;
    int score = 0;
    /// The score at each rest: before the first chain, after the first, and so on.
    std::vector<int> scores;
    bool won() const;
};

/// One level's plays, counted.
struct LevelTally {
    int level = 0;
    std::string mode;
    int plays = 0;
    int wins = 0;
    int threeStars = 0;
    int zeroStarWins = 0;
};

/// A broken rule or a hang: the level and the seed that show it again.
struct LevelFault {
    int level = 0;
    std::uint64_t seed = 0;
    std::string what;
};

struct LevelsOutcome {
    std::vector<LevelTally> tallies;
    /// The fault that stopped the run.
    std::optional<LevelFault> fault;
    /// The faults of a run that went on past them.
    std::vector<LevelFault> passed;
};

/// Plays the level of the game data once, from the seed, as the game plays it: the catalogue,
/// the account, lives and the game model of a fresh player who has not failed the level yet, and
/// the level view with its board and layers, without boosters. The bot draws the longest chain it
/// finds at every rest and declines every alert that would sell something, so the level ends as
/// the game ends it. The board is checked at every rest, and the goal's counters against it.
LevelPlay playLevel(const engine::Value& gameData, int level, std::uint64_t seed,
                    double moveSeconds);

/// Plays every level of the run so many times on a pool of worker processes, one a core, a line
/// of progress on `progress` as each level is done; stops at the first fault, and counts a worker
/// that dies as one.
LevelsOutcome playLevels(const engine::Value& gameData, const LevelsRun& run,
                         std::ostream& progress);

/// The chain a player would draw for the level's goal: a run of the next combo's colour as long
/// as the combo; the longest run of a colour that a task still needs; the longest chain from a
/// cell with jelly, beside a boss or a cage, or under a collectable; else the longest chain.
std::vector<Cell> goalChain(const fendle::GameModel& model, fendle::Game& game);

/// A chain that the board's own search finds, where the bot's finds none: any piece of a colour
/// that the player may move can begin one.
std::vector<Cell> boardsChain(fendle::Board& board);

/// The header of the lines of each play: the score at each rest joined by ";".
constexpr std::string_view PLAY_HEADER = "level,seed,ending,stars,moves,ending_score,score,scores";

/// The tallies as CSV, with the header `level,mode,plays,wins,three_stars,zero_star_wins`.
void writeTallies(const std::vector<LevelTally>& tallies, std::ostream& out);

/// The command: the CSV of the run on `out`, or the fault with its level and seed and 1.
int levelsCommand(const engine::Value& gameData, const LevelsRun& run, std::ostream& out,
                  std::ostream& progress);

} // namespace playtest
