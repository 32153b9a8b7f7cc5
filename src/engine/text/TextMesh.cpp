/*
 * Turns a laid-out text into coloured layers of textured quads. TextMesh::build makes up to three
 * layers through buildLayer, which fetches each glyph from the atlas in the layer's look, snaps
 * its pen to whole pixels and converts the box back to the text's units. The order in which layers
 * are pushed is their order from the bottom up. The density must be above zero, because positions
 * are divided by it.
 */
#include "engine/text/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Numbers.h"

namespace engine {

namespace {

constexpr int MAXIMUM_PASSES = 3;

struct LayerRecipe {
    GlyphLook look;
    Point offset;
};

/// A blur as wide as `blur` units, made of `quality` box blurs in pixels.
GlyphLook blurredLook(double pixelSize, double blur, double strength, int quality, double density) {
    const int passes = std::clamp(quality, 1, MAXIMUM_PASSES);
    // A box of radius r covers 2r + 1 pixels, and this solves for r: blur 3 at density 3 asks for
    // 9 pixels, hence radius 4. Widths under one pixel end at radius 0.
    const int radius = std::max(0, roundToInt((blur * density - 1) / 2));
    return {
        .pixelSize = pixelSize, .blurRadius = radius, .blurPasses = passes, .strength = strength};
}

TextLayer buildLayer(const TextLayout& layout, GlyphAtlas& atlas, double density,
                     const LayerRecipe& recipe) {
    // The whole layer moves by the same pixels, so that a shadow keeps the letters' shapes.
    const Point shift = {roundHalfUp(recipe.offset.x * density),
                         roundHalfUp(recipe.offset.y * density)};
    TextLayer layer;
    for (const PlacedGlyph& placed : layout.glyphs()) {
        const AtlasGlyph& glyph = atlas.glyph(layout.font(), placed.glyph, recipe.look);
        // A blank glyph adds no quad, so it does not widen the ink bounds either.
        if (glyph.isBlank()) {
            continue;
        }
        // At density 2 a pen at 3.3 goes to pixel 7 and an offset of 1.4 to 3 pixels, which puts
        // the glyph's origin at pixel 10, or 5 units.
        const Point pen = {roundHalfUp(placed.pen.x * density) + shift.x,
                           roundHalfUp(placed.pen.y * density) + shift.y};
        const Rectangle pixels = glyph.box.moved(pen);
        layer.quads.push_back({.quad = {pixels.x / density, pixels.y / density,
                                        pixels.width / density, pixels.height / density},
                               .uv = glyph.uv,
                               .page = glyph.page});
    }
    return layer;
}

} // namespace

TextMesh TextMesh::build(const TextLayout& layout, GlyphAtlas& atlas, double density,
                         const TextLook& look) {
    const double pixelSize = layout.size() * density;
    TextMesh mesh;
    const ShadowEffect& shadow = look.shadow;
    if (shadow.strength > 0) {
        const double angle = shadow.angle * PI / 180;
        // With y growing downwards, distance 2 at 45 degrees moves the shadow by about 1.41 both
        // right and down.
        const Point offset{shadow.distance * std::cos(angle), shadow.distance * std::sin(angle)};
        const GlyphLook blurred =
            blurredLook(pixelSize, shadow.blur, shadow.strength, shadow.quality, density);
        mesh.layers.push_back(buildLayer(layout, atlas, density, {blurred, offset}));
        mesh.layers.back().color = shadow.color;
        mesh.layers.back().alpha = shadow.alpha;
    }
    const GlowEffect& glow = look.glow;
    if (glow.strength > 0) {
        const GlyphLook blurred =
            blurredLook(pixelSize, glow.blur, glow.strength, glow.quality, density);
        mesh.layers.push_back(buildLayer(layout, atlas, density, {blurred, {}}));
        mesh.layers.back().color = glow.color;
        mesh.layers.back().alpha = glow.alpha;
    }
    // The letters' layer is added whatever the effects are, so a mesh has at least one layer, even
    // without quads.
    mesh.layers.push_back(buildLayer(layout, atlas, density, {{.pixelSize = pixelSize}, {}}));
    mesh.layers.back().color = look.color;

    bool first = true;
    for (const TextLayer& layer : mesh.layers) {
        for (const GlyphQuad& quad : layer.quads) {
            // The first quad replaces the default rectangle instead of being united with it, so
            // the bounds start from real ink. Without quads they keep their default.
            mesh.inkBounds = first ? quad.quad : mesh.inkBounds.united(quad.quad);
            first = false;
        }
    }
    return mesh;
}

} // namespace engine
