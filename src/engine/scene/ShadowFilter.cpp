/*
 * Makes the shadow from the object's picture in two passes, first across and then down, each into
 * a borrowed target. The shadow is then drawn at the offset with the picture over it. Settings are
 * read on each `compose`, so a change shows the next time it runs.
 */
#include "engine/scene/ShadowFilter.h"

#include <cmath>

#include "engine/render/Painter.h"

namespace engine {
namespace {

/// The nine taps of a pass reach four steps to each side.
constexpr double TAPS_TO_A_SIDE = 4;
constexpr Color WHITE = 0xffffff;

} // namespace

ShadowFilter::ShadowFilter(Color color, double strength, double blur, Point offset)
    : _color(color), _strength(strength), _blur(blur), _offset(offset) {
    _horizontal.kind = ShaderEffect::Kind::Blur;
    _vertical.kind = ShaderEffect::Kind::Blur;
    // Tinting in the last pass alone applies the strength once.
    _vertical.tinted = true;
}

double ShadowFilter::padding() const {
    // The larger shift serves all sides: a blur of 6 with an offset of (3, -8) needs 14.
    return _blur + std::max(std::abs(_offset.x), std::abs(_offset.y));
}

void ShadowFilter::compose(Painter& painter, const FilterInput& input, const Rectangle& bounds) {
    // Each pass draws into the same part of a target of the same size, so one uv serves all.
    const Picture& source = input.picture;
    const Rectangle& uv = input.uv;
    const double scale = source.scale();
    // A blur of 8 at scale 2 is 16 pixels, so taps lie 4 apart; dividing by the picture's size
    // turns that into uv units.
    const double stepPixels = _blur * scale / TAPS_TO_A_SIDE;
    _horizontal.step = {stepPixels / source.width(), 0};
    _vertical.step = {0, stepPixels / source.height()};
    _vertical.tint = _color;
    _vertical.strength = _strength;

    const Rectangle whole{0, 0, bounds.width, bounds.height};
    auto across = painter.borrowTarget(source.width(), source.height(), scale);
    painter.pushTarget(*across, true);
    painter.drawEffect(source, uv, whole, _horizontal);
    painter.popTarget();
    auto shadow = painter.borrowTarget(source.width(), source.height(), scale);
    painter.pushTarget(*shadow, true);
    painter.drawEffect(*across, uv, whole, _vertical);
    painter.popTarget();

    const std::array<Color, 4> white{WHITE, WHITE, WHITE, WHITE};
    painter.drawQuad(shadow.get(), bounds.moved(_offset), uv, white, {1, 1, 1, 1});
    painter.drawQuad(&source, bounds, uv, white, {1, 1, 1, 1});
    painter.recycle(std::move(across));
    painter.recycle(std::move(shadow));
}

} // namespace engine
