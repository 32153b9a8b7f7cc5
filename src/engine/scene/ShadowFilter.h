#pragma once

#include "engine/render/ShaderEffect.h"
#include "engine/scene/FragmentFilter.h"

namespace engine {

/// Draws a blurred, coloured copy of an object's shape beneath it, shifted by an offset: the
/// work shared by the glow and the drop shadow. The blur is two passes of nine taps each, so a
/// wide blur is smooth but not exact.
class ShadowFilter : public FragmentFilter {
public:
    Color color() const { return _color; }
    void setColor(Color color) { _color = color; }
    /// How strongly the shadow covers, from 0; above 1 it thickens.
    double strength() const { return _strength; }
    void setStrength(double strength) { _strength = strength; }
    /// The blur's reach, in logical units.
    double blur() const { return _blur; }
    void setBlur(double blur) { _blur = blur < 0 ? 0 : blur; }

    double padding() const override;

protected:
    ShadowFilter(Color color, double strength, double blur, Point offset);

    void setOffset(Point offset) { _offset = offset; }
    void compose(Painter& painter, const FilterInput& input, const Rectangle& bounds) override;

private:
    Color _color;
    double _strength;
    double _blur;
    Point _offset;
    ShaderEffect _horizontal;
    ShaderEffect _vertical;
};

} // namespace engine
