#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// A glyph's index in its font; 0 is the font's missing glyph.
using GlyphId = int;

/// Where a font's lines stand, in units of its size: one line holds `ascent` above the baseline
/// and `descent` below it, and `lineGap` more lies between two lines.
struct FontMetrics {
    double ascent = 0;
    double descent = 0;
    double lineGap = 0;

    double lineHeight() const { return ascent + descent; }
};

/// A glyph's coverage, one byte a pixel, with its top-left corner at (`left`, `top`) in pixels
/// from the pen on the baseline, y down.
struct GlyphCoverage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;

    bool isEmpty() const { return width <= 0 || height <= 0; }
};

/// One cut of a TrueType font: its measures and its glyphs' outlines.
///
/// Sizes are the height of an em, in whatever unit the caller measures in. Lines are measured by
/// the typographic ascent and descent, which make one em in our font, so that a box drawn tight
/// around a line of that size holds it; accents and descenders may stand a little outside, and
/// the gap between lines is at least three tenths of an em, which keeps the descenders of a line
/// clear of the accents of the next.
///
/// A code point that the font lacks maps to the missing glyph, which draws nothing and advances as
/// far as a space, so a text with an unknown letter still measures and wraps.
class Font {
public:
    /// Reads the bytes of a TrueType file; null when they are not one.
    static std::shared_ptr<const Font> load(std::vector<std::uint8_t> bytes);

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    /// Different for every font loaded in this run, so that caches can tell fonts apart.
    std::uint64_t serial() const { return _serial; }

    FontMetrics metrics(double size) const;
    /// 0, the missing glyph, when the font has no glyph for the code point.
    GlyphId glyphFor(char32_t codePoint) const;
    double advance(GlyphId glyph, double size) const;
    /// What to add to the advance of `left` when `right` follows it.
    double kerning(GlyphId left, GlyphId right, double size) const;
    /// The glyph drawn at `pixelSize` pixels an em; empty for blanks and the missing glyph.
    GlyphCoverage rasterize(GlyphId glyph, double pixelSize) const;

private:
    struct Face;
    explicit Font(std::vector<std::uint8_t> bytes);

    double scaleFor(double size) const;

    std::vector<std::uint8_t> _bytes;
    std::unique_ptr<Face> _face;
    std::uint64_t _serial;
    int _ascent = 0;
    int _descent = 0;
    int _lineGap = 0;
    int _blankAdvance = 0;
};

} // namespace engine
