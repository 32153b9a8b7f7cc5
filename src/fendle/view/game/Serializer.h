#pragma once

#include <string_view>

#include "engine/base/Result.h"
#include "fendle/model/vos/SlotVO.h"

namespace fendle {

/// Reads the layout text of a level into its cells, and names the codes of that text.
///
/// Rows are separated by commas, row 0 first; cells by spaces, one token a cell. A token is made
/// of codes, an optional colour digit and an optional count after a ":", as "#2:3", a cage of
/// colour 2 that takes three matches. Data from outside may hold a layout that no board can
/// play, so the reader refuses a layout that is ragged, larger than `MAX_ROW` by `MAX_COLUMN`,
/// holds a boss without its square or a cage without its count. Characters that are no code
/// stay in the cell's content and mean nothing.
class Serializer {
public:
    Serializer() = delete;

    static constexpr int MAX_ROW = 9;
    static constexpr int MAX_COLUMN = 7;

    /// Not a cell of the board.
    static constexpr char NOTHING = '-';
    static constexpr char NORMAL = 'o';
    /// A cell of the board that holds no piece at the start.
    static constexpr char EMPTY = 'O';
    /// Reserved: the cell holds a plain piece.
    static constexpr char DOUBLE_LOCKED = 'X';
    /// Whatever piece the cell gets starts iced.
    static constexpr char ICED = '*';
    static constexpr char BLOCKER = '=';
    static constexpr char JELLY = 'j';
    static constexpr char DOUBLE_JELLY = 'J';
    static constexpr char STONE = 's';
    static constexpr char DOUBLE_STONE = 'S';
    static constexpr char TRIPLE_STONE = '$';
    static constexpr char CHOCOLATE_GENERATOR = 'C';
    static constexpr char CHOCOLATE = 'c';
    static constexpr char MOVES_BOMB = 'B';
    /// Reserved: the cell holds a plain piece.
    static constexpr char MAGIC_BALL = '?';
    /// The top-left cell of the 2 by 2 square that a boss fills.
    static constexpr char BOSS = 'A';
    static constexpr char ROW_BOMB = '_';
    static constexpr char COLUMN_BOMB = '|';
    static constexpr char LEFT_DIAGONAL_BOMB = '\\';
    static constexpr char RIGHT_DIAGONAL_BOMB = '/';
    /// Reserved: counts as a piece, which is a plain one.
    static constexpr char WRAPPED_BOMB = '+';
    /// Reserved: counts as a piece, which is a plain one.
    static constexpr char COLOR_BOMB = '%';
    static constexpr char COLLECTABLE = '&';
    static constexpr char CAROUSEL = 'R';
    static constexpr char MAGICIAN = 'M';
    /// A rainbow piece, which has no colour whatever digit the token holds.
    static constexpr char RAINBOW = 'W';
    static constexpr char MUFFIN = 'F';
    static constexpr char MUFFIN_CREAM = 'E';
    static constexpr char MUFFIN_GENERATOR = 'G';
    /// The cell's piece starts captured; the count is the matches that free it.
    static constexpr char CAPTURED = '#';
    /// As a capture, and the captured piece floats.
    static constexpr char CAPTURED_FLOATING = '@';
    static constexpr char BURNER = 'U';
    static constexpr char BOMBER = 'N';
    static constexpr char GINGERBREAD = 'D';
    static constexpr char GHOST = 'T';
    /// A stone maker; the count is its starting turn counter.
    static constexpr char STONE_GENERATOR = 'P';

    /// The cells of a layout text. The empty text and "null" give no rows; a row without tokens
    /// gives a row without cells, which is refused beside rows that have cells.
    static engine::Result<Layout> deserializeLayout(std::string_view text);
};

} // namespace fendle
