#include "engine/scene/SliceImage.h"

#include <array>
#include <cmath>

#include "engine/render/Painter.h"

namespace engine {
namespace {

/// Where the three slices of one axis begin and end, in the texture and on the screen.
struct Cuts {
    std::array<double, 4> texture;
    std::array<double, 4> drawn;
};

Cuts cut(double textureSize, double start, double middle, double drawnSize) {
    const double end = textureSize - start - middle;
    const double fixed = start + end;
    const double shrink = fixed > drawnSize && fixed > 0 ? drawnSize / fixed : 1;
    return {{0, start, start + middle, textureSize},
            {0, start * shrink, drawnSize - end * shrink, drawnSize}};
}

} // namespace

SliceImage::SliceImage(Texture texture, std::optional<Rectangle> scaleGrid)
    : Image(std::move(texture)), _scaleGrid(scaleGrid) {}

void SliceImage::setWidth(double width) {
    if (scaleX() != 0) {
        setSize(width / std::abs(scaleX()), localBounds().height);
    }
}

void SliceImage::setHeight(double height) {
    if (scaleY() != 0) {
        setSize(localBounds().width, height / std::abs(scaleY()));
    }
}

void SliceImage::render(Painter& painter) const {
    if (!_scaleGrid || !texture()) {
        Image::render(painter);
        return;
    }
    const Texture& source = texture();
    const Rectangle region = source.bounds();
    const Rectangle uv = source.uv();
    const Rectangle size = localBounds();
    const Cuts columns = cut(region.width, _scaleGrid->x, _scaleGrid->width, size.width);
    const Cuts rows = cut(region.height, _scaleGrid->y, _scaleGrid->height, size.height);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const Rectangle drawn =
                Rectangle::between({columns.drawn[column], rows.drawn[row]},
                                   {columns.drawn[column + 1], rows.drawn[row + 1]});
            if (drawn.isEmpty()) {
                continue;
            }
            const Rectangle part =
                Rectangle::between({uv.x + uv.width * columns.texture[column] / region.width,
                                    uv.y + uv.height * rows.texture[row] / region.height},
                                   {uv.x + uv.width * columns.texture[column + 1] / region.width,
                                    uv.y + uv.height * rows.texture[row + 1] / region.height});
            painter.drawQuad(source.picture().get(), drawn, part, colors(), alphas());
        }
    }
}

} // namespace engine
