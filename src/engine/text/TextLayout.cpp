/*
 * Lays out a text in three steps that build on each other: letters are measured once at a size of
 * 1, a size is chosen by breaking and measuring lines at trial sizes, and the lines at the final
 * size are placed. The trials only scale the stored measures, and change neither letters nor
 * output. `fitsAt` and the placing share `widthOf` and `blockHeight`, so what was judged to fit is
 * what gets placed.
 */
#include "engine/text/TextLayout.h"

#include <cmath>
#include <string>

#include "engine/base/Numbers.h"
#include "utf8cpp/utf8.h"

namespace engine {

namespace {

/// Sizes are tried in quarters of a unit.
constexpr double SIZE_STEPS = 4;

// The share of the free width that goes to the left of a line: with 40 units free, the line starts
// at 0, 20 or 40.
double hFactor(HAlign align) {
    return align == HAlign::LEFT ? 0 : align == HAlign::CENTER ? 0.5 : 1;
}

double vFactor(VAlign align) {
    return align == VAlign::TOP ? 0 : align == VAlign::CENTER ? 0.5 : 1;
}

bool followsWidth(AutoSize autoSize) {
    return autoSize == AutoSize::HORIZONTAL || autoSize == AutoSize::BOTH;
}

bool followsHeight(AutoSize autoSize) {
    return autoSize == AutoSize::VERTICAL || autoSize == AutoSize::BOTH;
}

} // namespace

TextLayout::TextLayout(const Font& font, std::string_view text, const TextFormat& format, Point box)
    : _font(&font), _format(format), _box(box) {
    readLetters(text);
    chooseSize();
    place(breakLines(_size));
}

void TextLayout::readLetters(std::string_view text) {
    // The conversion to UTF-32 throws on invalid bytes, so they are replaced first.
    const std::string valid = utf8::replace_invalid(std::string(text));
    std::u32string codePoints = utf8::utf8to32(valid);
    for (std::size_t i = 0; i < codePoints.size(); ++i) {
        char32_t codePoint = codePoints[i];
        if (codePoint == U'\r') {
            const bool pair = i + 1 < codePoints.size() && codePoints[i + 1] == U'\n';
            // Drops the "\r" of a pair and lets the "\n" break the line, so "\r\n" counts once.
            if (pair) {
                continue;
            }
            codePoint = U'\n';
        }
        const bool newline = codePoint == U'\n';
        const GlyphId glyph = newline ? 0 : _font->glyphFor(codePoint);
        _letters.push_back({codePoint, glyph, newline ? 0 : _font->advance(glyph, 1), 0});
    }
    // Kerning is stored even when the format turns it off; `gapAfter` decides whether it counts.
    for (std::size_t i = 0; i + 1 < _letters.size(); ++i) {
        if (_letters[i].codePoint != U'\n' && _letters[i + 1].codePoint != U'\n') {
            _letters[i].kerning = _font->kerning(_letters[i].glyph, _letters[i + 1].glyph, 1);
        }
    }
}

// Searches by halving, in quarters of a unit, which relies on a text that fits at one size also
// fitting at smaller ones. For a size of 10.1, `low` starts at 8 (size 2) and `high` at 41 (size
// 10.25), so the result is at most 40 / 4 = 10.
void TextLayout::chooseSize() {
    _size = _format.size;
    _fits = fitsAt(_size);
    if (_fits || !_format.autoScale || _size <= MINIMUM_SIZE) {
        return;
    }
    int low = toInt(MINIMUM_SIZE * SIZE_STEPS);
    int high = toInt(std::ceil(_size * SIZE_STEPS));
    _fits = fitsAt(low / SIZE_STEPS);
    if (!_fits) {
        _size = MINIMUM_SIZE;
        return;
    }
    // Invariant: `low` fits and `high` does not.
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (fitsAt(middle / SIZE_STEPS) ? low : high) = middle;
    }
    _size = low / SIZE_STEPS;
}

bool TextLayout::wraps() const {
    return _format.wordWrap && !followsWidth(_format.autoSize);
}

