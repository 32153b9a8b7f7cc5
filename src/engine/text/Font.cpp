/*
 * Wraps stb_truetype: loading parses the bytes once, and the methods read measures in font units
 * and scale them to the size asked for. The parsed face points into `_bytes`, so the font keeps
 * those bytes unchanged for as long as it lives. Callers turn a code point into a glyph first,
 * then ask for its advance, kerning or coverage.
 */
#include "engine/text/Font.h"

#include <algorithm>
#include <atomic>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "stb/stb_truetype.h"

namespace engine {

namespace {

constexpr char32_t SPACE = U' ';
/// Of an em, at least, between two lines, so that the accents of a line clear the descenders of
/// the line above.
constexpr double MINIMUM_LINE_GAP = 0.3;

// Atomic, so that fonts loaded on different threads still get different numbers; the first is 1.
std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> serial = 0;
    return ++serial;
}

} // namespace

struct Font::Face {
    stbtt_fontinfo info{};
};

std::shared_ptr<const Font> Font::load(std::vector<std::uint8_t> bytes) {
    // `make_shared` could not reach the private constructor.
    std::shared_ptr<Font> font(new Font(std::move(bytes)));
    if (!font->_face) {
        return nullptr;
    }
    return font;
}

// Leaves `_face` null when the bytes are empty or stb rejects them, and `load` then drops the
// font. The other methods use `_face` without a check.
Font::Font(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)), _serial(nextSerial()) {
    const int offset = _bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(_bytes.data(), 0);
    auto face = std::make_unique<Face>();
    if (offset < 0 || !stbtt_InitFont(&face->info, _bytes.data(), offset)) {
        return;
    }
    _face = std::move(face);
    // Typographic measures come from the OS/2 table; a font without one falls back to the `hhea`
    // values.
    if (!stbtt_GetFontVMetricsOS2(&_face->info, &_ascent, &_descent, &_lineGap)) {
        stbtt_GetFontVMetrics(&_face->info, &_ascent, &_descent, &_lineGap);
    }
    const int space = stbtt_FindGlyphIndex(&_face->info, static_cast<int>(SPACE));
    stbtt_GetGlyphHMetrics(&_face->info, space, &_blankAdvance, nullptr);
}

Font::~Font() = default;

// At a size of 20, a font with 1000 units to the em gets 0.02, so an advance of 500 units becomes
// 10.
double Font::scaleFor(double size) const {
    return size * static_cast<double>(stbtt_ScaleForMappingEmToPixels(&_face->info, 1));
}

// stb counts the descent as negative below the baseline, hence the sign change. At a size of 20
// the gap is at least 6.
FontMetrics Font::metrics(double size) const {
    const double scale = scaleFor(size);
    return {_ascent * scale, -_descent * scale,
            std::max(_lineGap * scale, MINIMUM_LINE_GAP * size)};
}

GlyphId Font::glyphFor(char32_t codePoint) const {
    return stbtt_FindGlyphIndex(&_face->info, static_cast<int>(codePoint));
}

double Font::advance(GlyphId glyph, double size) const {
    int advance = _blankAdvance;
    if (glyph != 0) {
        stbtt_GetGlyphHMetrics(&_face->info, glyph, &advance, nullptr);
    }
    return advance * scaleFor(size);
}

double Font::kerning(GlyphId left, GlyphId right, double size) const {
    if (left == 0 || right == 0) {
        return 0;
    }
    return stbtt_GetGlyphKernAdvance(&_face->info, left, right) * scaleFor(size);
}

GlyphCoverage Font::rasterize(GlyphId glyph, double pixelSize) const {
    GlyphCoverage coverage;
    if (glyph == 0 || stbtt_IsGlyphEmpty(&_face->info, glyph)) {
        return coverage;
    }
    const auto scale = static_cast<float>(scaleFor(pixelSize));
    int right = 0;
    int bottom = 0;
    // The box and the bitmap below must use the same scale, or the outline would not match the
    // buffer.
    stbtt_GetGlyphBitmapBox(&_face->info, glyph, scale, scale, &coverage.left, &coverage.top,
                            &right, &bottom);
    coverage.width = right - coverage.left;
    coverage.height = bottom - coverage.top;
    if (coverage.isEmpty()) {
        return {};
    }
    coverage.alpha.resize(static_cast<std::size_t>(coverage.width) *
                          static_cast<std::size_t>(coverage.height));
    stbtt_MakeGlyphBitmap(&_face->info, coverage.alpha.data(), coverage.width, coverage.height,
                          coverage.width, scale, scale, glyph);
    return coverage;
}

} // namespace engine
