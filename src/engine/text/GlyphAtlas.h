#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/base/Bitmap.h"
#include "engine/base/Geometry.h"
#include "engine/text/Font.h"

namespace engine {

/// How a glyph is drawn into the atlas: its size in device pixels, and for glows and shadows a
/// blur (see `blurCoverage`). Sizes are kept to a 64th of a pixel.
struct GlyphLook {
    double pixelSize = 0;
    int blurRadius = 0;
    int blurPasses = 0;
    double strength = 1;
};

/// A glyph's place in the atlas.
struct AtlasGlyph {
    /// -1 for a glyph that draws nothing.
    int page = -1;
    /// On the page, from 0 to 1.
    Rectangle uv;
    /// In device pixels from the pen on the baseline, y down.
    Rectangle box;

    bool isBlank() const { return page < 0; }
};

/// Glyphs drawn on demand into square pages, white with the coverage as alpha (premultiplied), for
/// the renderer to tint.
///
/// A glyph is drawn once for each font, size and look, and keeps its place until `clear`, even
/// after its font has gone. Glyphs
/// stand `PADDING` clear pixels apart, so that filtering never picks up a neighbour. A full page
/// leaves its glyphs where they are and a new page opens; a glyph too big for any page gets one
/// of its own. The renderer uploads what `takeChangedPages` names.
class GlyphAtlas {
public:
    static constexpr int DEFAULT_PAGE_SIZE = 1024;
    static constexpr int PADDING = 2;

    explicit GlyphAtlas(int pageSize = DEFAULT_PAGE_SIZE) : _pageSize(pageSize) {}

    /// Good until `clear`.
    const AtlasGlyph& glyph(const Font& font, GlyphId glyph, const GlyphLook& look);

    int pageCount() const { return static_cast<int>(_pages.size()); }
    const Bitmap& page(int index) const { return _pages[static_cast<std::size_t>(index)].bitmap; }

    /// The pages drawn on since the last call, new ones included, in order.
    std::vector<int> takeChangedPages();

    /// Forgets every glyph and page, as when the screen's density changes.
    void clear();

private:
    using Key = std::tuple<std::uint64_t, GlyphId, int, int, int, int>;

    struct Shelf {
        int top;
        int height;
        int used;
    };

    struct Page {
        Bitmap bitmap;
        std::vector<Shelf> shelves;
        int bottom = 0;
    };

    struct Slot {
        int page;
        int x;
        int y;
    };

    static Key keyOf(const Font& font, GlyphId glyph, const GlyphLook& look);
    static GlyphCoverage draw(const Font& font, GlyphId glyph, const GlyphLook& look);
    AtlasGlyph place(const GlyphCoverage& coverage);
    Slot reserve(int width, int height);
    bool reserveOn(int pageIndex, int width, int height, Slot& slot);
    int addPage(int size);
    void copy(const GlyphCoverage& coverage, const Slot& slot);

    int _pageSize;
    std::vector<Page> _pages;
    std::map<Key, AtlasGlyph> _glyphs;
    std::set<int> _changed;
};

} // namespace engine
