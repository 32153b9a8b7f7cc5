/*
 * Checks the number helpers with tables of worked cases, and the random ones with many draws held
 * against their bounds. Results that pass through trigonometry or an angle conversion are mostly
 * compared with a small tolerance, the others exactly or nearly so. Angles are in degrees unless a
 * name says radian.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "core/utils/MathUtil.h"
#include "engine/base/Numbers.h"
#include "engine/base/Random.h"

namespace core {
namespace {

using engine::NOT_A_NUMBER;
using engine::PI;
using engine::Point;
using engine::Value;

TEST(MathUtil, RoundsToDecimalsByMode) {
    // Halves round upwards, so 1.25 gives 1.3 but -1.25 gives -1.2. Floor goes down even below
    // zero, negative decimals round to the left of the point (1234.5 at -2 gives 1200), and an
    // unknown mode returns the value unchanged.
    const struct {
        double value;
        int decimals;
        std::string_view mode;
        double rounded;
    } cases[] = {
        {1.999, 1, MathUtil::ROUND_FLOOR, 1.9},    {1.25, 1, MathUtil::ROUND_ROUND, 1.3},
        {-1.25, 1, MathUtil::ROUND_ROUND, -1.2},   {1.21, 1, MathUtil::ROUND_CEIL, 1.3},
        {-1.21, 1, MathUtil::ROUND_FLOOR, -1.3},   {1234.5, -2, MathUtil::ROUND_ROUND, 1200},
        {1.23456, 2, MathUtil::ROUND_FLOOR, 1.23}, {1.23456, 2, "nearest", 1.23456},
    };
    for (const auto& [value, decimals, mode, rounded] : cases) {
        EXPECT_DOUBLE_EQ(MathUtil::roundNumber(value, decimals, mode), rounded)
            << value << " " << decimals << " " << mode;
    }
    // The defaults are two decimals and rounding down; rounding to nearest would give 3.
    EXPECT_DOUBLE_EQ(MathUtil::roundNumber(2.999), 2.99);
}

TEST(MathUtil, UnwrapsAnglesKeepingTheSignOfTheRest) {
    const struct {
        double degrees;
        double unwrapped;
    } cases[] = {{540, 180}, {-190, 170}, {190, -170}, {-540, -180}, {720, 0}, {45, 45}};
    for (const auto& [degrees, unwrapped] : cases) {
        EXPECT_DOUBLE_EQ(MathUtil::unwrapDegrees(degrees), unwrapped) << degrees;
        EXPECT_NEAR(MathUtil::unwrapRadian(MathUtil::degreesToRadians(degrees)),
                    MathUtil::degreesToRadians(unwrapped), 1e-12)
            << degrees;
    }
    // Not a number turns into 0 here instead of spreading through later sums.
    EXPECT_EQ(MathUtil::radiansToDegrees(NOT_A_NUMBER), 0);
    EXPECT_DOUBLE_EQ(MathUtil::radiansToDegrees(PI), 180);
}

TEST(MathUtil, SumsTextsAsNumbersAndCountsSigns) {
    EXPECT_EQ(MathUtil::sum(Value::list({1, "2.5", 3})), 6.5);
    EXPECT_EQ(MathUtil::average(Value::list({1, "2", 6})), 3);
    EXPECT_TRUE(std::isnan(MathUtil::average(Value::list())));
    EXPECT_EQ(MathUtil::signum(-0.1), -1);
    EXPECT_EQ(MathUtil::signum(NOT_A_NUMBER), 0);
    // Without limits given, the upper one is 1.
    EXPECT_EQ(MathUtil::clampNumber(1.5), 1);
    EXPECT_EQ(MathUtil::clampNumber(-3, -2, 2), -2);
}

TEST(MathUtil, GivesAPointAndItsMirrorTheSameAngle) {
    // The angle depends on the slope alone, so opposite points cannot be told apart: turning the
    // result for -1, -1 back into a point gives 1, 1. Points on the vertical axis and the origin
    // still get a usable angle.
    EXPECT_DOUBLE_EQ(MathUtil::toPolar({1, 1}).q, 45);
    EXPECT_DOUBLE_EQ(MathUtil::toPolar({-1, -1}).q, 45);
    EXPECT_DOUBLE_EQ(MathUtil::toPolar({-3, -4}).r, 5);
    EXPECT_DOUBLE_EQ(MathUtil::toPolar({0, -2}).q, -90);
    EXPECT_EQ(MathUtil::toPolar({0, 0}).q, 0);

    const Point back = MathUtil::toCartesian({2, 90});
    EXPECT_NEAR(back.x, 0, 1e-12);
    EXPECT_DOUBLE_EQ(back.y, 2);
}

TEST(MathUtil, WritesHexByteByByte) {
    // The flag puts the highest byte first; by default the lowest leads. Small numbers are padded
    // to all four bytes, so 0xa gives eight digits.
    EXPECT_EQ(MathUtil::toHex(0x12345678, true), "12345678");
    EXPECT_EQ(MathUtil::toHex(0x12345678), "78563412");
    EXPECT_EQ(MathUtil::toHex(0xa), "0a000000");
}

TEST(MathUtil, DrawsWholeNumbersWithBothEndsIncluded) {
    engine::Random random(7);
    bool sawMin = false;
    bool sawMax = false;
    // With 361 possible numbers, 20000 draws give each about 55 chances, so missing either end is
    // practically ruled out.
    for (int draw = 0; draw < 20000; ++draw) {
        const int number = MathUtil::randomInt(0, 360);
        ASSERT_GE(number, 0);
        ASSERT_LE(number, 360);
        sawMin |= number == 0;
        sawMax |= number == 360;
        const double real = MathUtil::randomNumber(1, 1.3);
        ASSERT_GE(real, 1);
        // Unlike the whole numbers, the upper end is excluded here.
        ASSERT_LT(real, 1.3);
    }
    EXPECT_TRUE(sawMin && sawMax);
}

TEST(MathUtil, PlacesRandomPointsInsideTheirShapes) {
    engine::Random random(11);
    for (int draw = 0; draw < 1000; ++draw) {
        const Point inRect = MathUtil::randomPositionRectangle({10, 20, 100, 50}, 5);
        ASSERT_GE(inRect.x, 15);
        ASSERT_LT(inRect.x, 110);
        ASSERT_GE(inRect.y, 25);
        ASSERT_LT(inRect.y, 70);

        // On the rim, the distance must equal the radius, and angles from 0 to 90 keep both
        // coordinates at or beyond the centre. The tolerance covers cosines that are not quite 0.
        const Point onCircle = MathUtil::randomPositionCircle({5, 5}, 3, false, {0, 90});
        ASSERT_NEAR(engine::distance(onCircle, {5, 5}), 3, 1e-9);
        ASSERT_GE(onCircle.x, 5 - 1e-9);
        ASSERT_GE(onCircle.y, 5 - 1e-9);
        // With the flag set, points may lie anywhere within the radius.
        ASSERT_LE(engine::distance(MathUtil::randomPositionCircle({0, 0}, 3, true), {0, 0}), 3);
    }
    EXPECT_EQ(MathUtil::randomPositionLine({1, 2}, {3, 6}, 0.5), (Point{2, 4}));
    // No fraction is given, so the place along the line is random, but a line of no length has
    // just one point.
    EXPECT_EQ(MathUtil::randomPositionLine({1, 2}, {1, 2}), (Point{1, 2}));
}

} // namespace
} // namespace core
