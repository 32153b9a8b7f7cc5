/*
 * Draws a pop-up over a board of pieces with the OpenGL renderer, saves the screenshot as a PNG
 * and compares a few pixels with the colours expected. SetUp() builds the fonts, the app, the
 * layers and the pop-up manager in that order, as the later ones need the earlier. The test then
 * opens the panel, runs the clock until it has arrived and takes the picture. Where no offscreen
 * context can be had, the test is skipped.
 */
#include <filesystem>

#include <gmock/gmock.h>
// Private to this file, so that other tests may write pictures their own way.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "core/managers/LayersManager.h"
#include "core/managers/PopUpManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/motion/Tweener.h"
#include "engine/render/GlDevice.h"
#include "engine/render/OffscreenGl.h"
#include "engine/scene/SceneApp.h"
#include "engine/scene/TextField.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TestFonts.h"

namespace core {
namespace {

using engine::Color;
using engine::make;
using engine::Quad;
using engine::Rectangle;

constexpr int WIDTH = 760;
constexpr int HEIGHT = 650;
// Colours are 0xRRGGBB, the same order in which colorAt() puts a pixel together.
constexpr Color BOARD = 0x4B3482;
constexpr Color CREAM = 0xFFFAF0;
constexpr Color CREAM_SHADE = 0xFFECCB;
constexpr Color CRUST_LIGHT = 0xFFD98A;
constexpr Color CRUST_SHADE = 0xD98F35;
constexpr Color CRUST_LINE = 0x7A3D12;
constexpr Color RIBBON = 0xFF7FCF;
constexpr Color RIBBON_LINE = 0x921C63;
constexpr Color GO = 0x52C93A;
constexpr Color GO_LINE = 0x125A1C;
constexpr Color STOP = 0xF5333F;
constexpr Color WHITE = 0xFFFFFF;

/// The pieces' light and shade, one pair a colour.
constexpr Color PIECES[][2] = {{0xFF9A8B, 0xB3122B}, {0xFFF7A8, 0xE59400}, {0xC4F78A, 0x238F2A},
                               {0xA8ECFF, 0x0F6FD1}, {0xDCAAFF, 0x6A1FC2}, {0xFFD6F0, 0xE03FA0}};

// Vertices 2 and 3 take the shade and the other two keep the light, which makes a gradient; equal
// colours give a flat box. The local reference ends with the call, so the returned pointer relies
// on the parent keeping the quad.
Quad* addBox(engine::DisplayObjectContainer& parent, const Rectangle& box, Color light,
             Color shade) {
    auto quad = make<Quad>(box.width, box.height, light);
    quad->setVertexColor(3, shade);
    quad->setVertexColor(2, shade);
    quad->setPosition(box.x, box.y);
    parent.addChild(quad);
    return quad;
}

engine::TextField* addText(engine::DisplayObjectContainer& parent, const Rectangle& box,
                           std::string_view text, double size, Color color) {
    auto field = make<engine::TextField>(box.width, box.height, text);
    // Has to be one of the names that SetUp() adds to the font library.
    field->setFontName("Merge Pro Bold");
    field->setFontSize(size);
    field->setColor(color);
    field->setPosition(box.x, box.y);
    parent.addChild(field);
    return field;
}

/// A pop-up of 440 by 300 units in the game's look: cream inside a biscuit crust, under a pink
/// ribbon, with a green button that goes on and a red one that closes.
class OutOfMovesPanel : public Panel {
protected:
    void createChildren() override {
        // Later children cover earlier ones, so each outline comes before its filling. The filling
        // is smaller by the width of the line: 440 and 432 wide, 4 units apart on each side.
        addBox(*this, {0, 20, 440, 280}, CRUST_LINE, CRUST_LINE);
        addBox(*this, {4, 24, 432, 272}, CRUST_LIGHT, CRUST_SHADE);
        addBox(*this, {20, 40, 400, 240}, CREAM, CREAM_SHADE);
        // The ribbon starts 20 units above the crust, which brings the whole panel to 300 units in
        // height.
        addBox(*this, {60, 0, 320, 56}, RIBBON_LINE, RIBBON_LINE);
        addBox(*this, {63, 3, 314, 50}, RIBBON, RIBBON_LINE);
        addText(*this, {63, 3, 314, 50}, "Out of moves", 30, WHITE)
            ->setEffect(engine::GlowEffect{.color = RIBBON_LINE, .blur = 2, .strength = 8});
        addText(*this, {40, 80, 360, 90}, "Five more moves for 9 coins?", 22, CRUST_LINE);
        addBox(*this, {130, 200, 180, 56}, GO_LINE, GO_LINE);
        addBox(*this, {133, 203, 174, 50}, 0xC4F78A, GO);
        addText(*this, {133, 203, 174, 50}, "Play on", 26, WHITE)
            ->setEffect(engine::GlowEffect{.color = GO_LINE, .blur = 2, .strength = 8});
        addBox(*this, {396, 4, 40, 40}, 0xFF9A8B, STOP);
        addText(*this, {396, 4, 40, 40}, "X", 24, WHITE);
        // The base class takes its turn once all the content is in place.
        Panel::createChildren();
    }
};

/// The web stage drawn by the real renderer into an offscreen context: a board of pieces on
/// the screens layer, and a pop-up over its backdrop on the panels layer.
struct APanelPicture : testing::Test {
    void SetUp() override {
        if (!gl.isReady()) {
            // A skip in SetUp() also keeps the test body from running, so nothing reaches for the
            // app, the layers or the pop-ups that were never built.
            GTEST_SKIP() << "No offscreen OpenGL ES 2 here";
        }
        fonts.add({"Merge Pro", "Merge Pro Bold"}, engine::FontLibrary::BOLD,
                  engine::test::roundedFont("800ExtraBold"));
        // Must agree with the size given to the app, because the pop-up is expected in the middle
        // of this stage.
        AlignUtil::STAGE_WIDTH = WIDTH;
        AlignUtil::STAGE_HEIGHT = HEIGHT;
        AlignUtil::ROUND_COORDINATES = true;
        PopUpManager::BACKGROUND_SCREEN_ALPHA = 0.55;
        app =
            std::make_unique<engine::SceneApp>(std::make_unique<engine::GlDevice>(), WIDTH, HEIGHT);
        // At a scale of 1 a stage unit is one pixel, which lets colorAt() take stage coordinates.
        app->resize({WIDTH, HEIGHT}, 1);
        layers.emplace(&app->stage());
        popUps.emplace(&*layers);
        drawBoard();
    }

