/*
 * Checks how a text is broken into lines, scaled to fit a box, aligned in it and measured.
 * Expected sizes come from the font's own advances and metrics, or from a second layout that grows
 * with its text, so few numbers are tied to this font. The fixture supplies that measuring and
 * turns a layout's lines back into strings. Other tests cover auto-sizing, the alphabets in use,
 * broken UTF-8, missing letters and empty text.
 */
#include <limits>
#include <string>

#include <gmock/gmock.h>

#include "engine/text/TestFonts.h"
#include "engine/text/TextLayout.h"
#include "utf8cpp/utf8.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr double SIZE = 20;
// Wide and high enough that the box never limits the texts used here.
constexpr double WIDE = 10000;

struct ALayout : testing::Test {
    /// The width of a text on one line, at `SIZE` unless the format says otherwise.
    double widthOf(const std::string& text, TextFormat format = {.size = SIZE}) const {
        // With both sides following the text, the empty box passed in sets no limit and the
        // resulting box is the text's natural size.
        format.autoSize = AutoSize::BOTH;
        return TextLayout(*font, text, format, {}).box().x;
    }

    // Rebuilds each line from the glyphs in the range from `first` up to but not including `end`.
    // Characters dropped at a break are outside these ranges and don't show up in the result.
    static std::vector<std::string> linesOf(const TextLayout& layout) {
        std::vector<std::string> lines;
        for (const TextLine& line : layout.lines()) {
            std::u32string text;
            for (std::size_t i = line.first; i < line.end; ++i) {
                text += layout.glyphs()[i].codePoint;
            }
            lines.push_back(utf8::utf32to8(text));
        }
        return lines;
    }

    std::shared_ptr<const Font> font = test::roundedFont();
    // Without auto-scaling the size stays put, so a text that is too wide has to wrap or break.
    TextFormat fixed{.size = SIZE, .autoScale = false};
};

TEST_F(ALayout, MeasuresAWordTheSameEveryTimeAndInProportionToItsSize) {
    const double width = widthOf("Vovuz");
    EXPECT_GT(width, 0);
    EXPECT_EQ(widthOf("Vovuz"), width);
    EXPECT_NEAR(widthOf("Vovuz", {.size = 2 * SIZE}), 2 * width, 1e-9);

    const GlyphId v = font->glyphFor(U'V');
    const GlyphId o = font->glyphFor(U'o');
    const double letters = font->advance(v, SIZE) + font->advance(o, SIZE);
    EXPECT_NEAR(widthOf("Vo"), letters, 1e-9);
    // Spacing goes between letters and not after the last one: two letters gain 3, not 6.
    EXPECT_NEAR(widthOf("Vo", {.size = SIZE, .letterSpacing = 3}), letters + 3, 1e-9);
}

TEST_F(ALayout, KernsOnlyWhenAsked) {
    const double plain = widthOf("AVATAR");
    const double kerned = widthOf("AVATAR", {.size = SIZE, .kerning = true});
    // Demands a clear difference, more than a unit, so that a rounding error can't pass for
    // kerning.
    EXPECT_LT(kerned, plain - 1);
    EXPECT_EQ(widthOf("A\nV", {.size = SIZE, .kerning = true}), widthOf("A\nV"))
        << "no kerning across a line break";
}

TEST_F(ALayout, BreaksLinesAtSpacesAndInsideWordsOnlyWhenTheyAreTooLong) {
    // The box is made as wide as the text in `widest`. Spaces at a break are dropped, "\r\n"
    // counts as one break, and a trailing break opens an empty line. A word that had to be cut, or
    // a letter wider than the box, is still laid out but reports that it doesn't fit. Japanese may
    // break between letters, but "。" must not start a line, so "え" moves down with it.
    const struct {
        std::string text;
        std::string widest;
        std::vector<std::string> lines;
        bool fits;
    } cases[] = {
        {"one two six", "one two", {"one two", "six"}, true},
        {"one two six", "one tw", {"one", "two", "six"}, true},
        {"two   two", "two", {"two", "two"}, true},
        {"one two\nsix", "one two six ten", {"one two", "six"}, true},
        {"one\r\ntwo\rsix", "one two six ten", {"one", "two", "six"}, true},
        {"\n\n", "x", {"", "", ""}, true},
        {"ab\n", "ab", {"ab", ""}, true},
        {"abcdefghij", "abcde", {"abcde", "fghij"}, false},
        {"ok abcdefghij", "abcde", {"ok", "abcde", "fghij"}, false},
        {"W", "", {"W"}, false},
        {"あいうえおかきくけこ", "あいうえお", {"あいうえお", "かきくけこ"}, true},
        {"あいうえ。かきく", "あいうえ", {"あいう", "え。かき", "く"}, true},
        {"ゲームを はじめよう", "はじめよう", {"ゲームを", "はじめよう"}, true},
    };
    for (const auto& [text, widest, lines, fits] : cases) {
        // The extra 0.01 keeps rounding in the sums from pushing out a text that fits exactly.
        const TextLayout layout(*font, text, fixed, {widthOf(widest) + 0.01, WIDE});
        EXPECT_THAT(linesOf(layout), ElementsAreArray(lines)) << text;
        EXPECT_EQ(layout.fits(), fits) << text;
    }
}

