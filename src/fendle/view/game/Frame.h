#pragma once

#include <string>
#include <vector>

#include "engine/scene/DisplayObjectContainer.h"
#include "fendle/model/vos/LevelVO.h"

namespace fendle {

/// The board's background: a checkerboard of cell tiles under every cell of the board, with edge
/// and corner pieces around the playing area and around its holes. Its origin is the top-left
/// corner of cell (0, 0).
class Frame : public engine::Sprite {
public:
    /// Draw the edge and corner pieces; the build configuration turns it on.
    static inline bool DRAW_MARGINS = false;

    /// One piece of the frame: its texture, its layout record ("Frame." + name, empty for a
    /// tile) and the cell whose top-left corner places it.
    struct Piece {
        std::string texture;
        std::string name;
        int row = 0;
        int column = 0;
    };

    explicit Frame(const LevelVO& level);

    /// The pieces of a layout, tiles first, then each cell's edges and corners, and last the
    /// interior corners of the holes.
    static std::vector<Piece> piecesOf(const Layout& layout);

protected:
    void onCreate() override;

private:
    Layout _levelData;
};

/// The markers of a collect level under the lowest cell of each column, where the collectables
/// leave the board.
class ExitColumns : public engine::Sprite {
public:
    explicit ExitColumns(const LevelVO& level);

    /// The cell under which each marker stands, column by column.
    static std::vector<std::pair<int, int>> exitsOf(const Layout& layout);

protected:
    void onCreate() override;

private:
    Layout _levelData;
};

} // namespace fendle
