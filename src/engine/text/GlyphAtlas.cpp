/*
 * Turns a request for a glyph into a place on a page: the look is rounded into a key, and on a
 * miss the glyph is rasterized, blurred if asked, given a slot on a shelf and copied in. Pages are
 * only appended until `clear`, so page numbers and stored places stay valid while glyphs are
 * added. Each copy marks its page, and `takeChangedPages` hands those marks over and resets them.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

#include "engine/base/Numbers.h"
#include "engine/text/CoverageBlur.h"

namespace engine {

namespace {

constexpr double SIZE_STEPS = 64;
constexpr double STRENGTH_STEPS = 256;
/// A shelf takes glyphs down to this part of its height, so that small ones do not waste a tall
/// row.
constexpr double SHELF_FILL = 0.7;

} // namespace

const AtlasGlyph& GlyphAtlas::glyph(const Font& font, GlyphId glyph, const GlyphLook& look) {
    const Key key = keyOf(font, glyph, look);
    if (const auto found = _glyphs.find(key); found != _glyphs.end()) {
        return found->second;
    }
    // Blank glyphs are stored too, so they are not rasterized again. Map nodes do not move on
    // insertion, which keeps references returned earlier good.
    return _glyphs.emplace(key, place(draw(font, glyph, look))).first->second;
}

std::vector<int> GlyphAtlas::takeChangedPages() {
    std::vector<int> changed(_changed.begin(), _changed.end());
    _changed.clear();
    return changed;
}

// The change marks must go as well, since they would name pages that no longer exist.
void GlyphAtlas::clear() {
    _pages.clear();
    _glyphs.clear();
    _changed.clear();
}

// A radius or pass count of zero means no blur, so both are stored as 0 and such looks share one
// entry.
GlyphAtlas::Key GlyphAtlas::keyOf(const Font& font, GlyphId glyph, const GlyphLook& look) {
    const bool blurred = look.blurRadius > 0 && look.blurPasses > 0;
    return {font.serial(),
            glyph,
            roundToInt(look.pixelSize * SIZE_STEPS),
            blurred ? look.blurRadius : 0,
            blurred ? look.blurPasses : 0,
            roundToInt(look.strength * STRENGTH_STEPS)};
}

GlyphCoverage GlyphAtlas::draw(const Font& font, GlyphId glyph, const GlyphLook& look) {
    // Draws at the size the key stands for: 12.3 becomes 787 / 64 = 12.296875, whichever size in
    // that step was asked for first.
    const double pixelSize = roundHalfUp(look.pixelSize * SIZE_STEPS) / SIZE_STEPS;
    GlyphCoverage coverage = font.rasterize(glyph, pixelSize);
    if (look.blurPasses > 0 || look.strength != 1) {
        coverage = blurCoverage(coverage, look.blurRadius, look.blurPasses, look.strength);
    }
    return coverage;
}

AtlasGlyph GlyphAtlas::place(const GlyphCoverage& coverage) {
    if (coverage.isEmpty()) {
        return {};
    }
    // The slot includes clear pixels to the right and below; the page's own margin covers the left
    // and top edges.
    const Slot slot = reserve(coverage.width + PADDING, coverage.height + PADDING);
    copy(coverage, slot);
    // Pages can differ in size, so the division uses this page's side and not `_pageSize`.
    const auto side = static_cast<double>(_pages[static_cast<std::size_t>(slot.page)].bitmap.width);
    return {.page = slot.page,
            .uv = {slot.x / side, slot.y / side, coverage.width / side, coverage.height / side},
            .box = {static_cast<double>(coverage.left), static_cast<double>(coverage.top),
                    static_cast<double>(coverage.width), static_cast<double>(coverage.height)}};
}

// The calls on a new page can ignore the result, because the page is large enough by construction.
// With pages of 1024, a slot side of up to 1022 fits an ordinary page.
GlyphAtlas::Slot GlyphAtlas::reserve(int width, int height) {
    Slot slot{};
    if (std::max(width, height) + PADDING > _pageSize) {
        const int page = addPage(std::max(width, height) + PADDING);
        reserveOn(page, width, height, slot);
        return slot;
    }
    for (int page = 0; page < pageCount(); ++page) {
        if (reserveOn(page, width, height, slot)) {
            return slot;
        }
    }
    reserveOn(addPage(_pageSize), width, height, slot);
    return slot;
}

// Tries the open shelves first, then starts a new one below them. A shelf 15 high takes heights
// from 11 to 15, as 15 × 0.7 is 10.5. On failure neither the page nor `slot` changes.
bool GlyphAtlas::reserveOn(int pageIndex, int width, int height, Slot& slot) {
    Page& page = _pages[static_cast<std::size_t>(pageIndex)];
    const int side = page.bitmap.width;
    for (Shelf& shelf : page.shelves) {
        const bool fitsShelf = height <= shelf.height && height >= shelf.height * SHELF_FILL;
        if (fitsShelf && shelf.used + width <= side) {
            slot = {pageIndex, shelf.used, shelf.top};
            shelf.used += width;
            return true;
        }
    }
    if (page.bottom + height > side || PADDING + width > side) {
        return false;
    }
    page.shelves.push_back({page.bottom, height, PADDING + width});
    slot = {pageIndex, PADDING, page.bottom};
    page.bottom += height;
    return true;
}

int GlyphAtlas::addPage(int size) {
    Page page;
    page.bitmap = Bitmap(size, size);
    page.bottom = PADDING;
    _pages.push_back(std::move(page));
    return pageCount() - 1;
}

void GlyphAtlas::copy(const GlyphCoverage& coverage, const Slot& slot) {
    Bitmap& bitmap = _pages[static_cast<std::size_t>(slot.page)].bitmap;
    for (int y = 0; y < coverage.height; ++y) {
        for (int x = 0; x < coverage.width; ++x) {
            const std::uint8_t alpha =
                coverage.alpha[static_cast<std::size_t>(y * coverage.width + x)];
            // Premultiplied white has colour equal to alpha, so every channel gets the same byte.
            std::fill_n(bitmap.at(slot.x + x, slot.y + y), Bitmap::BYTES_PER_PIXEL, alpha);
        }
    }
    _changed.insert(slot.page);
}

} // namespace engine
