/*
 * Bends a fraction between 0 and 1 along a chosen curve, and translates curves to and from their
 * names in data. Each family supplies an ease-in function, from which the out and in-out shapes
 * are derived by mirroring and halving. `ease` works out the family and the shape from the enum's
 * number, and the name lookups use that number as an index. The order of `Ease`, `FAMILIES` and
 * `NAMES` must therefore agree: a curve added or moved in one has to be added or moved in the
 * others.
 */
#include "engine/motion/Easing.h"

#include <array>
#include <cmath>

#include "engine/base/Geometry.h"

namespace engine {
namespace {

constexpr double BACK_OVERSHOOT = 1.70158;
constexpr double BACK_IN_OUT_OVERSHOOT = BACK_OVERSHOOT * 1.525;
constexpr double ELASTIC_PERIOD = 0.3;
constexpr double ELASTIC_IN_OUT_PERIOD = 0.45;
constexpr double EXPO_BASE = 2;
constexpr double EXPO_STEEPNESS = 10;

using Curve = double (*)(double);

/// The three shapes of each family come from its ease-in curve.
double outOf(Curve in, double t) {
    // The in curve turned half a turn about its centre: for quad at 0.25 this is 1 - 0.75 * 0.75 =
    // 0.4375.
    return 1 - in(1 - t);
}

// The halves meet at 0.5 because in(1) is 1; an in curve that ended elsewhere would leave a jump
// in the middle.
double inOutOf(Curve in, double t) {
    return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

double quadIn(double t) {
    return t * t;
}
double cubicIn(double t) {
    return t * t * t;
}
double quartIn(double t) {
    return t * t * t * t;
}
double quintIn(double t) {
    return t * t * t * t * t;
}
double sineIn(double t) {
    return 1 - std::cos(t * PI / 2);
}
// The power alone would give 2^-10, about 0.001, at the start, so 0 is returned outright.
double expoIn(double t) {
    return t <= 0 ? 0 : std::pow(EXPO_BASE, EXPO_STEEPNESS * (t - 1));
}
double circIn(double t) {
    return 1 - std::sqrt(1 - t * t);
}
double backIn(double t) {
    return t * t * ((BACK_OVERSHOOT + 1) * t - BACK_OVERSHOOT);
}
double backInOutIn(double t) {
    return t * t * ((BACK_IN_OUT_OVERSHOOT + 1) * t - BACK_IN_OUT_OVERSHOOT);
}

double elasticIn(double t, double period) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    // A quarter period puts the sine at -1 when t is 1, so the wave arrives at exactly the end
    // value.
    const double shift = period / 4;
    return -std::pow(EXPO_BASE, EXPO_STEEPNESS * (t - 1)) *
           std::sin((t - 1 - shift) * 2 * PI / period);
}
double elasticIn(double t) {
    return elasticIn(t, ELASTIC_PERIOD);
}
double elasticInOutIn(double t) {
    return elasticIn(t, ELASTIC_IN_OUT_PERIOD);
}

// Four pieces of one parabola, shifted so that neighbours meet at 1. HEIGHT is SPAN squared, so
// the first piece reaches 1 at t = 1 / 2.75; the second dips to 0.75 at 1.5 / 2.75.
double bounceOut(double t) {
    constexpr double SPAN = 2.75;
    constexpr double HEIGHT = 7.5625;
    if (t < 1 / SPAN) {
        return HEIGHT * t * t;
    }
    if (t < 2 / SPAN) {
        t -= 1.5 / SPAN;
        return HEIGHT * t * t + 0.75;
    }
    if (t < 2.5 / SPAN) {
        t -= 2.25 / SPAN;
        return HEIGHT * t * t + 0.9375;
    }
    t -= 2.625 / SPAN;
    return HEIGHT * t * t + 0.984375;
}
double bounceIn(double t) {
    return 1 - bounceOut(1 - t);
}

struct Family {
    std::string_view name;
    Curve in;
    // The in curve that the in-out shape is built from: back and elastic have one of their own
    // here, the others repeat `in`.
    Curve inOutIn;
};

constexpr std::array FAMILIES{
    Family{"quad", quadIn, quadIn},
    Family{"cubic", cubicIn, cubicIn},
    Family{"quart", quartIn, quartIn},
    Family{"quint", quintIn, quintIn},
    Family{"sine", sineIn, sineIn},
    Family{"expo", expoIn, expoIn},
    Family{"circ", circIn, circIn},
    Family{"back", backIn, backInOutIn},
    Family{"elastic", elasticIn, elasticInOutIn},
    Family{"bounce", bounceIn, bounceIn},
};

constexpr int SHAPE_COUNT = 3;

constexpr std::array NAMES{
    "linear",    "quadIn",    "quadOut",     "quadInOut", "cubicIn",   "cubicOut",   "cubicInOut",
    "quartIn",   "quartOut",  "quartInOut",  "quintIn",   "quintOut",  "quintInOut", "sineIn",
    "sineOut",   "sineInOut", "expoIn",      "expoOut",   "expoInOut", "circIn",     "circOut",
    "circInOut", "backIn",    "backOut",     "backInOut", "elasticIn", "elasticOut", "elasticInOut",
    "bounceIn",  "bounceOut", "bounceInOut",
};

} // namespace

double ease(Ease curve, double fraction) {
    if (curve == Ease::Linear) {
        return fraction;
    }
    // Linear has no family, hence the 1 taken off. BackInOut is 24, so the index is 23: 23 / 3 = 7
    // picks back and 23 % 3 = 2 picks in-out.
    const int index = static_cast<int>(curve) - 1;
    const Family& family = FAMILIES[static_cast<std::size_t>(index / SHAPE_COUNT)];
    switch (index % SHAPE_COUNT) {
    case 0:
        return family.in(fraction);
    case 1:
        return outOf(family.in, fraction);
    default:
        return inOutOf(family.inOutIn, fraction);
    }
}

std::optional<Ease> easeNamed(std::string_view name) {
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        if (NAMES[i] == name) {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

std::string_view nameOf(Ease curve) {
    return NAMES[static_cast<std::size_t>(curve)];
}

} // namespace engine
