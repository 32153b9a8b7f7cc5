#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/AtlasDescription.h"
#include "engine/scene/Texture.h"

namespace engine {

/// Named textures that share one picture. Each texture it gives holds the picture too, so that
/// an image stays whole when the atlas goes.
class TextureAtlas {
public:
    TextureAtlas() = default;
    /// Regions are in pixels of the texture's picture; those outside it are left out.
    TextureAtlas(Texture texture, const AtlasDescription& description);
    /// The picture at the scale that the description gives.
    static TextureAtlas fromBitmap(Bitmap pixels, const AtlasDescription& description);

    const Texture& texture() const { return _texture; }

    /// No texture when there is none of that name.
    Texture getTexture(std::string_view name) const;
    /// The textures whose names begin with the prefix, in the order of their names: the frames
    /// of an animation.
    std::vector<Texture> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getNames(std::string_view prefix = {}) const;

    /// In logical units of the atlas's texture.
    void addRegion(std::string name, const Rectangle& region,
                   std::optional<Rectangle> frame = std::nullopt);

private:
    template <class Visit>
    void eachWithPrefix(std::string_view prefix, Visit visit) const;

    Texture _texture;
    std::map<std::string, Texture, std::less<>> _textures;
};

} // namespace engine
