#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/time/Clock.h"
#include "fendle/model/vos/LevelVO.h"

namespace fendle {

/// The board's background: a checkerboard of cell tiles under every cell of the board, with edge
/// and corner pieces around the playing area and around its holes. Its origin is the top-left
/// corner of cell (0, 0).
///
/// It is baked into one texture, so that it costs one draw however many pieces it has. On
/// mobile, once the textures are back after a lost graphics context, it shows its pieces as
/// they are at once and bakes them again a few seconds later.
class Frame : public engine::Sprite {
public:
    /// Draw the edge and corner pieces; the build configuration turns it on.
    static inline bool DRAW_MARGINS = false;
    /// Seconds from the quick rebuild after a texture restore to the baked one.
    static constexpr double RENDER_TO_TEXTURE_DELAY = 5;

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

    /// Builds the frame anew, in place of what it showed: baked into one texture, or as its
    /// pieces in one container.
    void createFrame(bool renderToTexture = true);
    /// The baked texture, while the frame shows one.
    const engine::RenderTexture* texture() const { return _texture.get(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void clearFrame();
    engine::Ref<engine::Sprite> assemble() const;
    void bake(const engine::Ref<engine::Sprite>& assembled);
    void onTexturesRestored();

    Layout _levelData;
    engine::Ref<engine::Image> _frame;
    std::unique_ptr<engine::RenderTexture> _texture;
    engine::Ref<engine::Sprite> _frameContainer;
    engine::Scheduled _bakeLater;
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
