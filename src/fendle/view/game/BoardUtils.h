#pragma once

#include "fendle/view/game/Board.h"

namespace fendle {

/// The matrix operations over the current board. Each does nothing, or answers nothing or false,
/// while there is no current board.
class BoardUtils {
public:
    BoardUtils() = delete;

    /// The board in play, set by the board itself from its construction to its disposal.
    static inline Board* board = nullptr;

    /// One empty row for each row of the layout.
    static GemsMatrix createGemsMatrix();
    /// The pieces of `allGemsMatrix`, cell by cell of the layout.
    static GemsMatrix cloneGemsMatrix();
    /// Whether the matrix holds the same pieces as `allGemsMatrix` in every cell of the layout.
    static bool compareGemsMatrix(const GemsMatrix& matrix);
    /// Disposes of every piece of `allGemsMatrix` and empties its cells.
    static void clearGemsMatrix();

    // The steps of the end of a turn. Each does nothing, and returns 0, while the level is not in
    // play; the others return the seconds that their looks take.

    /// Turns the eight neighbours of every carousel one place round, then runs the next task.
    static void spinCarousels();
    static double runMagicians();
    static double runMovesBoms();
    /// Every floating cage swaps with a neighbour that may swap.
    static double moveFloatings(RemovalList& exclude);
    /// Gingerbread men climb past the piece above them; one at the top escapes and the level
    /// pauses on its alert.
    static double moveGingerbreads(RemovalList& exclude);
    /// One gingerbread man may climb in at the bottom of an entrance column.
    static double addGingerbreads(RemovalList& exclude);
    /// Every generator that was hit throws a muffin onto a plain piece.
    static double runMuffinGens(RemovalList& exclude);
    /// Every burner that was hit burns a plain piece.
    static double runBurners(RemovalList& exclude);
    /// Every bomber shoots a neighbour.
    static double runBombers(RemovalList& exclude);
    /// Every ghost that is not stunned eats a neighbour, or moves to an empty cell beside it.
    static double runGhosts(RemovalList& exclude);
    /// Counts the stone makers down; one at 0 throws stones around it and turns into one.
    static double runStoneMakers(RemovalList& exclude);

private:
    static GemList stoneTargets(const Board& current, const Gem& maker, const RemovalList& exclude);
    static void throwStones(Board& current, const engine::Ref<Gem>& maker, RemovalList& exclude);
    static void landStone(Board& current, const engine::Ref<Gem>& target, const std::string& type);
    static void landMuffin(Board& current, const engine::Ref<Gem>& target);
    static void replaceByStone(Board& current, Gem& replaced, std::string_view type);
};

} // namespace fendle
