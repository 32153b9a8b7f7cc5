#pragma once

#include <optional>

#include "engine/scene/Image.h"

namespace engine {

/// An image cut by a scale grid into three columns and three rows: the corners keep their size,
/// the edges stretch along one axis and the centre along both. A grid as tall as the texture
/// cuts three slices side by side, and one as wide cuts three stacked.
///
/// Its width and height set its own size, not its scale, so that a panel grows without
/// stretching its corners. Where the size is smaller than the corners, they shrink to fit.
class SliceImage : public Image {
public:
    /// The grid is the stretching centre, in the texture's logical units.
    SliceImage(Texture texture, std::optional<Rectangle> scaleGrid);

    const std::optional<Rectangle>& scaleGrid() const { return _scaleGrid; }
    void setScaleGrid(std::optional<Rectangle> grid) { _scaleGrid = grid; }

    void setWidth(double width) override;
    void setHeight(double height) override;
    void render(Painter& painter) const override;

private:
    std::optional<Rectangle> _scaleGrid;
};

} // namespace engine
