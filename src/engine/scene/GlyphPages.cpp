/*
 * Pages are uploaded lazily, when a picture is asked for, and a new density drops atlas and
 * pictures together so that neither outlives the other.
 */
#include "engine/scene/GlyphPages.h"

namespace engine {

void GlyphPages::useDensity(double density) {
    if (density == _density) {
        return;
    }
    _density = density;
    _atlas.clear();
    _pictures.clear();
    ++_generation;
}

const Picture* GlyphPages::picture(int page) {
    // Must come before the range check, since it is what makes room for new pages.
    uploadChanged();
    if (page < 0 || page >= static_cast<int>(_pictures.size())) {
        return nullptr;
    }
    return _pictures[static_cast<std::size_t>(page)].get();
}

void GlyphPages::uploadChanged() {
    for (const int page : _atlas.takeChangedPages()) {
        const auto index = static_cast<std::size_t>(page);
        if (index >= _pictures.size()) {
            _pictures.resize(index + 1);
        }
        Bitmap pixels = _atlas.page(page);
        // A page of unchanged size is updated in place, keeping its Picture object.
        if (_pictures[index] && _pictures[index]->width() == pixels.width &&
            _pictures[index]->height() == pixels.height) {
            _pictures[index]->update(std::move(pixels));
        } else {
            _pictures[index] = Picture::fromBitmap(std::move(pixels));
        }
    }
}

} // namespace engine
