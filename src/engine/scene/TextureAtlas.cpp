/*
 * Builds a table of named textures from an atlas description and looks them up by name or by
 * prefix. The constructor turns pixel regions into logical units and stores them through
 * `addRegion`, which cuts each from the one shared texture. Lookups by prefix rely on the map
 * being sorted by name.
 */
#include "engine/scene/TextureAtlas.h"

#include "engine/base/Console.h"

namespace engine {
namespace {

Rectangle inUnits(const Rectangle& pixels, double scale) {
    return {pixels.x / scale, pixels.y / scale, pixels.width / scale, pixels.height / scale};
}

} // namespace

TextureAtlas::TextureAtlas(Texture texture, const AtlasDescription& description)
    : _texture(std::move(texture)) {
    const double scale = _texture.scale();
    const Rectangle whole{0, 0, _texture.bounds().width * scale, _texture.bounds().height * scale};
    for (const AtlasDescription::Region& region : description.regions) {
        // At scale 2, a picture 100 units wide is 200 pixels, so a region at 180 that is 40 wide
        // is logged and skipped, and the rest still load. Empty regions are let through without
        // this test.
        if (region.bounds.intersected(whole) != region.bounds && !region.bounds.isEmpty()) {
            Console::log("The atlas region \"" + region.name + "\" lies outside its picture");
            continue;
        }
        std::optional<Rectangle> frame;
        if (region.frame) {
            frame = inUnits(*region.frame, scale);
        }
        addRegion(region.name, inUnits(region.bounds, scale), frame);
    }
}

TextureAtlas TextureAtlas::fromBitmap(Bitmap pixels, const AtlasDescription& description) {
    return {Texture::fromBitmap(std::move(pixels), description.scale), description};
}

Texture TextureAtlas::getTexture(std::string_view name) const {
    const auto found = _textures.find(name);
    return found == _textures.end() ? Texture() : found->second;
}

template <class Visit>
void TextureAtlas::eachWithPrefix(std::string_view prefix, Visit visit) const {
    // Names with a common prefix stand next to each other, so the walk stops at the first that
    // differs. An empty prefix visits all. The order is that of text: "walk10" comes before
    // "walk2".
    for (auto entry = _textures.lower_bound(prefix);
         entry != _textures.end() && std::string_view(entry->first).starts_with(prefix); ++entry) {
        visit(*entry);
    }
}

std::vector<Texture> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<Texture> textures;
    eachWithPrefix(prefix, [&](const auto& entry) { textures.push_back(entry.second); });
    return textures;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> names;
    eachWithPrefix(prefix, [&](const auto& entry) { names.push_back(entry.first); });
    return names;
}

void TextureAtlas::addRegion(std::string name, const Rectangle& region,
                             std::optional<Rectangle> frame) {
    // A name given twice keeps the last region.
    _textures.insert_or_assign(std::move(name), _texture.region(region, frame));
}

} // namespace engine
