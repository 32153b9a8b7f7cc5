#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Current.h"
#include "engine/render/Picture.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

/// The glyph atlas that every text field of a program draws from, and the GPU's copies of its
/// pages.
///
/// Text fields build their meshes against `atlas()` and draw from `picture(page)`, which first
/// hands the pages drawn on since the last draw to the GPU, so that a page is uploaded once
/// however many texts grew it. Glyphs are drawn for one density at a time: a new density starts
/// the atlas afresh, and the new `generation` tells every text field that its mesh is stale.
class GlyphPages : public Current<GlyphPages> {
public:
    explicit GlyphPages(int pageSize = GlyphAtlas::DEFAULT_PAGE_SIZE) : _atlas(pageSize) {}

    GlyphAtlas& atlas() { return _atlas; }
    std::uint64_t generation() const { return _generation; }
    double density() const { return _density; }

    /// Starts afresh when the glyphs were drawn for another density.
    void useDensity(double density);
    /// Null for a page that does not exist.
    const Picture* picture(int page);

private:
    void uploadChanged();

    GlyphAtlas _atlas;
    std::vector<std::shared_ptr<Picture>> _pictures;
    std::uint64_t _generation = 1;
    double _density = 0;
};

} // namespace engine
