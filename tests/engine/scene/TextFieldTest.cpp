/*
 * Checks how a text field finds its font, sizes its box, fits and aligns its text, and draws it
 * with effects. Tests of layout change a property and read the result straight from the field,
 * with no frame in between. Tests of drawing count the corners in the recorded calls of one frame;
 * as the stage holds nothing but the field, they all belong to its glyphs.
 */
#include <gmock/gmock.h>

#include "engine/render/RecordingDevice.h"
#include "engine/scene/SceneApp.h"
#include "engine/scene/TextField.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TestFonts.h"

namespace engine {
namespace {

constexpr const char* FAMILY = "Merge Pro";
constexpr const char* BOLD_NAME = "Merge Pro Bold";

/// A stage of 200 by 100 units on a drawable twice as large, with the game's two cuts registered
/// as the data names them.
struct ATextField : testing::Test {
    ATextField() {
        auto recording = std::make_unique<RecordingDevice>();
        // Taken before the app becomes the owner, so that `drawnCorners()` can read the calls
        // afterwards.
        device = recording.get();
        app = std::make_unique<SceneApp>(std::move(recording), 200, 100);
        app->resize({400, 200}, 2);
        fonts.add({FAMILY}, FontLibrary::REGULAR, regular);
        // The bold cut answers to both names: to the family's when bold is asked for, and to its
        // own without that.
        fonts.add({FAMILY, BOLD_NAME}, FontLibrary::BOLD, bold);
    }

    Ref<TextField> add(double width, double height, std::string_view text) {
        auto field = make<TextField>(width, height, text);
        field->setFontName(FAMILY);
        app->stage().addChild(field);
        return field;
    }

    /// The corners of glyphs drawn in the last frame.
    std::size_t drawnCorners() {
        // Without this the sum would take in the frames drawn before.
        device->calls.clear();
        app->frame();
        std::size_t corners = 0;
        for (const auto& call : device->calls) {
            corners += call.vertices.size();
        }
        return corners;
    }

    std::shared_ptr<const Font> regular = test::roundedFont("500Medium");
    std::shared_ptr<const Font> bold = test::roundedFont("800ExtraBold");
    FontLibrary fonts;
    Clock clock;
    RecordingDevice* device;
    // Declared last and so destroyed first, while the fonts and the clock still exist.
    std::unique_ptr<SceneApp> app;
};

TEST_F(ATextField, FindsItsFontByTheDataNameAndTheWeight) {
    const struct {
        const char* name;
        bool bold;
        const Font* font;
    } cases[] = {{FAMILY, false, regular.get()},
                 {FAMILY, true, bold.get()},
                 {BOLD_NAME, false, bold.get()},
                 {"Times New Roman", false, regular.get()},
                 {"Times New Roman", true, bold.get()}};
    auto field = add(100, 20, "Level 12");
    // One field goes through the cases in turn, so a changed name or weight must reach a layout
    // made earlier. An unregistered name still gets the cut of the weight asked for.
    for (const auto& [name, isBold, font] : cases) {
        field->setFontName(name);
        field->setBold(isBold);
        ASSERT_NE(field->layout(), nullptr);
        // Compares addresses: the layout must use the very font that was registered.
        EXPECT_EQ(&field->layout()->font(), font) << name << (isBold ? " bold" : "");
    }
}

TEST_F(ATextField, IsAsLargeAsItsBoxUnlessTheBoxFollowsTheText) {
    auto field = add(100, 20, "Coins");
    // Setting the width resizes the box and leaves the scale alone, so the letters are not
    // stretched.
    field->setWidth(150);
    EXPECT_EQ(field->scaleX(), 1);
    EXPECT_EQ(field->bounds(), (Rectangle{0, 0, 150, 20}));

    field->setScale(2);
    field->setWidth(150);
    // 75 units at a scale of 2 cover the 150 asked for.
    EXPECT_EQ(field->boxSize(), (Point{75, 20})) << "the width is the box's in the parent";

    field->setScale(1);
    field->setAutoSize(AutoSize::HORIZONTAL);
    const double shortWidth = field->width();
    // The box has let go of its 75 units and closed around the word; the height stays fixed at 20.
    EXPECT_LT(shortWidth, 75);
    field->setText("Coins and lives");
    EXPECT_GT(field->width(), shortWidth) << "the box follows the new text";
    EXPECT_EQ(field->height(), 20);
}

TEST_F(ATextField, LaysOutAgainWhenTheTextTheSizeOrTheFormatChanges) {
    auto field = add(60, 20, "Play");
    field->setFontSize(16);
    EXPECT_EQ(field->textSize(), 16);
    const Rectangle shortText = field->textBounds();

    // Too long for 60 by 20 at size 16, so the field takes a smaller size until automatic scaling
    // is turned off; then the text breaks into lines instead.
    field->setText("Play the next level");
    EXPECT_LT(field->textSize(), 16) << "shrunk to fit the box";
    field->setAutoScale(false);
    EXPECT_EQ(field->textSize(), 16);
    EXPECT_GT(field->textBounds().height, shortText.height) << "wrapped at its own size";

    field->setText("Play");
    field->setHAlign(HAlign::LEFT);
    EXPECT_EQ(field->textBounds().x, 0);
    field->setHAlign(HAlign::RIGHT);
    EXPECT_NEAR(field->textBounds().right(), 60, 0.01);
    field->setLetterSpacing(3);
    // `shortText` is the same word at the same size without spacing, so the difference is the
    // spacing's.
    EXPECT_GT(field->textBounds().width, shortText.width);
}

TEST_F(ATextField, DrawsItsEffectsBeneathTheLettersAndAgainAtANewDensity) {
    auto field = add(200, 40, "Sweet");
    field->setFontSize(30);
    const std::size_t letters = drawnCorners();
    ASSERT_GT(letters, 0U);

    // Two glows and a shadow add two layers, not three: the glows count as one.
    field->setEffects({GlowEffect{.strength = 4}, ShadowEffect{.strength = 1},
                       GlowEffect{.color = 0xFF0000, .strength = 2}});
    EXPECT_EQ(drawnCorners(), 3 * letters) << "one glow, one shadow, and the letters";
    field->setEffects({});
    EXPECT_EQ(drawnCorners(), letters);

    // Kept for comparison and not followed, as the picture may be gone after the resize.
    const Picture* before = device->calls.back().picture;
    const std::uint64_t generation = GlyphPages::current().generation();
    // 800 pixels over 200 units make a density of 4 where it was 2. The number of corners stays
    // the same; the glyph pictures have to change.
    app->resize({800, 400}, 4);
    EXPECT_EQ(drawnCorners(), letters);
    EXPECT_EQ(GlyphPages::current().density(), 4);
    EXPECT_GT(GlyphPages::current().generation(), generation);
    EXPECT_NE(device->calls.back().picture, before) << "glyphs drawn anew for the density";
}

TEST_F(ATextField, DrawsNothingOfAnEmptyText) {
    auto empty = add(100, 20, "");
    EXPECT_EQ(drawnCorners(), 0U);
    // The box keeps its size with nothing in it.
    EXPECT_EQ(empty->bounds(), (Rectangle{0, 0, 100, 20}));
}

} // namespace
} // namespace engine
