/*
 * Checks how rasterized glyphs are packed into atlas pages, and how coverage is blurred for
 * effects. The atlas tests request glyphs, turn the returned texture coordinates back into page
 * pixels, and examine the space between glyphs, the reuse of entries, the list of changed pages
 * and the copied bytes. The blur tests use a single dot, whose result can be worked out by hand.
 */
#include <string_view>

#include <gmock/gmock.h>

#include "engine/text/CoverageBlur.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TestFonts.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::u32string_view LETTERS = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

struct Placed {
    int page;
    int x;
    int y;
    int width;
    int height;
};

// Texture coordinates are fractions of a page. The page's width scales both axes, so this relies
// on square pages.
Placed pixelsOf(const GlyphAtlas& atlas, const AtlasGlyph& glyph) {
    const double side = atlas.page(glyph.page).width;
    return {glyph.page, static_cast<int>(glyph.uv.x * side), static_cast<int>(glyph.uv.y * side),
            static_cast<int>(glyph.box.width), static_cast<int>(glyph.box.height)};
}

// Two glyphs are apart when they lie on different pages or when at least one side leaves the full
// padding between them. Without that gap, smooth sampling at a glyph's edge could pick up its
// neighbour.
bool apart(const Placed& a, const Placed& b) {
    const int gap = GlyphAtlas::PADDING;
    return a.page != b.page || a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x ||
           a.y + a.height + gap <= b.y || b.y + b.height + gap <= a.y;
}

TEST(GlyphAtlas, OpensNewPagesAsItFillsAndNeverLetsGlyphsTouch) {
    // Small enough that 52 letters in three sizes can't share a few pages.
    constexpr int SMALL_PAGE = 96;
    const auto font = test::roundedFont();
    GlyphAtlas atlas(SMALL_PAGE);
    std::vector<Placed> placed;
    for (const double size : {14.0, 22.0, 31.0}) {
        for (const char32_t letter : LETTERS) {
            const AtlasGlyph& glyph = atlas.glyph(*font, font->glyphFor(letter), {size});
            ASSERT_FALSE(glyph.isBlank());
            placed.push_back(pixelsOf(atlas, glyph));
        }
    }
    EXPECT_GT(atlas.pageCount(), 3);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& a = placed[i];
        EXPECT_TRUE(a.x >= GlyphAtlas::PADDING && a.y >= GlyphAtlas::PADDING &&
                    a.x + a.width <= SMALL_PAGE && a.y + a.height <= SMALL_PAGE)
            << "glyph " << i << " leaves its page";
        // Comparing with earlier glyphs alone covers each pair once.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_TRUE(apart(a, placed[j])) << "glyphs " << j << " and " << i << " touch";
        }
    }
}

TEST(GlyphAtlas, DrawsEachGlyphOnceAndReportsThePagesItChanged) {
    const auto font = test::roundedFont();
    GlyphAtlas atlas(64);
    const GlyphId w = font->glyphFor(U'W');
    const AtlasGlyph& first = atlas.glyph(*font, w, {40});
    EXPECT_THAT(atlas.takeChangedPages(), ElementsAre(0));
    // Taking the list also empties it, so a second call reports nothing until another glyph is
    // drawn.
    EXPECT_THAT(atlas.takeChangedPages(), IsEmpty());

    // Equal addresses show that the stored entry is returned and no second copy is drawn.
    EXPECT_EQ(&atlas.glyph(*font, w, {40}), &first);
    EXPECT_THAT(atlas.takeChangedPages(), IsEmpty());

    // Size and blur are both part of what identifies an entry. At this size a 64 pixel page has
    // room for one W, so the two variants open pages 1 and 2.
    atlas.glyph(*font, w, {40.5});
    atlas.glyph(*font, w, {.pixelSize = 40, .blurRadius = 2, .blurPasses = 1});
    EXPECT_EQ(atlas.pageCount(), 3);
    EXPECT_THAT(atlas.takeChangedPages(), ElementsAre(1, 2));

    EXPECT_TRUE(atlas.glyph(*font, font->glyphFor(U' '), {40}).isBlank());
    EXPECT_THAT(atlas.takeChangedPages(), IsEmpty());
}

