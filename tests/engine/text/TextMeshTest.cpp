/*
 * Checks how a text layout becomes coloured layers of quads that point into the glyph atlas. Each
 * test builds a layout, turns it into a mesh at some screen density, and compares the quads with
 * the layout, with another mesh or with the atlas entries they came from. The fixture's atlas is
 * shared by the builds within a test, so asking it again for the same glyph and size gives the
 * entry that the mesh used.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/text/TestFonts.h"
#include "engine/text/TextMesh.h"

namespace engine {
namespace {

using testing::IsEmpty;

struct AMesh : testing::Test {
    TextLayout layout(const std::string& text) const {
        // The fractional box puts the centred line off whole pixels, so snapping has something to
        // correct.
        return TextLayout(*font, text, {.size = 24, .hAlign = HAlign::LEFT}, {300.3, 61.7});
    }

    std::shared_ptr<const Font> font = test::roundedFont();
    GlyphAtlas atlas;
};

TEST_F(AMesh, DrawsShadowThenGlowThenLetters) {
    const TextLook look{.color = 0xFFFFFF,
                        .glow = {.color = 0x7A0A1F, .alpha = 0.8, .strength = 6},
                        .shadow = {.color = 0x112233, .alpha = 0.5, .strength = 1}};
    const TextMesh mesh = TextMesh::build(layout("Wow"), atlas, 1, look);
    ASSERT_EQ(mesh.layers.size(), 3u);
    EXPECT_EQ(mesh.layers[0].color, 0x112233u);
    EXPECT_EQ(mesh.layers[0].alpha, 0.5);
    EXPECT_EQ(mesh.layers[1].color, 0x7A0A1Fu);
    EXPECT_EQ(mesh.layers[1].alpha, 0.8);
    EXPECT_EQ(mesh.layers[2].color, 0xFFFFFFu);
    for (const TextLayer& layer : mesh.layers) {
        // Each layer repeats the whole text, with one quad for each of the three letters.
        EXPECT_EQ(layer.quads.size(), 3u);
    }
    const Rectangle letter = mesh.layers[2].quads[0].quad;
    const Rectangle halo = mesh.layers[1].quads[0].quad;
    // An intersection equal to the letter means that the glow's quad contains it completely.
    EXPECT_EQ(halo.intersected(letter), letter) << "the glow stands around the letter";
    EXPECT_GT(halo.width, letter.width);

    // With no strength set for glow or shadow, neither adds a layer.
    const TextMesh plain = TextMesh::build(layout("Wow"), atlas, 1, {.color = 0x7A3D12});
    ASSERT_EQ(plain.layers.size(), 1u);
    EXPECT_EQ(plain.layers[0].color, 0x7A3D12u);
}

TEST_F(AMesh, MovesTheShadowTowardsItsAngle) {
    const struct {
        double angle;
        Point offset;
    } cases[] = {{0, {4, 0}}, {90, {0, 4}}, {180, {-4, 0}}, {45, {3, 3}}};
    const TextLayout text = layout("Tief");
    // A glow with the shadow's blur and strength has quads of the same size in the unshifted
    // place, so any difference is the shadow's offset.
    const GlowEffect glow{.blur = 3, .strength = 1};
    const TextMesh unmoved = TextMesh::build(text, atlas, 1, {.glow = glow});
    for (const auto& [angle, offset] : cases) {
        // Angles are in degrees and y points down, so 90 moves the shadow down. At 45 degrees both
        // parts are 4 * 0.707 = 2.83, which snaps to 3 whole pixels.
        const ShadowEffect shadow{.distance = 4, .angle = angle, .blur = 3, .strength = 1};
        const TextMesh moved = TextMesh::build(text, atlas, 1, {.shadow = shadow});
        for (std::size_t i = 0; i < moved.layers[0].quads.size(); ++i) {
            EXPECT_EQ(moved.layers[0].quads[i].quad.topLeft(),
                      unmoved.layers[0].quads[i].quad.topLeft() + offset)
                << angle;
        }
    }
}

TEST_F(AMesh, SnapsGlyphsToWholePixelsOfTheScreen) {
    const TextLayout text = layout("Kilometer pro Stunde");
    for (const double density : {1.0, 1.5, 2.0, 3.0}) {
        const TextMesh mesh = TextMesh::build(text, atlas, density, {});
        // Counted apart from the glyphs, because spaces are blank and have no quad.
        std::size_t quad = 0;
        for (const PlacedGlyph& glyph : text.glyphs()) {
            // The atlas works in screen pixels, so its size is the text size times the density,
            // and its boxes are divided by the density to get units.
            const AtlasGlyph& drawn = atlas.glyph(*font, glyph.glyph, {text.size() * density});
            if (drawn.isBlank()) {
                continue;
            }
            const Rectangle at = mesh.layers[0].quads[quad++].quad;
            for (const double edge : {at.x, at.y, at.width, at.height}) {
                EXPECT_NEAR(edge * density, std::round(edge * density), 1e-9) << density;
            }
            // Snapping moves an edge by at most half a pixel, which is 0.25 units at density 2.
            EXPECT_NEAR(at.x, glyph.pen.x + drawn.box.x / density, 0.5 / density + 1e-9);
            EXPECT_NEAR(at.y, glyph.pen.y + drawn.box.y / density, 0.5 / density + 1e-9);
        }
        // Catches quads left over in the mesh that match no visible glyph.
        EXPECT_EQ(quad, mesh.layers[0].quads.size());
    }
}

TEST_F(AMesh, DrawsGlyphsAtTheScreensDensityAtTheSameSizeInUnits) {
    const TextLayout text = layout("H");
    const TextMesh single = TextMesh::build(text, atlas, 1, {});
    const TextMesh twice = TextMesh::build(text, atlas, 2, {});
    const Rectangle low = single.layers[0].quads[0].quad;
    const Rectangle high = twice.layers[0].quads[0].quad;
    // The two may differ slightly, since glyph boxes are whole pixels and a pixel is half a unit
    // at density 2.
    EXPECT_NEAR(high.width, low.width, 1);
    EXPECT_NEAR(high.height, low.height, 1);
    const GlyphId h = font->glyphFor(U'H');
    EXPECT_NEAR(atlas.glyph(*font, h, {48}).box.width, 2 * atlas.glyph(*font, h, {24}).box.width,
                2);
}

TEST_F(AMesh, KeepsDescendersClearOfTheAccentsOfTheNextLine) {
    for (const double size : {12.0, 24.0, 48.0}) {
        const TextLayout text(*font, "gjpqy\nÄÖÉŻ", {.size = size, .autoSize = AutoSize::BOTH}, {});
        const TextMesh mesh = TextMesh::build(text, atlas, 1, {});
        // Start beyond any real position, so that the first quad of each line replaces them.
        double descender = -1e9;
        double accent = 1e9;
        for (const GlyphQuad& quad : mesh.layers[0].quads) {
            // Quads carry no line number, so a quad belongs to the first line when its middle lies
            // above the top of the second.
            const bool above = quad.quad.center().y < text.lines()[1].bounds.y;
            descender = above ? std::max(descender, quad.quad.bottom()) : descender;
            accent = above ? accent : std::min(accent, quad.quad.y);
        }
        // With y pointing down, the lowest descender must end above the highest accent.
        EXPECT_LT(descender, accent) << size;
    }
}

TEST_F(AMesh, IsEmptyForAnEmptyText) {
    const TextMesh mesh = TextMesh::build(layout(""), atlas, 2, {.glow = {.strength = 2}});
    // The glow's strength alone decides that its layer exists, even with no letters to fill it.
    ASSERT_EQ(mesh.layers.size(), 2u);
    EXPECT_THAT(mesh.layers[0].quads, IsEmpty());
    EXPECT_THAT(mesh.layers[1].quads, IsEmpty());
    EXPECT_TRUE(mesh.inkBounds.isEmpty());
    // No glyph was requested, so the atlas hasn't opened its first page.
    EXPECT_EQ(atlas.pageCount(), 0);
}

} // namespace
} // namespace engine
