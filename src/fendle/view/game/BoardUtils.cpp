/*
 * Builds, copies, compares and clears piece matrices for the current board, with the level layout
 * giving their shape. A copy from cloneGemsMatrix can later go to compareGemsMatrix to learn
 * whether the pieces still lie the same way.
 */
#include "fendle/view/game/BoardUtils.h"

namespace fendle {

GemsMatrix BoardUtils::createGemsMatrix() {
    if (board == nullptr) {
        return {};
    }
    // The rows have no cells yet, so they must be filled before a column is indexed.
    return GemsMatrix(board->levelData().size());
}

GemsMatrix BoardUtils::cloneGemsMatrix() {
    if (board == nullptr) {
        return {};
    }
    const Layout& layout = board->levelData();
    GemsMatrix copy(layout.size());
    for (std::size_t row = 0; row < layout.size(); ++row) {
        for (std::size_t column = 0; column < layout[row].size(); ++column) {
            copy[row].push_back(
                Board::at(board->allGemsMatrix(), static_cast<int>(row), static_cast<int>(column)));
        }
    }
    return copy;
}

bool BoardUtils::compareGemsMatrix(const GemsMatrix& matrix) {
    if (board == nullptr) {
        return false;
    }
    const Layout& layout = board->levelData();
    for (std::size_t row = 0; row < layout.size(); ++row) {
        for (std::size_t column = 0; column < layout[row].size(); ++column) {
            const auto r = static_cast<int>(row);
            const auto c = static_cast<int>(column);
            // Compares identity, not looks: another gem of the same type and colour counts as
            // different.
            if (Board::at(matrix, r, c) != Board::at(board->allGemsMatrix(), r, c)) {
                return false;
            }
        }
    }
    return true;
}

void BoardUtils::clearGemsMatrix() {
    if (board == nullptr) {
        return;
    }
    for (auto& row : board->allGemsMatrix()) {
        for (engine::Ref<Gem>& gem : row) {
            if (gem != nullptr) {
                // Disposed of before the cell is emptied, as the cell may hold the last reference.
                gem->dispose();
                gem = nullptr;
            }
        }
    }
}

} // namespace fendle