TEST_F(ALayout, KeepsAllOfItsTextWhenNoBoxWouldHoldIt) {
    const std::string text = "Ein Text, der in kein Feld passt, so klein es auch sei";
    const TextLayout layout(*font, text, {.size = SIZE}, {12, 3});
    // Shrinking stops at the minimum size, even though the text is still too large there.
    EXPECT_EQ(layout.size(), TextLayout::MINIMUM_SIZE);
    EXPECT_FALSE(layout.fits());
    std::string letters;
    for (const std::string& line : linesOf(layout)) {
        // Each line gets a space in place of the one lost at its break. The result matches just
        // when every break fell on a space, so neither a letter is lost nor a word cut.
        letters += line + " ";
    }
    EXPECT_EQ(letters, text + " ");
}

TEST_F(ALayout, ShrinksToTheLargestSizeThatFitsAndNeverGrows) {
    const std::string text = "Sammle alle Sterne, um die nächste Zone zu öffnen!";
    const Point box{220, 50};
    const TextLayout shrunk(*font, text, {.size = 30}, box);
    EXPECT_TRUE(shrunk.fits());
    EXPECT_LT(shrunk.size(), 30);
    EXPECT_GT(shrunk.size(), 10);
    EXPECT_LE(shrunk.bounds().width, box.x);
    EXPECT_LE(shrunk.bounds().height, box.y);
    // A size only a quarter larger must already fail, which shows that the search stopped close to
    // the largest size that fits.
    const TextLayout larger(*font, text, {.size = shrunk.size() + 0.25, .autoScale = false}, box);
    EXPECT_FALSE(larger.fits());

    const TextLayout small(*font, "Los!", {.size = 12}, box);
    // A text with room to spare keeps the size it asked for.
    EXPECT_EQ(small.size(), 12);
    const TextLayout unscaled(*font, text, {.size = 30, .autoScale = false}, box);
    EXPECT_EQ(unscaled.size(), 30);
    EXPECT_FALSE(unscaled.fits());
}

TEST_F(ALayout, ShrinksAWordRatherThanBreakingIt) {
    // The word needs 60 percent of its size to fit, so 20 should shrink to about 12. With a fixed
    // size it would be cut in two instead.
    const double box = widthOf("Levelende") * 0.6;
    const TextLayout layout(*font, "Levelende", {.size = SIZE}, {box, WIDE});
    EXPECT_THAT(linesOf(layout), ElementsAre("Levelende"));
    EXPECT_NEAR(layout.size(), SIZE * 0.6, 0.25);
}

TEST_F(ALayout, AlignsItsLinesInTheBox) {
    const Point box{300, 100};
    const double width = widthOf("Ziel");
    // A single line is as high as its line height, without the line gap.
    const double height = font->metrics(SIZE).lineHeight();
    const struct {
        HAlign h;
        VAlign v;
        double x;
        double y;
    } cases[] = {{HAlign::LEFT, VAlign::TOP, 0, 0},
                 {HAlign::CENTER, VAlign::CENTER, (box.x - width) / 2, (box.y - height) / 2},
                 {HAlign::RIGHT, VAlign::BOTTOM, box.x - width, box.y - height},
                 {HAlign::RIGHT, VAlign::TOP, box.x - width, 0}};
    for (const auto& [h, v, x, y] : cases) {
        const TextLayout layout(*font, "Ziel", {.size = SIZE, .hAlign = h, .vAlign = v}, box);
        ASSERT_EQ(layout.lines().size(), 1u);
        EXPECT_NEAR(layout.bounds().x, x, 1e-9);
        EXPECT_NEAR(layout.bounds().y, y, 1e-9);
        EXPECT_NEAR(layout.glyphs().front().pen.x, x, 1e-9);
        // The pen sits on the baseline, which lies one ascent below the top of the line.
        EXPECT_NEAR(layout.glyphs().front().pen.y, y + font->metrics(SIZE).ascent, 1e-9);
    }
}

TEST_F(ALayout, CentresEachLineOnItsOwnAndSpacesLinesByTheirLeading) {
    const FontMetrics metrics = font->metrics(SIZE);
    // The format names no alignment, so this also checks that text is centred both ways by
    // default.
    const TextLayout layout(*font, "Ziel\nerreicht!", {.size = SIZE, .leading = 4}, {300, 200});
    ASSERT_EQ(layout.lines().size(), 2u);
    const Rectangle first = layout.lines()[0].bounds;
    const Rectangle second = layout.lines()[1].bounds;
    EXPECT_NEAR(first.center().x, 150, 1e-9);
    EXPECT_NEAR(second.center().x, 150, 1e-9);
    // The distance between line tops is the line height plus the font's own gap plus the leading.
    EXPECT_NEAR(second.y - first.y, metrics.lineHeight() + metrics.lineGap + 4, 1e-9);
    EXPECT_NEAR(layout.bounds().center().y, 100, 1e-9);
}

