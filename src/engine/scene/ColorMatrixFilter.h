#pragma once

#include <array>

#include "engine/render/ShaderEffect.h"
#include "engine/scene/FragmentFilter.h"

namespace engine {

/// Changes the colours of an object by a matrix of four rows and five columns, applied to the
/// colour before its alpha is multiplied in. The helpers each add a change to those before;
/// their values run from -1 to 1, 0 changing nothing.
class ColorMatrixFilter : public FragmentFilter {
public:
    using Values = std::array<float, 20>;

    ColorMatrixFilter() = default;
    explicit ColorMatrixFilter(const Values& matrix) { _effect.matrix = matrix; }

    const Values& matrix() const { return _effect.matrix; }
    /// Back to the identity.
    void reset();
    /// Applies a further matrix after the present one.
    void concat(const Values& values);

    /// Adds `value` to each channel.
    void adjustBrightness(double value);
    /// -1 is grey, 1 twice as colourful.
    void adjustSaturation(double value);
    void adjustContrast(double value);
    /// Turns the hue by `value` half-turns.
    void adjustHue(double value);
    /// Mixes the luminance of the colour, in the tint, with the colour itself.
    void tint(Color color, double amount = 1);
    void greyscale() { adjustSaturation(-1); }

protected:
    void compose(Painter& painter, const FilterInput& input, const Rectangle& bounds) override;

private:
    ShaderEffect _effect;
};

} // namespace engine
