/*
 * Splits a level's layout text into rows and cells, then refuses the result unless a board can
 * hold it. Reading and checking are separate passes: readRow turns tokens into cells without
 * judging them, and check looks at the finished grid, first its size and then each cell. The first
 * fault found ends the check, and its message counts rows and columns from 1.
 */
#include "fendle/view/game/Serializer.h"

#include <fmt/format.h>

#include "core/utils/StringUtil.h"

namespace fendle {

namespace {

using engine::Failure;

constexpr char ROW_SEPARATOR = ',';
constexpr char CELL_SEPARATOR = ' ';
constexpr std::string_view NO_LAYOUT = "null";

/// The pieces of the text between separators, the empty ones included.
std::vector<std::string_view> split(std::string_view text, char separator) {
    // The views point into the given text, which must outlive them. An empty text gives one empty
    // piece, and "a,,b" gives three.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string_view::npos;
         end = text.find(separator, start)) {
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<SlotVO> readRow(std::string_view text) {
    std::vector<SlotVO> row;
    // The trimmed text needs a name of its own because the pieces from split are views into it.
    const std::string trimmed = core::StringUtil::trim(text);
    for (const std::string_view piece : split(trimmed, CELL_SEPARATOR)) {
        // Several spaces in a row leave empty pieces between them; skipping these keeps them from
        // becoming cells.
        if (!piece.empty()) {
            row.emplace_back(core::StringUtil::trim(piece));
        }
    }
    return row;
}

engine::Status checkSize(const Layout& layout) {
    if (layout.size() > static_cast<std::size_t>(Serializer::MAX_ROW)) {
        return Failure::damaged(fmt::format("a layout of {} rows, where a board has at most {}",
                                            layout.size(), Serializer::MAX_ROW));
    }
    // Reading the first row needs at least one row, which check makes sure of before it calls
    // this.
    const std::size_t width = layout.front().size();
    for (std::size_t row = 0; row < layout.size(); ++row) {
        if (layout[row].size() > static_cast<std::size_t>(Serializer::MAX_COLUMN)) {
            return Failure::damaged(
                fmt::format("row {} holds {} cells, where a board has at most {}", row + 1,
                            layout[row].size(), Serializer::MAX_COLUMN));
        }
        if (layout[row].size() != width) {
            return Failure::damaged(fmt::format("row {} holds {} cells where the first holds {}",
                                                row + 1, layout[row].size(), width));
        }
    }
    return {};
}

/// A boss fills the square of its cell and the cells to the right, below and below right.
bool hasRoomForBoss(const Layout& layout, std::size_t row, std::size_t column) {
    // The test also guards the reads below. In a grid of 9 rows by 7 columns a boss at index 7, 5
    // just fits, reaching 8, 6, while one in row 8 or column 6 does not. Reading the lower row at
    // column + 1 relies on checkSize having found all rows equally wide.
    if (row + 1 >= layout.size() || column + 1 >= layout[row].size()) {
        return false;
    }
    return layout[row][column + 1].exists() && layout[row + 1][column].exists() &&
           layout[row + 1][column + 1].exists();
}

engine::Status checkCell(const Layout& layout, std::size_t row, std::size_t column) {
    const SlotVO& cell = layout[row][column];
    if (cell.isBoss() && !hasRoomForBoss(layout, row, column)) {
        return Failure::damaged(
            fmt::format("the boss at row {}, column {} needs a cell right, below and below right",
                        row + 1, column + 1));
    }
    if (cell.isCaptured() && cell.matches == 0) {
        return Failure::damaged(fmt::format("the cage \"{}\" at row {}, column {} needs its count",
                                            cell.content, row + 1, column + 1));
    }
    return {};
}

engine::Status check(const Layout& layout) {
    if (layout.empty()) {
        return {};
    }
    if (engine::Status size = checkSize(layout); !size) {
        return size;
    }
    // The cells come after the size check, since a boss looks into the row below its own.
    for (std::size_t row = 0; row < layout.size(); ++row) {
        for (std::size_t column = 0; column < layout[row].size(); ++column) {
            if (engine::Status cell = checkCell(layout, row, column); !cell) {
                return cell;
            }
        }
    }
    return {};
}

} // namespace

engine::Result<Layout> Serializer::deserializeLayout(std::string_view text) {
    Layout layout;
    if (text.empty() || text == NO_LAYOUT) {
        return layout;
    }
    for (const std::string_view row : split(text, ROW_SEPARATOR)) {
        layout.push_back(readRow(row));
    }
    // The check waits for the last row; "o o,o #2:3" is then two rows of two cells and passes.
    if (engine::Status checked = check(layout); !checked) {
        return checked.failure();
    }
    return layout;
}

} // namespace fendle
