/*
 * Checks the easing curves by their numbers. Each curve starts at 0, ends at 1 and is found again
 * by its name, and a table holds known values on the way. Back and Elastic must leave the range
 * that Bounce keeps to.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/motion/Easing.h"

namespace engine {
namespace {

// Counted from the last enumerator, so BounceInOut must stay last and the values must run on from
// 0 without gaps.
constexpr int CURVE_COUNT = static_cast<int>(Ease::BounceInOut) + 1;

TEST(Easing, EveryCurveRunsFromZeroToOneAndIsKnownByItsName) {
    for (int i = 0; i < CURVE_COUNT; ++i) {
        const auto curve = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(nameOf(curve)));
        EXPECT_NEAR(ease(curve, 0), 0, 1e-12);
        EXPECT_NEAR(ease(curve, 1), 1, 1e-12);
        EXPECT_EQ(easeNamed(nameOf(curve)), curve);
    }
    EXPECT_EQ(easeNamed("easeOutQuad"), std::nullopt);
    EXPECT_EQ(easeNamed(""), std::nullopt);
}

TEST(Easing, HasTheKnownShapes) {
    struct Case {
        Ease curve;
        double fraction;
        double value;
    };
    // Values worked out by hand: CircIn at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and BounceOut touches
    // 1 where its first two arcs end.
    const Case cases[] = {
        {Ease::Linear, 0.3, 0.3},        {Ease::QuadIn, 0.5, 0.25},
        {Ease::QuadOut, 0.5, 0.75},      {Ease::QuadInOut, 0.25, 0.125},
        {Ease::QuadInOut, 0.75, 0.875},  {Ease::CubicOut, 0.5, 0.875},
        {Ease::QuintIn, 0.5, 0.03125},   {Ease::SineOut, 0.5, std::sqrt(0.5)},
        {Ease::ExpoOut, 0.5, 0.96875},   {Ease::CircIn, 0.6, 0.2},
        {Ease::BackIn, 0.5, -0.0876975}, {Ease::BounceOut, 1 / 2.75, 1},
        {Ease::BounceOut, 2 / 2.75, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.curve)) + " at " + std::to_string(c.fraction));
        EXPECT_NEAR(ease(c.curve, c.fraction), c.value, 1e-7);
    }
}

TEST(Easing, OvershootsOnlyWhereItShould) {
    EXPECT_LT(ease(Ease::BackIn, 0.2), 0);
    EXPECT_GT(ease(Ease::BackOut, 0.8), 1);
    EXPECT_GT(ease(Ease::ElasticOut, 0.1), 1);
    for (double t = 0; t <= 1; t += 0.05) {
        EXPECT_GE(ease(Ease::BounceOut, t), 0);
        EXPECT_LE(ease(Ease::BounceOut, t), 1 + 1e-12);
    }
}

} // namespace
} // namespace engine
