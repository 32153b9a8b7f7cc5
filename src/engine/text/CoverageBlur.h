#pragma once

#include "engine/text/Font.h"

namespace engine {

/// A softened copy of a glyph for glows and shadows: `passes` box blurs of `radius` pixels each
/// way (three come close to a Gaussian), then the coverage multiplied by `strength` and clamped,
/// which thickens the soft edge into a halo or, with a small radius, a solid outline. The result
/// grows by `radius` × `passes` pixels on every side, so nothing of the blur is cut off.
GlyphCoverage blurCoverage(const GlyphCoverage& glyph, int radius, int passes, double strength);

} // namespace engine
