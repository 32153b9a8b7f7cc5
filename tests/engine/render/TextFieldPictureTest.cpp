/*
 * Draws two text fields with the real renderer and judges them by counting pixels of given
 * colours, since the exact shapes of letters are not fixed here. The test fills two backgrounds,
 * adds the texts over them, takes one screenshot into `picture` and saves it as a PNG. The
 * counting helpers read that screenshot, so they mean something only after it is taken. Areas are
 * given in stage units, two pixels to the unit. Without an off-screen context the test is skipped.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <stb/stb_image_write.h>

#include "engine/render/GlDevice.h"
#include "engine/render/OffscreenGl.h"
#include "engine/scene/Quad.h"
#include "engine/scene/SceneApp.h"
#include "engine/scene/TextField.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TestFonts.h"

namespace engine {
namespace {

constexpr int WIDTH = 480;
constexpr int HEIGHT = 240;
// Pixels per unit, so the stage measures 240 by 120 units, split by the test into two bands of 60.
constexpr double DENSITY = 2;
constexpr Color BOARD = 0x563D92;
constexpr Color BOARD_SHADE = 0x35205E;
constexpr Color CREAM = 0xFFFAF0;
constexpr Color CRUST_LINE = 0x7A3D12;
constexpr Color WHITE = 0xFFFFFF;

/// Text fields drawn by the real renderer into an offscreen context: the game's white text with a
/// dark edge on the board, and brown text on a cream panel.
struct ATextFieldPicture : testing::Test {
    void SetUp() override {
        if (!gl.isReady()) {
            GTEST_SKIP() << "No offscreen OpenGL ES 2 here";
        }
        fonts.add({"Merge Pro"}, FontLibrary::REGULAR, test::roundedFont("500Medium"));
        fonts.add({"Merge Pro", "Merge Pro Bold"}, FontLibrary::BOLD,
                  test::roundedFont("800ExtraBold"));
        app = std::make_unique<SceneApp>(std::make_unique<GlDevice>(), WIDTH / DENSITY,
                                         HEIGHT / DENSITY);
        app->resize({WIDTH, HEIGHT}, DENSITY);
    }

    Ref<TextField> add(const Rectangle& box, std::string_view text, Color color) {
        auto field = make<TextField>(box.width, box.height, text);
        // The bold name is one of the two given to the bold font in SetUp, so the fonts must be
        // added first.
        field->setFontName("Merge Pro Bold");
        field->setColor(color);
        field->setPosition(box.x, box.y);
        app->stage().addChild(field);
        return field;
    }

    void fill(const Rectangle& area, Color color) {
        auto quad = make<Quad>(area.width, area.height, color);
        quad->setPosition(area.x, area.y);
        app->stage().addChild(quad);
    }

    // Packs the pixel as 0xRRGGBB, the form of the colour constants, and leaves alpha out. The
    // point must lie within the screenshot.
    Color colorAt(Point point) const {
        const std::uint8_t* pixel =
            picture.at(static_cast<int>(point.x * DENSITY), static_cast<int>(point.y * DENSITY));
        return Color(pixel[0]) << 16 | Color(pixel[1]) << 8 | pixel[2];
    }

    /// How many pixels of an area are of a colour, give or take a little.
    int countNear(const Rectangle& area, Color color) const {
        constexpr int CLOSE = 24;
        int count = 0;
        // A step of 1 / DENSITY is one pixel, so no pixel is counted twice. One square unit gives
        // 4 pixels, and an empty area gives 0.
        for (double y = area.y; y < area.bottom(); y += 1 / DENSITY) {
            for (double x = area.x; x < area.right(); x += 1 / DENSITY) {
                const Color found = colorAt({x, y});
                bool near = true;
                for (const int shift : {0, 8, 16}) {
                    // The shifts pick blue, green and red in turn. Converting to int first lets
                    // the difference be negative when the pixel is the darker one.
                    const int difference = int(found >> shift & 0xFF) - int(color >> shift & 0xFF);
                    near = near && std::abs(difference) <= CLOSE;
                }
                count += near ? 1 : 0;
            }
        }
        return count;
    }

    // Declared ahead of app, which is therefore destroyed while the context still exists.
    OffscreenGl gl{WIDTH, HEIGHT};
    FontLibrary fonts;
    Clock clock;
    std::unique_ptr<SceneApp> app;
    Bitmap picture;
};

TEST_F(ATextFieldPicture, ShowsOutlinedTextOnTheBoardAndPlainTextOnCream) {
    const Rectangle board{0, 0, 240, 60};
    const Rectangle panel{0, 60, 240, 60};
    fill(board, BOARD);
    fill(panel, CREAM);
    const Rectangle titleBox{10, 10, 220, 40};
    auto title = add(titleBox, "Level 12", WHITE);
    title->setFontSize(30);
    // The glow in the board's darker shade forms the edge that is counted below.
    title->setEffect(GlowEffect{.color = BOARD_SHADE, .blur = 2.5, .strength = 8});
    auto label = add({10, 70, 220, 40}, "Collect 20 red hearts in 15 moves", CRUST_LINE);
    label->setFontSize(14);
    label->setHAlign(HAlign::LEFT);
    label->setEffect(ShadowEffect{.alpha = 0.4, .strength = 1});

    picture = app->screenshot();
    // The PNG writer does not create folders, so this one has to exist beforehand.
    std::filesystem::create_directories(TEST_PICTURE_FOLDER);
    stbi_write_png(TEST_PICTURE_FOLDER "/textfield.png", picture.width, picture.height,
                   Bitmap::BYTES_PER_PIXEL, picture.pixels.data(),
                   picture.width * Bitmap::BYTES_PER_PIXEL);

    // textBounds is relative to the field, so it is moved by the field's corner to match the
    // screenshot's stage units.
    const Rectangle ink = title->textBounds().moved(title->bounds().topLeft());
    EXPECT_GT(countNear(ink, WHITE), 400) << "white letters";
    EXPECT_GT(countNear(ink, BOARD_SHADE), 200) << "with a dark edge";
    // Searches the full width of the board from its top down to 2 units above the title's box,
    // that is from 0 to 8.
    EXPECT_EQ(countNear({board.x, board.y, board.width, titleBox.y - 2}, WHITE), 0)
        << "nothing above the box";
    EXPECT_EQ(colorAt({2, 2}), BOARD);

    const Rectangle words = label->textBounds().moved(label->bounds().topLeft());
    // The label's box starts at 10, and text set from the left must start there too; centred text
    // would begin further in unless it filled the box.
    EXPECT_NEAR(words.x, 10, 0.5) << "set from the left";
    EXPECT_GT(countNear(words, CRUST_LINE), 200) << "brown letters";
    // A strip 4 units wide, starting 4 units after the words and as high as the panel, must hold
    // no brown, so the letters end where textBounds says.
    EXPECT_EQ(countNear({words.right() + 4, panel.y, 4, panel.height}, CRUST_LINE), 0);
}

} // namespace
} // namespace engine
