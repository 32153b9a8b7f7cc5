/*
 * Draws an alert over a board of pieces with the real renderer offscreen, saves the result as a
 * PNG and checks its place and a few of its colours. The fixture sets up the context, font, stage
 * and layers in that order and draws the board; the test then opens the alert as a panel, lets its
 * transition run and takes the picture that colorAt reads. The alert supplies its parts and
 * offsets, and the base class places them.
 */
#include <filesystem>

#include <gmock/gmock.h>
// Private to this file, so that other tests may write pictures their own way.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "core/managers/LayersManager.h"
#include "core/managers/PopUpManager.h"
#include "core/ui/Alert.h"
#include "core/ui/Button.h"
#include "core/utils/AlignUtil.h"
#include "engine/motion/Tweener.h"
#include "engine/render/GlDevice.h"
#include "engine/scene/SceneApp.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TestFonts.h"
#include "hosts/headless/HeadlessHost.h"

namespace core {
namespace {

using engine::Color;
using engine::make;
using engine::Quad;
using engine::Rectangle;

// The expected place of the alert follows from this size: (760 - 440) / 2 = 160 across and (650 -
// 300) / 2 = 175 down.
constexpr int WIDTH = 760;
constexpr int HEIGHT = 650;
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

Quad* addBox(engine::DisplayObjectContainer& parent, const Rectangle& box, Color light,
             Color shade) {
    auto quad = make<Quad>(box.width, box.height, light);
    // Two of the four corners take the shade and the others keep the light, so the box blends
    // between them. Passing the same colour twice gives a flat box, as the outlines below do.
    quad->setVertexColor(3, shade);
    quad->setVertexColor(2, shade);
    quad->setPosition(box.x, box.y);
    parent.addChild(quad);
    // The parent holds the quad, so the pointer is good only while the quad stays there.
    return quad;
}

/// A button skin: a vertical gradient from light to body inside a dark line, its corners cut.
engine::Texture skin(int width, int height, Color light, Color body, Color line) {
    constexpr int LINE = 3;
    engine::Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        // Runs from 0 in the top row to 1 in the bottom row, so the height must be at least 2.
        const double down = static_cast<double>(y) / (height - 1);
        for (int x = 0; x < width; ++x) {
            // The corners are squares of 3 by 3 pixels where two sides of the line meet. They
            // count as edge too, and only their alpha sets them apart.
            const bool corner = (x < LINE || x >= width - LINE) && (y < LINE || y >= height - LINE);
            const bool edge = x < LINE || y < LINE || x >= width - LINE || y >= height - LINE;
            std::uint8_t* pixel = bitmap.at(x, y);
            for (int channel = 0; channel < 3; ++channel) {
                // Shifts of 16, 8 and 0 pick red, green and blue in turn: 0x52C93A gives 0x52,
                // 0xC9 and 0x3A.
                const int shift = 16 - channel * 8;
                const double mixed =
                    engine::interpolate<double>(light >> shift & 0xFF, body >> shift & 0xFF, down);
                pixel[channel] = static_cast<std::uint8_t>(edge ? (line >> shift & 0xFF) : mixed);
            }
            pixel[3] = corner ? 0 : 0xFF;
        }
    }
    return engine::Texture::fromBitmap(std::move(bitmap));
}

// Turns a box into text settings, cutting its fractions to whole units. With an edge colour the
// text gets a tight, strong glow that reads as an outline; without one the glow settings keep
// their defaults.
TextStyle style(const Rectangle& box, double size, Color color,
                std::optional<Color> edge = std::nullopt) {
    TextStyle made;
    made.font = "Merge Pro Bold";
    made.size = size;
    made.color = color;
    made.x = static_cast<int>(box.x);
    made.y = static_cast<int>(box.y);
    made.width = static_cast<int>(box.width);
    made.height = static_cast<int>(box.height);
    if (edge) {
        made.glowColor = *edge;
        made.glowBlur = 2;
        made.glowStrength = 8;
    }
    return made;
}

/// An alert of 440 by 300 units in the game's look: cream inside a biscuit crust, under a pink
/// ribbon, with a green button that goes on and a red one that closes. Its parts are placed by
/// the alert base.
class OutOfMovesAlert : public Alert {
protected:
    void createChildren() override {
        auto crust = engine::make<engine::Sprite>();
        // Three boxes, each inside the last: the line, the crust 4 units in and the cream 20 units
        // in, since 20 + 400 + 20 = 440.
        addBox(*crust, {0, 0, 440, 280}, CRUST_LINE, CRUST_LINE);
        addBox(*crust, {4, 4, 432, 272}, CRUST_LIGHT, CRUST_SHADE);
        addBox(*crust, {20, 20, 400, 240}, CREAM, CREAM_SHADE);
        // Leaves the ribbon's top 20 units standing above the crust and brings the whole alert to
        // 20 + 280 = 300 units in height.
        crust->setY(20);
        support = crust;
        addChild(support);
        auto ribbon = engine::make<engine::Sprite>();
        addBox(*ribbon, {0, 0, 320, 56}, RIBBON_LINE, RIBBON_LINE);
        addBox(*ribbon, {3, 3, 314, 50}, RIBBON, RIBBON_LINE);
        // Centres the ribbon: (440 - 320) / 2 = 60.
        ribbon->setX(60);
        header = ribbon;
        addChild(header);
        title = "Out of moves";
        // The box is in the alert's coordinates, not the ribbon's: 60 + 3 = 63 puts it exactly
        // over the pink inside of the ribbon.
        titleStyle = style({63, 3, 314, 50}, 30, WHITE, RIBBON_LINE);
        message = "Five more moves for 9 coins?";
        messageStyle = style({40, 80, 360, 90}, 22, CRUST_LINE);
        closeButton = Button::createButton(skin(40, 40, 0xFF9A8B, STOP, 0x7A0A1F), nullptr, "X",
                                           style({0, 0, 40, 40}, 24, WHITE));
        // Measured from the support's top right corner: the button's left edge lands at 440 - 40 -
        // 4 = 396 and its top at 20 + 4 = 24.
        closeButtonOffset = engine::Point{-4, 4};
        buttons = {Button::createButton(skin(180, 56, 0xC4F78A, GO, GO_LINE), nullptr, "Play on",
                                        style({0, 0, 180, 56}, 26, WHITE, GO_LINE))};
        // Measured from the middle of the support's bottom edge: the button ends 24 above it, at
        // 300 - 24 = 276, and starts at 276 - 56 = 220.
        buttonsOffset = engine::Point{0, -24};
        // Comes last, because the base builds and places from the fields filled in above.
        Alert::createChildren();
    }
};

/// The web stage, run by the headless host and drawn by the real renderer offscreen: a board of
/// pieces on the screens layer, and a pop-up over its backdrop on the panels layer.
struct AnAlertPicture : testing::Test {
    void SetUp() override {
        host.picture(); // Makes the offscreen context, which the renderer needs from the start.
        fonts.add({"Merge Pro", "Merge Pro Bold"}, engine::FontLibrary::BOLD,
                  engine::test::roundedFont("800ExtraBold"));
        // These are static settings shared with other tests, so they are set here before the
        // pop-up is made and placed.
        AlignUtil::STAGE_WIDTH = WIDTH;
        AlignUtil::STAGE_HEIGHT = HEIGHT;
        AlignUtil::ROUND_COORDINATES = true;
        PopUpManager::BACKGROUND_SCREEN_ALPHA = 0.55;
        app =
            std::make_unique<engine::SceneApp>(std::make_unique<engine::GlDevice>(), WIDTH, HEIGHT);
        host.attach(*app);
        // The layers need the stage and the pop-ups need the layers, which is why both are
        // optional members filled in here and not in the constructor.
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
                // A step across changes the index by 3 and a step down by 5, neither a multiple of
                // 6, so no two touching pieces in a row or column share a colour.
                const auto& piece = PIECES[(row * 5 + column * 3) % 6];
                // A pitch of 66 and a side of 64 leave 2 units between pieces. The last one ends
                // at 156 + 6 * 66 + 64 = 616 across and 30 + 8 * 66 + 64 = 622 down, inside the
                // stage.
                addBox(screens, {156.0 + column * 66, 30.0 + row * 66, SIDE, SIDE}, piece[0],
                       piece[1]);
            }
        }
    }

    Color colorAt(double x, double y) const {
        // Reads the saved picture, so that must be taken first. The alpha is left out, which makes
        // the result comparable with the colour constants.
        const std::uint8_t* pixel = picture.at(static_cast<int>(x), static_cast<int>(y));
        return Color(pixel[0]) << 16 | Color(pixel[1]) << 8 | pixel[2];
    }

    // The members are destroyed from the bottom up: the pop-ups go before the layers, the layers
    // before the app, and the host last of these.
    hosts::HeadlessHost host{{.size = {WIDTH, HEIGHT}}};
    engine::Tweener tweener;
    engine::FontLibrary fonts;
    std::unique_ptr<engine::SceneApp> app;
    std::optional<LayersManager> layers;
    std::optional<PopUpManager> popUps;
    engine::Bitmap picture;
};