bool TextLayout::fitsAt(double size) const {
    // Absorbs floating-point error, so that a text exactly as wide or high as its box still fits.
    constexpr double TOLERANCE = 1e-6;
    const std::vector<Break> breaks = breakLines(size);
    if (!followsHeight(_format.autoSize) && blockHeight(breaks.size(), size) > _box.y + TOLERANCE) {
        return false;
    }
    if (followsWidth(_format.autoSize)) {
        return true;
    }
    for (const Break& line : breaks) {
        if (line.brokenWord || widthOf(line.first, line.end, size) > _box.x + TOLERANCE) {
            return false;
        }
    }
    return true;
}

// Kerning scales with the size, but letter spacing is in the box's units and stays the same when
// the text shrinks.
double TextLayout::gapAfter(std::size_t index, double size) const {
    const double kerning = _format.kerning ? _letters[index].kerning * size : 0;
    return kerning + _format.letterSpacing;
}

// Gaps count only between letters: three advances of 5 with a spacing of 1 make 17, not 18.
double TextLayout::widthOf(std::size_t first, std::size_t end, double size) const {
    double width = 0;
    for (std::size_t i = first; i < end; ++i) {
        width += _letters[i].advance * size + (i + 1 < end ? gapAfter(i, size) : 0);
    }
    return width;
}

double TextLayout::blockHeight(std::size_t lineCount, double size) const {
    // The count is unsigned, so `lineCount - 1` would wrap around at zero.
    if (lineCount == 0) {
        return 0;
    }
    const FontMetrics metrics = _font->metrics(size);
    const auto gaps = static_cast<double>(lineCount - 1);
    return static_cast<double>(lineCount) * metrics.lineHeight() +
           gaps * (metrics.lineGap + _format.leading);
}

// Sides that follow the text must be settled first, because alignment divides what the box leaves
// free. A block higher than its box gives a negative `top` unless aligned to the top: 120 in 100,
// centred, starts at -10.
void TextLayout::place(const std::vector<Break>& breaks) {
    if (followsWidth(_format.autoSize)) {
        _box.x = 0;
        for (const Break& line : breaks) {
            _box.x = std::max(_box.x, widthOf(line.first, line.end, _size));
        }
    }
    const double height = blockHeight(breaks.size(), _size);
    if (followsHeight(_format.autoSize)) {
        _box.y = height;
    }
    const double top = (_box.y - height) * vFactor(_format.vAlign);
    _bounds = {_box.x * hFactor(_format.hAlign), top, 0, 0};
    for (const Break& line : breaks) {
        placeLine(line, top);
    }
}

// Must be called in line order, as the number of lines already placed gives the vertical position.
// `step` has to agree with the spacing in `blockHeight`.
void TextLayout::placeLine(const Break& line, double top) {
    const FontMetrics metrics = _font->metrics(_size);
    const double step = metrics.lineHeight() + metrics.lineGap + _format.leading;
    const double width = widthOf(line.first, line.end, _size);
    const double left = (_box.x - width) * hFactor(_format.hAlign);
    const double lineTop = top + static_cast<double>(_lines.size()) * step;
    const double baseline = lineTop + metrics.ascent;

    // These indices count placed glyphs, not letters, since newlines and the spaces at a break are
    // not placed.
    TextLine placed{.first = _glyphs.size(),
                    .bounds = {left, lineTop, width, metrics.lineHeight()}};
    double pen = left;
    for (std::size_t i = line.first; i < line.end; ++i) {
        const Letter& letter = _letters[i];
        _glyphs.push_back({letter.glyph, letter.codePoint, {pen, baseline}});
        pen += letter.advance * _size + gapAfter(i, _size);
    }
    placed.end = _glyphs.size();
    // The first line replaces the empty starting bounds, which would otherwise stretch the union
    // to a point outside the text.
    _bounds = _lines.empty() ? placed.bounds : _bounds.united(placed.bounds);
    _lines.push_back(placed);
}

} // namespace engine
