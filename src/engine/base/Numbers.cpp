/*
 * Converts between numbers and text. Both readers skip leading white space and share `takeNumber`,
 * which shortens the view it is given; they differ only in what they make of the rest.
 */
#include "engine/base/Numbers.h"

#include <fast_float/fast_float.h>
#define FMT_HEADER_ONLY
#include <fmt/format.h>

namespace engine {
namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";
constexpr std::string_view INFINITY_TEXT = "Infinity";

/// From here on a whole number is written with an exponent.
constexpr double PLAIN_LIMIT = 1e21;

std::string_view withoutLeadingSpace(std::string_view text) {
    // For blank text the search gives `npos`, which `substr` would reject by throwing; the minimum
    // turns it into an empty result.
    return text.substr(std::min(text.find_first_not_of(WHITE_SPACE), text.size()));
}

/// Takes a signed decimal number off the front of the text.
double takeNumber(std::string_view& text) {
    const double sign = text.starts_with('-') ? -1 : 1;
    if (text.starts_with('-') || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    if (text.starts_with(INFINITY_TEXT)) {
        text.remove_prefix(INFINITY_TEXT.size());
        return sign * std::numeric_limits<double>::infinity();
    }
    // Keeps out forms that the library would accept by itself, such as "nan", "inf" or a second
    // minus in "--5". Empty text fails here too.
    if (text.find_first_of("0123456789.") != 0) {
        return NOT_A_NUMBER;
    }
    double value = NOT_A_NUMBER;
    const char* end = fast_float::from_chars(text.data(), text.data() + text.size(), value).ptr;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return sign * value;
}

} // namespace

std::string numberToText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return (value < 0 ? "-" : "") + std::string(INFINITY_TEXT);
    }
    if (value == std::trunc(value) && std::abs(value) < PLAIN_LIMIT) {
        // Negative zero equals zero, so it is written without its sign.
        return value == 0 ? "0" : fmt::format("{:.0f}", value);
    }
    return fmt::format("{}", value);
}

double textToNumber(std::string_view text) {
    text = withoutLeadingSpace(text);
    if (text.empty()) {
        return 0;
    }
    const double value = takeNumber(text);
    // Only white space may follow: "12px" gives not-a-number here, but 12 from `leadingNumber`.
    return withoutLeadingSpace(text).empty() ? value : NOT_A_NUMBER;
}

double leadingNumber(std::string_view text) {
    text = withoutLeadingSpace(text);
    return takeNumber(text);
}

} // namespace engine
