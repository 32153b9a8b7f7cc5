/*
 * Draws text in many settings into one picture, checks part of it by numbers and leaves the rest
 * to the eye in the saved PNG. Each text is laid out for its box, turned into a mesh on a shared
 * glyph atlas and drawn at the box's corner. Backgrounds are filled first, since later drawing
 * lands on top. The ink rectangles that come back are compared with the boxes.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "engine/text/TestCanvas.h"
#include "engine/text/TestFonts.h"
#include "engine/text/TextMesh.h"

namespace engine {
namespace {

// Meshes are built for this density and the canvas is made with it, so both must use the same
// value.
constexpr double DENSITY = 2;
constexpr Color BOARD = 0x563D92;
constexpr Color BOARD_SHADE = 0x35205E;
constexpr Color RED = 0xF5333F;
constexpr Color RED_LINE = 0x7A0A1F;
constexpr Color BLUE = 0x22B4F5;
constexpr Color BLUE_LINE = 0x0A408A;
constexpr Color CREAM = 0xFFFAF0;
constexpr Color CRUST_LINE = 0x7A3D12;
constexpr Color YELLOW = 0xFFD21F;
constexpr Color WHITE = 0xFFFFFF;
constexpr Color FRAME = 0x9F86D8;

/// White with a dark edge, as every text on colour is.
TextLook outlined(Color edge) {
    return {.color = WHITE, .glow = {.color = edge, .blur = 2.5, .strength = 8}};
}

struct APicture : testing::Test {
    /// Sets a text in a box, draws it, and gives the ink of its letters, in canvas units.
    Rectangle show(const std::string& text, const Rectangle& box, const TextFormat& format,
                   const TextLook& look, const Font& face) {
        // The layout sees only the box's size, so positions in the mesh start at the box's corner;
        // the corner is added once for drawing and once for the ink.
        const TextLayout layout(face, text, format, box.size());
        const TextMesh mesh = TextMesh::build(layout, atlas, DENSITY, look);
        canvas.draw(mesh, atlas, box.topLeft());
        // The last layer is taken as the letters, so glow and shadow do not widen the ink. front()
        // needs at least one quad, so the text must have a visible glyph.
        const TextLayer& letters = mesh.layers.back();
        Rectangle ink = letters.quads.front().quad;
        for (const GlyphQuad& quad : letters.quads) {
            ink = ink.united(quad.quad);
        }
        return ink.moved(box.topLeft());
    }

    Rectangle framed(const std::string& text, const Rectangle& box, const TextFormat& format,
                     const TextLook& look, const Font& face) {
        canvas.outline(box, FRAME);
        return show(text, box, format, look, face);
    }

    std::shared_ptr<const Font> medium = test::roundedFont("500Medium");
    std::shared_ptr<const Font> heavy = test::roundedFont("800ExtraBold");
    GlyphAtlas atlas;
    test::TestCanvas canvas{{640, 560}, DENSITY, CREAM};
};

TEST_F(APicture, ShowsAlignmentShrinkingGlowAndShadow) {
    const Rectangle board{0, 0, 640, 200};
    const Rectangle ribbon{0, 200, 640, 80};
    const Rectangle water{0, 280, 640, 80};
    canvas.fill(board, BOARD);
    canvas.fill(ribbon, RED);
    canvas.fill(water, BLUE);

    const std::string paragraph =
        "Verbinde drei gleiche Figuren, um sie zu sammeln. Größer, "
        "jagen, qualmig: Ägypten.";
    const struct {
        HAlign h;
        VAlign v;
        double x;
    } aligned[] = {{HAlign::LEFT, VAlign::TOP, 15},
                   {HAlign::CENTER, VAlign::CENTER, 225},
                   {HAlign::RIGHT, VAlign::BOTTOM, 435}};
    for (const auto& [h, v, x] : aligned) {
        const Rectangle box{x, 20, 190, 160};
        const TextFormat format{.size = 17, .hAlign = h, .vAlign = v, .leading = 2};
        const Rectangle ink = framed(paragraph, box, format, outlined(BOARD_SHADE), *medium);
        // A rectangle that equals its own intersection with another lies wholly inside it. The box
        // is inflated a little, so a slight overhang of the glyphs passes.
        EXPECT_EQ(ink.intersected(box.inflated(2)), ink) << "the paragraph stays in its box";
    }

    const Rectangle title{15, 210, 610, 60};
    const TextLook titleLook{
        .color = WHITE,
        .glow = {.color = RED_LINE, .blur = 4, .strength = 8},
        .shadow = {.color = RED_LINE, .alpha = 0.7, .distance = 3, .blur = 2, .strength = 1}};
    const Rectangle titleInk =
        show("LEVEL 12 GESCHAFFT!", title, {.size = 40, .kerning = true}, titleLook, *heavy);
    EXPECT_EQ(titleInk.intersected(ribbon), titleInk);

    const Rectangle shrinkBox{15, 300, 260, 40};
    // 50 characters at size 30 cannot fit 260 by 40 units: one line leaves about 5 units for each
    // character, and there is no height for a second. The ink stays inside only if the text is
    // shrunk.
    const Rectangle shrunk = framed("Sammle alle Sterne, um die nächste Zone zu öffnen!", shrinkBox,
                                    {.size = 30}, outlined(BLUE_LINE), *heavy);
    EXPECT_EQ(shrunk.intersected(shrinkBox.inflated(2)), shrunk);
    const Rectangle kana{300, 300, 170, 40};
    framed("つぎのレベルへすすもう！", kana, {.size = 30}, outlined(BLUE_LINE), *heavy);
    framed("Ελληνικά · Русский · Türkçe", {490, 290, 140, 60}, {.size = 18}, outlined(BLUE_LINE),
           *medium);

    const TextFormat left{.size = 24, .hAlign = HAlign::LEFT};
    show("Größe, Ähre, jagen: gjpqy ÅÄÖ", {20, 370, 600, 40}, left, {.color = CRUST_LINE}, *medium);
    show("Glühen", {20, 420, 280, 60}, {.size = 40},
         {.color = CRUST_LINE, .glow = {.color = YELLOW, .blur = 10, .strength = 2.5}}, *heavy);
    show("Schatten", {320, 420, 300, 60}, {.size = 40},
         {.color = CRUST_LINE, .shadow = {.alpha = 0.45, .distance = 5, .blur = 5, .strength = 1}},
         *heavy);
    // The same words at the same size with and without kerning, one under the other, so the
    // difference shows in the picture.
    show("Kerning: AVATAR Tor Wolke", {20, 490, 600, 30}, {.size = 22, .kerning = true},
         {.color = CRUST_LINE}, *medium);
    show("Kerning: AVATAR Tor Wolke", {20, 520, 600, 30}, {.size = 22}, {.color = CRUST_LINE},
         *medium);

    EXPECT_EQ(canvas.colorAt({title.x + 1, title.y + 1}), RED) << "no ink beyond the glyphs";
    std::filesystem::create_directories(TEST_PICTURE_FOLDER);
    // The folder macro must be a string literal, as it is joined to the file name at compile time.
    EXPECT_TRUE(canvas.savePng(TEST_PICTURE_FOLDER "/text.png"));
}

} // namespace
} // namespace engine
