/*
 * Checks loading, measuring, rasterizing and kerning of a font, and then the library that finds a
 * font by name and weight. The font tests use the real rounded font and compare sizes and glyphs
 * with each other instead of relying on exact outlines. The library tests share a fixture with
 * three weights of that font and compare the pointers that a lookup returns with the fonts that
 * were added.
 */
#include <gmock/gmock.h>

#include "engine/text/FontLibrary.h"
#include "engine/text/TestFonts.h"

namespace engine {
namespace {

TEST(Font, RejectsWhatIsNotATrueTypeFile) {
    EXPECT_EQ(Font::load({}), nullptr);
    EXPECT_EQ(Font::load({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}), nullptr);
}

TEST(Font, MeasuresALineAsOneEmAndScalesWithSize) {
    const auto font = test::roundedFont();
    const FontMetrics small = font->metrics(10);
    const FontMetrics large = font->metrics(40);
    EXPECT_NEAR(small.lineHeight(), 10, 0.01);
    EXPECT_GT(small.ascent, small.descent);
    // Metrics grow in proportion to the size, without rounding to pixels: four times the size
    // gives four times the ascent.
    EXPECT_NEAR(large.ascent, 4 * small.ascent, 1e-9);

    const GlyphId m = font->glyphFor(U'm');
    EXPECT_NEAR(font->advance(m, 40), 4 * font->advance(m, 10), 1e-9);
    EXPECT_GT(font->advance(m, 10), font->advance(font->glyphFor(U'i'), 10));
}

TEST(Font, AMissingGlyphDrawsNothingAndAdvancesLikeASpace) {
    const auto font = test::roundedFont();
    const char32_t liraSign = U'\u20BA';
    // This font has no lira sign. Glyph 0 stands for a character that is missing, and it must
    // still be valid to measure and rasterize.
    EXPECT_EQ(font->glyphFor(liraSign), 0);
    EXPECT_EQ(font->advance(0, 20), font->advance(font->glyphFor(U' '), 20));
    EXPECT_TRUE(font->rasterize(0, 20).isEmpty());
    EXPECT_TRUE(font->rasterize(font->glyphFor(U' '), 20).isEmpty());
}

TEST(Font, DrawsAGlyphStandingOnTheBaseline) {
    const auto font = test::roundedFont();
    const GlyphCoverage h = font->rasterize(font->glyphFor(U'H'), 40);
    const GlyphCoverage g = font->rasterize(font->glyphFor(U'g'), 40);
    ASSERT_FALSE(h.isEmpty());
    // `top` is measured from the baseline with y pointing down, so a letter standing on the line
    // has a negative top and a bottom edge near 0.
    EXPECT_LT(h.top, -20);
    EXPECT_NEAR(h.top + h.height, 0, 1);
    EXPECT_GT(g.top + g.height, 5) << "the descender goes below the baseline";
    // Dereferencing the maximum needs at least one alpha value, which the assertion on `h` above
    // ensures.
    const auto darkest = *std::max_element(h.alpha.begin(), h.alpha.end());
    EXPECT_EQ(darkest, 255);
}

TEST(Font, KernsPairsThatTheFontNames) {
    const auto font = test::roundedFont();
    const GlyphId a = font->glyphFor(U'A');
    const GlyphId v = font->glyphFor(U'V');
    const GlyphId t = font->glyphFor(U'T');
    const GlyphId o = font->glyphFor(U'o');
    // Negative kerning pulls the second letter closer to the first.
    EXPECT_LT(font->kerning(a, v, 30), 0);
    EXPECT_LT(font->kerning(t, o, 30), 0);
    EXPECT_NEAR(font->kerning(a, v, 60), 2 * font->kerning(a, v, 30), 1e-9);
    EXPECT_EQ(font->kerning(0, v, 30), 0);
}

struct TheFontLibrary : testing::Test {
    FontLibrary library;
    std::shared_ptr<const Font> medium = test::roundedFont("500Medium");
    std::shared_ptr<const Font> bold = test::roundedFont("700Bold");
    std::shared_ptr<const Font> extraBold = test::roundedFont("800ExtraBold");
};

TEST_F(TheFontLibrary, FindsTheNearestWeightOfANameAndFallsBackToTheDefault) {
    EXPECT_EQ(library.find("Rounded"), nullptr);
    // One font can be registered under several names; both names then lead to the same set of
    // weights.
    library.add({"Rounded", "Merge Pro"}, 500, medium);
    library.add({"Rounded", "Merge Pro"}, 800, extraBold);
    library.add({"Heavy"}, 700, bold);

    // 650 lies 150 away from both 500 and 800, and the tie goes to the heavier font. "Heavy" has a
    // single font, which serves a regular request too. An unknown name falls back to the names
    // added first, and the weight is still respected there.
    const struct {
        const char* name;
        int weight;
        const Font* font;
    } cases[] = {{"Merge Pro", FontLibrary::REGULAR, medium.get()},
                 {"Merge Pro", FontLibrary::BOLD, extraBold.get()},
                 {"Rounded", 650, extraBold.get()},
                 {"Heavy", FontLibrary::REGULAR, bold.get()},
                 {"Times New Roman", FontLibrary::REGULAR, medium.get()},
                 {"Times New Roman", FontLibrary::BOLD, extraBold.get()}};
    for (const auto& [name, weight, font] : cases) {
        EXPECT_EQ(library.find(name, weight), font) << name << " " << weight;
    }

    library.setDefault("Heavy");
    EXPECT_EQ(library.find("Unknown", true), bold.get());
}

TEST_F(TheFontLibrary, IsTheCurrentOne) {
    library.add({"Rounded"}, 500, medium);
    // Nothing passes `library` in here: `current()` has to reach the fixture's object without
    // help.
    EXPECT_EQ(FontLibrary::current().find("Rounded", false), medium.get());
}

} // namespace
} // namespace engine
