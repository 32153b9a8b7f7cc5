/*
 * Covers the conversions between doubles, 32-bit integers and texts.
 */
#include <gmock/gmock.h>

#include "engine/base/Numbers.h"

namespace engine {
namespace {

TEST(Numbers, RoundHalvesUpAndCutTowardZero) {
    // Halves go up, so -2.5 rounds to -2. Adding 0.5 to 0.49999999999999994 gives 1 in doubles, so
    // rounding cannot be a plain floor of that sum. Results wrap modulo 2^32: 4294967301.9 is 2^32
    // + 5.9, hence 6 and 5.
    const struct {
        double value;
        int rounded;
        int cut;
    } cases[] = {{2.5, 3, 2},
                 {-2.5, -2, -2},
                 {0.49999999999999994, 0, 0},
                 {2147483648.0, INT32_MIN, INT32_MIN},
                 {4294967301.9, 6, 5},
                 {1e300, 0, 0},
                 {NOT_A_NUMBER, 0, 0}};
    for (const auto& [value, rounded, cut] : cases) {
        EXPECT_EQ(roundToInt(value), rounded) << value;
        EXPECT_EQ(toInt(value), cut) << value;
    }
}

TEST(Numbers, AreWrittenShortAndReadWhole) {
    EXPECT_EQ(numberToText(70), "70");
    EXPECT_EQ(numberToText(-0.0), "0");
    EXPECT_EQ(numberToText(0.1), "0.1");
    EXPECT_EQ(numberToText(1e17), "100000000000000000");

    EXPECT_EQ(textToNumber(" +12.5 "), 12.5);
    EXPECT_EQ(textToNumber(""), 0);
    // Text after the number spoils it here, while leadingNumber below stops at the second point
    // and keeps -1.5.
    for (const char* text : {"12px", "inf", "--1", ".", "-"}) {
        EXPECT_TRUE(std::isnan(textToNumber(text))) << text;
    }
    EXPECT_EQ(leadingNumber("-1.5.2"), -1.5);
}

} // namespace
} // namespace engine