    void drawBoard() {
        auto& screens = *layers->getLayer(LayersManager::SCREENS_LAYER);
        addBox(screens, {0, 0, WIDTH, HEIGHT}, BOARD, 0x35205E);
        constexpr int SIDE = 64;
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 7; ++column) {
                // Along a row the index changes by 3 and down a column by 5, modulo 6, so
                // neighbours never share a colour. Row 0 alternates 0 and 3, row 1 alternates 5
                // and 2.
                const auto& piece = PIECES[(row * 5 + column * 3) % 6];
                // A step of 66 leaves 2 units of board between pieces of 64.
                addBox(screens, {156.0 + column * 66, 30.0 + row * 66, SIDE, SIDE}, piece[0],
                       piece[1]);
            }
        }
    }

    // Reads the stored screenshot, so the picture must have been taken first. Fractions of a
    // coordinate are cut off, and only the first three bytes of the pixel count.
    Color colorAt(double x, double y) const {
        const std::uint8_t* pixel = picture.at(static_cast<int>(x), static_cast<int>(y));
        return Color(pixel[0]) << 16 | Color(pixel[1]) << 8 | pixel[2];
    }

    // Advances in frames of at most 33 ms, and the last one is cut to end on time: 400 ms make
    // twelve frames of 33 and one of 4.
    void runFor(std::int64_t milliseconds) {
        const std::int64_t end = clock.now() + milliseconds;
        while (clock.now() < end) {
            clock.advanceTo(std::min(end, clock.now() + 33));
            clock.runFrame();
        }
    }

    // Members are destroyed in reverse order: the pop-ups and layers go before the app whose stage
    // they use, and the context goes last.
    engine::OffscreenGl gl{WIDTH, HEIGHT};
    engine::FontLibrary fonts;
    engine::Clock clock;
    engine::Tweener tweener;
    std::unique_ptr<engine::SceneApp> app;
    std::optional<LayersManager> layers;
    std::optional<PopUpManager> popUps;
    engine::Bitmap picture;
};

TEST_F(APanelPicture, ShowsThePopUpWholeOverTheDimmedBoard) {
    const auto panel = popUps->createPanel<OutOfMovesPanel>(
        {.transition = PanelTransition::both(PopUpManager::PANEL_SLIDE_BOTTOM)});
    // The panel slides in, so its position and pixels can be compared only once it has come to
    // rest.
    runFor(400);
    picture = app->screenshot();
    // stb does not create missing folders; without this the write would fail.
    std::filesystem::create_directories(TEST_PICTURE_FOLDER);
    stbi_write_png(TEST_PICTURE_FOLDER "/panel.png", picture.width, picture.height,
                   engine::Bitmap::BYTES_PER_PIXEL, picture.pixels.data(),
                   picture.width * engine::Bitmap::BYTES_PER_PIXEL);

    // Centred: (760 - 440) / 2 = 160 and (650 - 300) / 2 = 175.
    EXPECT_EQ(panel->x(), 160);
    EXPECT_EQ(panel->y(), 175);
    // The board shows through the backdrop at 45 %; the pop-up above it is not dimmed.
    const auto dimmed = [](Color color, int shift) {
        // The backdrop's alpha of 0.55 leaves 0.45 of each channel: the board's blue, 0x82 or 130,
        // becomes 58.
        return static_cast<int>((color >> shift & 0xFF) * 0.45);
    };
    for (const int shift : {0, 8, 16}) {
        EXPECT_NEAR(colorAt(2, 2) >> shift & 0xFF, dimmed(BOARD, shift), 3);
        // The point (30, 50) of the panel is just inside the cream's corner at (20, 40), left of
        // the ribbon and above the text.
        EXPECT_NEAR(colorAt(160 + 30, 175 + 50) >> shift & 0xFF, CREAM >> shift & 0xFF, 3);
    }
}

} // namespace
} // namespace core
