#pragma once

#include <optional>

#include "engine/base/Matrix.h"
#include "engine/scene/Texture.h"

namespace engine {

class DisplayObject;

/// A picture that display objects are drawn into, to be shown by images as any texture.
///
/// It draws with the current painter, and nothing when there is none. What is drawn is read
/// back into memory after each draw, so that it comes back after a lost context like any other
/// picture; that costs a stall per draw, which suits pictures drawn once and shown for long.
class RenderTexture {
public:
    /// In logical units, `scale` pixels to a unit.
    RenderTexture(double width, double height, double scale = 1);

    const Texture& texture() const { return _texture; }
    double width() const { return _texture.width(); }
    double height() const { return _texture.height(); }

    /// Draws the object as its parent would, or with `matrix` in place of its own
    /// transformation, on top of what was drawn before.
    void draw(const DisplayObject& object, std::optional<Matrix> matrix = std::nullopt,
              double alpha = 1);
    /// Makes it transparent.
    void clear();

private:
    Texture _texture;
    bool _drawn = false;
};

} // namespace engine
