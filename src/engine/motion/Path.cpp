/*
 * Turns three kinds of point lists into one form, a chain of cubic Bézier arcs, and walks that
 * chain by length. The constructor builds the arcs and then calls measure(), which tabulates the
 * running length at evenly spaced curve parameters. at() and angleAt() both go through placeAt(),
 * which looks a length up in that table and gives back an arc with its parameter. The table and
 * the arcs must match: entry s begins a span of arc s / SAMPLES_PER_ARC.
 */
#include "engine/motion/Path.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int SAMPLES_PER_ARC = 24;
constexpr double CATMULL_ROM_SIXTH = 1.0 / 6;
// A quadratic arc is the same curve as a cubic whose controls lie two thirds of the way to the
// single control: from 0 over 3 to 6 they become 2 and 4.
constexpr double QUADRATIC_TO_CUBIC = 2.0 / 3;

template <class A>
Point bezier(const A& arc, double t) {
    const double u = 1 - t;
    return arc.start * (u * u * u) + arc.control1 * (3 * u * u * t) +
           arc.control2 * (3 * u * t * t) + arc.end * (t * t * t);
}

template <class A>
Point slope(const A& arc, double t) {
    const double u = 1 - t;
    return (arc.control1 - arc.start) * (3 * u * u) + (arc.control2 - arc.control1) * (6 * u * t) +
           (arc.end - arc.control2) * (3 * t * t);
}

} // namespace

Path::Path(PathShape shape, Point start, const std::vector<Point>& points) {
    if (shape == PathShape::Through) {
        std::vector<Point> all{start};
        all.insert(all.end(), points.begin(), points.end());
        addThrough(all);
    } else if (shape == PathShape::Quadratic) {
        for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
            const Point control = points[i];
            const Point end = points[i + 1];
            _arcs.push_back({start, start + (control - start) * QUADRATIC_TO_CUBIC,
                             end + (control - end) * QUADRATIC_TO_CUBIC, end});
            start = end;
        }
    } else {
        for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
            _arcs.push_back({start, points[i], points[i + 1], points[i + 2]});
            start = points[i + 2];
        }
    }
    // At least one arc must exist, or the size() - 2 in placeAt() would wrap around below zero.
    if (_arcs.empty()) {
        _arcs.push_back({start, start, start, start});
    }
    measure();
}

/// A Catmull-Rom spline, written as Bézier arcs; the ends repeat to give the first and last arcs
/// their tangents.
void Path::addThrough(const std::vector<Point>& points) {
    const auto at = [&](std::size_t i) { return points[std::min(i, points.size() - 1)]; };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point before = i == 0 ? points[0] : points[i - 1];
        _arcs.push_back({at(i), at(i) + (at(i + 1) - before) * CATMULL_ROM_SIXTH,
                         at(i + 1) - (at(i + 2) - at(i)) * CATMULL_ROM_SIXTH, at(i + 1)});
    }
}

void Path::measure() {
    // One leading 0 plus 24 entries for each arc: two arcs give 49. The lengths are sums of
    // straight chords between samples.
    _lengths.push_back(0);
    for (const Arc& arc : _arcs) {
        Point previous = arc.start;
        for (int sample = 1; sample <= SAMPLES_PER_ARC; ++sample) {
            const Point next = bezier(arc, static_cast<double>(sample) / SAMPLES_PER_ARC);
            _lengths.push_back(_lengths.back() + distance(previous, next));
            previous = next;
        }
    }
}

Path::Place Path::placeAt(double fraction) const {
    fraction = std::clamp(fraction, 0.0, 1.0);
    const double total = length();
    std::size_t sample = 0;
    double within = fraction;
    if (total > 0) {
        const double wanted = fraction * total;
        // Finds the first sample beyond the wanted length; the one before it starts the span.
        // Samples of equal length are thereby passed over.
        const auto after = std::upper_bound(_lengths.begin(), _lengths.end(), wanted);
        sample =
            static_cast<std::size_t>(std::max<std::ptrdiff_t>(after - _lengths.begin(), 1)) - 1;
        // At fraction 1 nothing lies beyond, so the last span is taken: with one arc that is
        // sample 23 with within 1, hence t = 24 / 24.
        sample = std::min(sample, _lengths.size() - 2);
        const double span = _lengths[sample + 1] - _lengths[sample];
        within = span > 0 ? (wanted - _lengths[sample]) / span : 0;
    } else {
        // All points coincide, so lengths cannot guide the search and the fraction picks a sample
        // directly.
        sample = static_cast<std::size_t>(fraction * static_cast<double>(_lengths.size() - 2));
        within = 0;
    }
    const std::size_t arc = std::min(sample / SAMPLES_PER_ARC, _arcs.size() - 1);
    const double t =
        (static_cast<double>(sample - arc * SAMPLES_PER_ARC) + within) / SAMPLES_PER_ARC;
    return {&_arcs[arc], std::min(t, 1.0)};
}

Point Path::at(double fraction) const {
    const Place place = placeAt(fraction);
    return bezier(*place.arc, place.t);
}

double Path::angleAt(double fraction) const {
    const Place place = placeAt(fraction);
    // Where the points all coincide the slope is zero and atan2 gives 0.
    const Point direction = slope(*place.arc, place.t);
    return std::atan2(direction.y, direction.x);
}

} // namespace engine
