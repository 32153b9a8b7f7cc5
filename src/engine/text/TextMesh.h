#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace engine {

/// A soft halo of colour around the letters; with a small blur and a high strength, an outline.
/// Blur is the width of the softening in the text's units, strength multiplies the halo's
/// coverage before it is clamped, and quality is the number of blur passes (1 to 3). A strength
/// of 0 means no glow.
struct GlowEffect {
    Color color = 0xFFFFFF;
    double alpha = 1;
    double blur = 3;
    double strength = 0;
    int quality = 1;
};

/// A soft copy of the letters, moved by `distance` towards `angle` degrees (0 to the right, 90
/// down). A strength of 0 means no shadow.
struct ShadowEffect {
    Color color = 0;
    double alpha = 1;
    double distance = 2;
    double angle = 45;
    double blur = 3;
    double strength = 0;
    int quality = 1;
};

/// How a text is coloured, and what is drawn beneath it.
struct TextLook {
    Color color = 0;
    GlowEffect glow;
    ShadowEffect shadow;
};

/// A glyph to draw: `quad` in the text box's units, sampled from `uv` of an atlas page.
struct GlyphQuad {
    Rectangle quad;
    Rectangle uv;
    int page = 0;
};

/// Quads of one colour; the atlas holds coverage, which the renderer tints with `color` at `alpha`.
struct TextLayer {
    Color color = 0;
    double alpha = 1;
    std::vector<GlyphQuad> quads;
};

/// What the renderer draws of a text: its layers from the bottom up (shadow, glow, letters).
///
/// Glyphs are drawn at the screen's real density, pixels per unit of the text box, and their pens
/// snapped to whole pixels, so that a text drawn unscaled on a whole pixel is sharp. A glow or
/// shadow is a separately drawn glyph, box-blurred at that density (see `blurCoverage`); the
/// shadow is the letters' own, not that of their glow.
struct TextMesh {
    std::vector<TextLayer> layers;
    /// Around every quad of every layer.
    Rectangle inkBounds;

    static TextMesh build(const TextLayout& layout, GlyphAtlas& atlas, double density,
                          const TextLook& look);
};

} // namespace engine