TEST_F(AnAlertPicture, ShowsTheAlertWholeOverTheDimmedBoard) {
    const auto panel =
        popUps->createPanel<OutOfMovesAlert>({.transition = PopUpManager::alertTransition()});
    // The exact positions below need the panel at rest, so the transition gets time to finish.
    host.run(0.4);
    picture = host.picture();
    std::filesystem::create_directories(TEST_PICTURE_FOLDER);
    // Written before the checks, so the picture is there to look at even when one of them fails.
    stbi_write_png(TEST_PICTURE_FOLDER "/alert.png", picture.width, picture.height,
                   engine::Bitmap::BYTES_PER_PIXEL, picture.pixels.data(),
                   picture.width * engine::Bitmap::BYTES_PER_PIXEL);

    EXPECT_EQ(panel->x(), 160);
    EXPECT_EQ(panel->y(), 175);
    // The board shows through the backdrop at 45 %; the pop-up above it is not dimmed.
    const auto dimmed = [](Color color, int shift) {
        // For the board's blue, 0x82 is 130, and 130 * 0.45 gives 58 after the cut.
        return static_cast<int>((color >> shift & 0xFF) * 0.45);
    };
    for (const int shift : {0, 8, 16}) {
        // This point shows bare board, since the pieces start at 156, and lies so near the top
        // that the shade hardly counts.
        EXPECT_NEAR(colorAt(2, 2) >> shift & 0xFF, dimmed(BOARD, shift), 3);
        // The point is 30 across and 50 down in the alert. The cream starts at 20 and 40, the
        // ribbon at 60 across and the message at 80 down, so neither covers it.
        EXPECT_NEAR(colorAt(160 + 30, 175 + 50) >> shift & 0xFF, CREAM >> shift & 0xFF, 3);
    }
}

} // namespace
} // namespace core
