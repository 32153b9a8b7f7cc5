#pragma once

#include <array>

#include "engine/scene/DisplayObject.h"

namespace engine {

/// A rectangle of colour, each corner with its own colour and alpha. Corners are numbered top
/// left, top right, bottom left, bottom right.
class Quad : public DisplayObject {
public:
    Quad(double width, double height, Color color = 0xffffff);

    Color color() const { return _colors[0]; }
    void setColor(Color color) { _colors.fill(color); }
    Color vertexColor(int corner) const { return _colors[index(corner)]; }
    void setVertexColor(int corner, Color color) { _colors[index(corner)] = color; }
    double vertexAlpha(int corner) const { return _alphas[index(corner)]; }
    void setVertexAlpha(int corner, double alpha) { _alphas[index(corner)] = alpha; }

    /// The quad's own size, which its scale then multiplies.
    void setSize(double width, double height) { _bounds = {0, 0, width, height}; }

    void render(Painter& painter) const override;

protected:
    Rectangle localBounds() const override { return _bounds; }
    const std::array<Color, 4>& colors() const { return _colors; }
    const std::array<double, 4>& alphas() const { return _alphas; }

private:
    static std::size_t index(int corner) { return static_cast<std::size_t>(corner & 3); }

    Rectangle _bounds;
    std::array<Color, 4> _colors;
    std::array<double, 4> _alphas{1, 1, 1, 1};
};

} // namespace engine