TEST_F(ALayout, FollowsTheTextWithTheSidesOfItsBoxThatAutoSize) {
    const double width = widthOf("one two");
    const double line = font->metrics(SIZE).lineHeight();
    const auto layout = [&](AutoSize autoSize) {
        const TextFormat format{.size = SIZE, .autoScale = false, .autoSize = autoSize};
        // Half the text's width forces a break wherever the width is kept, and a height of 5 is
        // too low for even one line.
        return TextLayout(*font, "one two", format, {width / 2, 5});
    };
    EXPECT_EQ(layout(AutoSize::NONE).box(), (Point{width / 2, 5}));
    EXPECT_NEAR(layout(AutoSize::HORIZONTAL).box().x, width, 1e-9);
    EXPECT_EQ(layout(AutoSize::HORIZONTAL).lines().size(), 1u);
    EXPECT_EQ(layout(AutoSize::VERTICAL).lines().size(), 2u);
    // The gap counts once, because it lies between the two lines and not below the last.
    EXPECT_NEAR(layout(AutoSize::VERTICAL).box().y, 2 * line + font->metrics(SIZE).lineGap, 1e-9);
    EXPECT_EQ(layout(AutoSize::VERTICAL).size(), SIZE);
    EXPECT_NEAR(layout(AutoSize::BOTH).box().y, line, 1e-9);
    EXPECT_TRUE(layout(AutoSize::BOTH).fits());
}

TEST_F(ALayout, ReadsTheLettersOfEveryLanguageOfTheGame) {
    const char* texts[] = {
        "Größe ändern, Spaß",       "Ελληνικά γράμματα", "Kılıç, ağaç, şeker, İzmir",
        "Съешь же ещё этих мягких", "ひらがな カタカナ", "¿Añadir más?",
        "Ça été très forêt",        "Zażółć gęślą jaźń", "Olá, ação, coração"};
    for (const char* text : texts) {
        const TextLayout layout(*font, text, fixed, {WIDE, WIDE});
        const std::u32string codePoints = utf8::utf8to32(std::string(text));
        // Each code point gets its own glyph entry, spaces included. The loop indexes both lists
        // together, so a different length has to stop the test.
        ASSERT_EQ(layout.glyphs().size(), codePoints.size()) << text;
        for (std::size_t i = 0; i < codePoints.size(); ++i) {
            EXPECT_EQ(layout.glyphs()[i].codePoint, codePoints[i]) << text;
            // Glyph 0 would mean that the font lacks the letter.
            EXPECT_NE(layout.glyphs()[i].glyph, 0) << text << " at " << i;
        }
    }
}

TEST_F(ALayout, ReadsBrokenBytesAsReplacementCharacters) {
    // The literal is split because "\xfeb" would be read as one longer hex escape. The two invalid
    // bytes each become one replacement character, which makes four glyphs.
    const TextLayout layout(*font,
                            "a\xff\xfe"
                            "b",
                            fixed, {WIDE, WIDE});
    ASSERT_EQ(layout.glyphs().size(), 4u);
    EXPECT_EQ(layout.glyphs()[1].codePoint, U'\uFFFD');
    EXPECT_EQ(layout.glyphs()[3].codePoint, U'b');
}

TEST_F(ALayout, LetsAMissingLetterTakeTheRoomOfASpaceWithoutBreakingTheLine) {
    // The missing sign is as wide as a space, so a box made for "5 5" has to hold this text on one
    // line.
    const TextLayout layout(*font, "5\u20BA5", fixed, {widthOf("5 5") + 0.01, WIDE});
    EXPECT_THAT(linesOf(layout), ElementsAre("5\u20BA5"));
    EXPECT_EQ(layout.glyphs()[1].glyph, 0);
    EXPECT_NEAR(layout.lines()[0].bounds.width, widthOf("5 5"), 1e-9);
}

TEST_F(ALayout, HasNothingToShowForAnEmptyText) {
    const TextLayout layout(*font, "", {.size = SIZE}, {100, 40});
    EXPECT_THAT(layout.glyphs(), IsEmpty());
    // An empty text has no lines at all, unlike a lone line break, which makes empty ones.
    EXPECT_THAT(layout.lines(), IsEmpty());
    EXPECT_TRUE(layout.fits());
    EXPECT_EQ(layout.size(), SIZE);
    // The empty bounds sit in the middle of the box of 100 by 40, where centred text would be.
    EXPECT_EQ(layout.bounds(), (Rectangle{50, 20, 0, 0}));
    // When both sides follow the text, the given box is ignored and nothing remains of it.
    EXPECT_EQ(TextLayout(*font, "", {.autoSize = AutoSize::BOTH}, {100, 40}).box(), Point{});
}

} // namespace
} // namespace engine
