#pragma once

#include <vector>

#include "engine/render/TexturedQuad.h"
#include "engine/scene/DisplayObject.h"
#include "engine/scene/Texture.h"

namespace engine {

/// Any number of quads from one picture, each with its own colour: the glyphs of a text, or
/// the cells of a grid. Their uv rectangles are fractions of the whole picture, not of the
/// texture's region. Without a texture the quads are plain colour.
class QuadBatch : public DisplayObject {
public:
    const Texture& texture() const { return _texture; }
    void setTexture(Texture texture) { _texture = std::move(texture); }

    const std::vector<TexturedQuad>& quads() const { return _quads; }
    void setQuads(std::vector<TexturedQuad> quads) { _quads = std::move(quads); }
    void addQuad(const TexturedQuad& quad) { _quads.push_back(quad); }
    void clear() { _quads.clear(); }

    void render(Painter& painter) const override;

protected:
    Rectangle localBounds() const override;

private:
    Texture _texture;
    std::vector<TexturedQuad> _quads;
};

} // namespace engine
