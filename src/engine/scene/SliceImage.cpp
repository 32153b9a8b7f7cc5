#include "engine/scene/SliceImage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Painter.h"

namespace engine {
namespace {

/// How one axis of the art is stretched: its start and end keep their size, both shrunk alike
/// where the drawn size is smaller than the two together, and the middle takes the rest.
struct Axis {
    double artSize;
    double start;
    double middle;
    double drawnSize;

    double end() const { return artSize - start - middle; }
    double shrink() const {
        const double fixed = start + end();
        return fixed > drawnSize && fixed > 0 ? drawnSize / fixed : 1;
    }

    /// Where a place of the art comes on the screen.
    double drawnAt(double art) const {
        if (art <= start) {
            return art * shrink();
        }
        if (art >= start + middle) {
            return drawnSize - (artSize - art) * shrink();
        }
        const double drawnMiddle = drawnSize - (start + end()) * shrink();
        return start * shrink() + (art - start) / middle * drawnMiddle;
    }
};

/// Where the three slices of one axis begin and end, in the texture's region and on the
/// screen. A trimmed texture's region sits inside its art at `offset`, so the grid, which is
/// given in the art's units, is cut where it crosses the region.
struct Cuts {
    std::array<double, 4> texture;
    std::array<double, 4> drawn;
};

Cuts cut(const Axis& axis, double offset, double regionSize) {
    const auto inRegion = [offset, regionSize](double art) {
        return std::clamp(art - offset, 0.0, regionSize);
    };
    Cuts cuts{{0, inRegion(axis.start), inRegion(axis.start + axis.middle), regionSize}, {}};
    for (std::size_t i = 0; i < cuts.texture.size(); ++i) {
        cuts.drawn[i] = axis.drawnAt(offset + cuts.texture[i]);
    }
    return cuts;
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
    const Rectangle placed = source.drawnBounds();
    const Cuts columns =
        cut({source.width(), _scaleGrid->x, _scaleGrid->width, size.width}, placed.x, region.width);
    const Cuts rows = cut({source.height(), _scaleGrid->y, _scaleGrid->height, size.height},
                          placed.y, region.height);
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
