#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class DisplayObject;
class Painter;
class Picture;

/// The object as a filter sees it: a part of a scratch picture, from its top left.
struct FilterInput {
    const Picture& picture;
    Rectangle uv;
};

/// Draws a display object through shader passes: the object is first drawn into a picture of
/// its own, as large as its bounds on the target plus the filter's padding, and that picture is
/// then composed onto the target. A filter may be shared by several objects.
class FragmentFilter {
public:
    virtual ~FragmentFilter() = default;

    /// Draws the object, whose transformation the painter's state already holds.
    void render(const DisplayObject& object, Painter& painter);

    /// How far the result reaches beyond the object's bounds, in logical units.
    virtual double padding() const { return 0; }

protected:
    /// Draws the object's picture onto the target at `bounds`, in the target's coordinates,
    /// under the painter's alpha, blend mode and clip.
    virtual void compose(Painter& painter, const FilterInput& input, const Rectangle& bounds) = 0;
};

} // namespace engine
