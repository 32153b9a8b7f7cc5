#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "playtest/Table.h"

namespace playtest {

/// A random layout of at most 9 rows by 7 columns that mixes every kind of piece, for the mode:
/// a boss level holds a boss, and a captured level a cage and none of the pieces that take
/// cages away unopened (stone makers, gingerbread men).
std::string randomLayout(std::mt19937& chance, std::string_view mode = "score");

/// The longest chain on the board at rest, up to the given length, by a plain greedy search: the
/// first longest found from the top left; only from the pieces that `from` takes, when it is
/// given. Empty when there is none.
std::vector<Cell> findChain(fendle::Board& board, std::size_t longest = 7,
                            const std::function<bool(const fendle::Gem&)>& from = {});

/// What must hold whenever the board rests: the two matrices agree, every live piece stands on
/// its own existing cells (a boss on four), every list of a kind holds exactly the pieces of that
/// kind that stand, and nothing is left pending. Empty when all holds, else what failed.
std::string checkBoard(fendle::Board& board);

/// The outcome of one play.
struct Play {
    bool ok = true;
    /// The seed, the layout and every action, to play it again.
    std::string trace;
    std::string failure;
    int moves = 0;
    /// The level's mode, and whether the play met its goal.
    std::string mode;
    bool goalMet = false;
    /// How the level ended, empty when it did not.
    std::string ending;
    /// The rescues bought at an alert.
    int purchases = 0;
    /// Milliseconds of virtual time the play took.
    std::int64_t virtualMs = 0;
};

/// Plays a random layout of a random mode with so many moves, from the seed, as a level of the
/// game in play, through touch input: chains, and at random moments a booster from the bar, a
/// pause, or a move drawn as soon as the input opens while late effects still land. It plays
/// through the level's end: the ending's bombs, and at an alert now the rescue (more moves, say)
/// and now the end. Every action must reach open input, an alert or the level's end in bounded
/// time; the board and the goal's counters are checked at every rest, the last one too, and with
/// input open and no alert, that a move is left and a chain can be drawn.
Play playRandom(std::uint64_t seed, int moves);

} // namespace playtest
