#pragma once

#include <string>

#include "engine/base/Bitmap.h"
#include "engine/base/Geometry.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextMesh.h"

namespace engine::test {

/// Draws text meshes on the CPU the way the renderer does on the GPU (coverage tinted by the
/// layer's colour, blended over what is there), so that a test can look at text.
class TestCanvas {
public:
    /// A canvas of `size` units, `density` pixels to the unit.
    TestCanvas(Point size, double density, Color background);

    void fill(const Rectangle& area, Color color);
    /// A one-pixel line around the area.
    void outline(const Rectangle& area, Color color);
    void draw(const TextMesh& mesh, const GlyphAtlas& atlas, Point origin);

    const Bitmap& bitmap() const { return _bitmap; }
    /// The colour of the pixel under a point, as 0xRRGGBB.
    Color colorAt(Point point) const;
    bool savePng(const std::string& path) const;

private:
    struct PixelRect {
        int left;
        int top;
        int right;
        int bottom;
    };

    PixelRect pixelsOf(const Rectangle& area) const;
    void blend(int x, int y, Color color, double alpha);
    void drawQuad(const GlyphQuad& quad, const Bitmap& page, Point origin, Color color,
                  double alpha);

    Bitmap _bitmap;
    double _density;
};

} // namespace engine::test
