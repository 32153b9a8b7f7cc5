/*
 * Keeps a flat list with one entry for each name of a font, and answers lookups by scanning it for
 * the nearest weight, first under the name asked for and then under the default.
 */
#include "engine/text/FontLibrary.h"

#include <cstdlib>

namespace engine {

void FontLibrary::add(const std::vector<std::string>& names, int weight,
                      const std::shared_ptr<const Font>& font) {
    if (!font || names.empty()) {
        return;
    }
    if (_entries.empty()) {
        _defaultName = names.front();
    }
    for (const std::string& name : names) {
        _entries.push_back({name, weight, font});
    }
}

const Font* FontLibrary::find(std::string_view name, int weight) const {
    if (const Font* font = nearest(name, weight)) {
        return font;
    }
    return nearest(_defaultName, weight);
}

// With cuts of 400 and 700, a request for 550 is 150 away from both and takes 700. Of two entries
// with the same name and weight, the one added first wins.
const Font* FontLibrary::nearest(std::string_view name, int weight) const {
    const Entry* best = nullptr;
    for (const Entry& entry : _entries) {
        if (entry.name != name) {
            continue;
        }
        const int distance = std::abs(entry.weight - weight);
        const int bestDistance = best ? std::abs(best->weight - weight) : 0;
        if (!best || distance < bestDistance ||
            (distance == bestDistance && entry.weight > best->weight)) {
            best = &entry;
        }
    }
    return best ? best->font.get() : nullptr;
}

} // namespace engine
