#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

/// The one home of the rules for numbers. Stored records and the server depend on them, and both
/// `std::round` and a bare cast from `double` would get them wrong.
namespace engine {

inline constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

/// To the nearest whole number, halves going up: 2.5 gives 3, and -2.5 gives -2.
inline double roundHalfUp(double value) {
    const double below = std::floor(value);
    return value - below < 0.5 ? below : below + 1;
}

/// Cuts the fraction toward zero and wraps to 32 bits; not-a-number and the infinities give 0.
inline std::uint32_t toUint(double value) {
    constexpr double RANGE = 4294967296.0;
    if (!(std::abs(value) < RANGE)) {
        value = std::isfinite(value) ? std::fmod(value, RANGE) : 0;
    }
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
}

/// As `toUint`, with a sign.
inline int toInt(double value) {
    return static_cast<std::int32_t>(toUint(value));
}

inline int roundToInt(double value) {
    return toInt(roundHalfUp(value));
}

/// The shortest decimal text that reads back as the same number: "70", "2.5", "NaN".
std::string numberToText(double value);

/// Reads a whole text as a number. An empty text gives 0, and anything else not-a-number.
double textToNumber(std::string_view text);

/// Reads the longest beginning of a text that is a number, or gives not-a-number.
double leadingNumber(std::string_view text);

} // namespace engine
