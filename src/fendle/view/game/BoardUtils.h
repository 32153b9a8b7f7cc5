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
};

} // namespace fendle