TEST(GlyphAtlas, CopiesTheCoverageWhiteAndPremultiplied) {
    const auto font = test::roundedFont();
    GlyphAtlas atlas;
    const GlyphId g = font->glyphFor(U'g');
    const GlyphCoverage coverage = font->rasterize(g, 30);
    const AtlasGlyph& glyph = atlas.glyph(*font, g, {30});
    const Placed at = pixelsOf(atlas, glyph);
    // The loops below index the page and the coverage with the same size, so a mismatch has to
    // stop the test here.
    ASSERT_EQ(at.width, coverage.width);
    ASSERT_EQ(at.height, coverage.height);
    EXPECT_EQ(glyph.box.x, coverage.left);
    EXPECT_EQ(glyph.box.y, coverage.top);
    for (int y = 0; y < coverage.height; ++y) {
        for (int x = 0; x < coverage.width; ++x) {
            const std::uint8_t* pixel = atlas.page(0).at(at.x + x, at.y + y);
            const std::uint8_t alpha = coverage.alpha[static_cast<std::size_t>(y * at.width + x)];
            // White multiplied by its coverage gives the same value in all four channels.
            ASSERT_THAT(std::vector(pixel, pixel + 4), ElementsAre(alpha, alpha, alpha, alpha));
        }
    }
}

TEST(GlyphAtlas, GivesAGlyphTooBigForAPageAPageOfItsOwn) {
    const auto font = test::roundedFont();
    GlyphAtlas atlas(64);
    atlas.glyph(*font, font->glyphFor(U'a'), {20});
    const AtlasGlyph& huge = atlas.glyph(*font, font->glyphFor(U'M'), {200});
    EXPECT_EQ(huge.page, 1);
    EXPECT_GE(atlas.page(1).width, huge.box.width + GlyphAtlas::PADDING);
    // The large page doesn't close the earlier one: small glyphs still go to page 0.
    EXPECT_EQ(atlas.glyph(*font, font->glyphFor(U'b'), {20}).page, 0);
}

TEST(CoverageBlur, SpreadsCoverageEvenlyAndGrowsToHoldIt) {
    const GlyphCoverage dot{.left = 3, .top = -4, .width = 1, .height = 1, .alpha = {225}};
    // One pass of radius 1 spreads the dot over 3 by 3 pixels, 225 / 9 = 25 each, and moves the
    // left and top edges out by 1.
    const GlyphCoverage soft = blurCoverage(dot, 1, 1, 1);
    EXPECT_EQ(soft.left, 2);
    EXPECT_EQ(soft.top, -5);
    EXPECT_EQ(soft.width, 3);
    EXPECT_EQ(soft.height, 3);
    EXPECT_THAT(soft.alpha, testing::Each(25));

    const GlyphCoverage twice = blurCoverage(dot, 1, 2, 1);
    EXPECT_EQ(twice.width, 5);
    // Index 12 is row 2, column 2 of a 5 by 5 result. Two passes weigh a row 1, 2, 3, 2, 1 ninths,
    // so the middle gets 225 * 1/3 * 1/3 = 25 and a corner 225 / 81 = 2.8, rounded to 3.
    EXPECT_EQ(twice.alpha[12], 25) << "a third of a third in the middle";
    EXPECT_EQ(twice.alpha[0], 3) << "a ninth of a ninth in a corner";

    // 25 * 20 = 500 is beyond what a byte holds, so it has to be capped at 255 and not wrap
    // around.
    const GlyphCoverage strong = blurCoverage(dot, 1, 1, 20);
    EXPECT_THAT(strong.alpha, testing::Each(255)) << "strength saturates";
}

} // namespace
} // namespace engine
