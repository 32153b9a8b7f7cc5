#pragma once

#include "engine/scene/Quad.h"
#include "engine/scene/Texture.h"

namespace engine {

/// Shows a texture, tinted by its colour (white shows it as it is). Its size starts as the
/// texture's; a trimmed texture keeps its margins, so frames of one animation line up.
class Image : public Quad {
public:
    explicit Image(Texture texture);

    const Texture& texture() const { return _texture; }
    /// Keeps the image's size; `readjustSize` takes the new texture's.
    void setTexture(Texture texture) { _texture = std::move(texture); }
    void readjustSize() { setSize(_texture.width(), _texture.height()); }

    void render(Painter& painter) const override;

private:
    Texture _texture;
};

} // namespace engine
