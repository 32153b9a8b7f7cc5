#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/text/Font.h"
#include "engine/text/TextFormat.h"

namespace engine {

/// A glyph of a laid-out text, with its pen on the baseline in the box's coordinates.
struct PlacedGlyph {
    GlyphId glyph = 0;
    char32_t codePoint = 0;
    Point pen;
};

/// One line: its glyphs are `glyphs()[first]` up to `glyphs()[end]`, without the spaces at which
/// it broke. `bounds` runs from the pen of the first glyph to the advance of the last, over the
/// height of a line.
struct TextLine {
    std::size_t first = 0;
    std::size_t end = 0;
    Rectangle bounds;
};

/// Sets a UTF-8 text in a box with one font: decides the size, breaks the lines and places every
/// glyph. Bytes that are not UTF-8 read as U+FFFD, and "\r\n", "\r" and "\n" break a line. The
/// font must outlive the layout.
///
/// The promise of `autoScale`: the size is the format's own when the text fits, and otherwise the
/// largest size, to a quarter of a unit, at which it does, or `MINIMUM_SIZE` when none does; the
/// text then runs out of its box but stays whole. Fitting means every line is within the box's
/// width, no word had to be broken, and the lines are within its height; sides that follow the
/// text (`autoSize`) always fit.
class TextLayout {
public:
    static constexpr double MINIMUM_SIZE = 2;

    TextLayout(const Font& font, std::string_view text, const TextFormat& format, Point box);

    const Font& font() const { return *_font; }
    /// The size used, after shrinking.
    double size() const { return _size; }
    /// The box, as `autoSize` has made it.
    Point box() const { return _box; }
    bool fits() const { return _fits; }

    const std::vector<PlacedGlyph>& glyphs() const { return _glyphs; }
    const std::vector<TextLine>& lines() const { return _lines; }
    /// Around every line; an empty text has empty bounds where its first line would start.
    Rectangle bounds() const { return _bounds; }

private:
    struct Letter {
        char32_t codePoint;
        GlyphId glyph;
        /// At a size of 1, with the kerning towards the next letter of the same paragraph.
        double advance;
        double kerning;
    };

    struct Break {
        std::size_t first;
        std::size_t end;
        std::size_t resume;
        bool brokenWord;
    };

    void readLetters(std::string_view text);
    void chooseSize();
    bool fitsAt(double size) const;
    bool wraps() const;
    std::vector<Break> breakLines(double size) const;
    Break breakLine(std::size_t start, std::size_t paragraphEnd, double size) const;
    double gapAfter(std::size_t index, double size) const;
    double widthOf(std::size_t first, std::size_t end, double size) const;
    double blockHeight(std::size_t lineCount, double size) const;
    void place(const std::vector<Break>& breaks);
    void placeLine(const Break& line, double top);

    const Font* _font;
    TextFormat _format;
    Point _box;
    double _size = 0;
    bool _fits = true;
    std::vector<Letter> _letters;
    std::vector<PlacedGlyph> _glyphs;
    std::vector<TextLine> _lines;
    Rectangle _bounds;
};

} // namespace engine
