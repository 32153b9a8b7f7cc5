#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

/// How the points of a flight shape its curve, the start being where the target stands.
enum class PathShape {
    /// A smooth curve through every point.
    Through,
    /// Quadratic Bézier arcs: a control point, then an end point, for each arc.
    Quadratic,
    /// Cubic Bézier arcs: two control points, then an end point, for each arc.
    Cubic,
};

/// A curve walked at an even speed: a fraction of the way is the same fraction of its length.
class Path {
public:
    /// Points that do not make a whole arc at the end are ignored.
    Path(PathShape shape, Point start, const std::vector<Point>& points);

    Point at(double fraction) const;
    /// The direction of travel, in radians from the x axis.
    double angleAt(double fraction) const;
    double length() const { return _lengths.empty() ? 0 : _lengths.back(); }

private:
    struct Arc {
        Point start;
        Point control1;
        Point control2;
        Point end;
    };

    struct Place {
        const Arc* arc;
        double t;
    };

    void addThrough(const std::vector<Point>& points);
    void measure();
    Place placeAt(double fraction) const;

    std::vector<Arc> _arcs;
    std::vector<double> _lengths; ///< Along the path at each sample, the first being 0.
};

} // namespace engine
