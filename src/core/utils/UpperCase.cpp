#include "core/utils/UpperCase.h"

#include <utf8cpp/utf8.h>

namespace core {
namespace {

/// A range of lower-case letters whose capitals stand a fixed distance below them.
struct ShiftedRange {
    char32_t first;
    char32_t last;
    char32_t distance;
};

constexpr ShiftedRange SHIFTED_RANGES[] = {
    {U'a', U'z', 0x20},   // Basic Latin
    {0xe0, 0xfe, 0x20},   // Latin-1, without the division sign
    {0x3b1, 0x3c1, 0x20}, // Greek alpha to rho
    {0x3c3, 0x3cb, 0x20}, // Greek sigma to upsilon with dialytika
    {0x3ad, 0x3af, 0x25}, // Greek epsilon, eta and iota with tonos
    {0x3cd, 0x3ce, 0x3f}, // Greek upsilon and omega with tonos
    {0x430, 0x44f, 0x20}, // Cyrillic
    {0x450, 0x45f, 0x50}, // Cyrillic with marks
};

/// A range of Latin Extended-A where capitals and small letters alternate.
struct PairedRange {
    char32_t first;
    char32_t last;
    bool smallIsOdd;
};

constexpr PairedRange PAIRED_RANGES[] = {
    {0x100, 0x137, true},
    {0x139, 0x148, false},
    {0x14a, 0x177, true},
    {0x179, 0x17e, false},
};

constexpr char32_t DIVISION_SIGN = 0xf7;

/// Letters whose capitals stand apart from any range.
constexpr std::pair<char32_t, char32_t> SINGLE_LETTERS[] = {
    {0xff, 0x178},  // y with diaeresis
    {0x131, U'I'},  // dotless i
    {0x3c2, 0x3a3}, // final sigma
    {0x3ac, 0x386}, // alpha with tonos
    {0x3cc, 0x38c}, // omicron with tonos
};

char32_t upperCaseOf(char32_t letter) {
    if (letter == DIVISION_SIGN) {
        return letter;
    }
    for (const auto& [small, capital] : SINGLE_LETTERS) {
        if (letter == small) {
            return capital;
        }
    }
    for (const ShiftedRange& range : SHIFTED_RANGES) {
        if (letter >= range.first && letter <= range.last) {
            return letter - range.distance;
        }
    }
    for (const PairedRange& range : PAIRED_RANGES) {
        const bool isSmall = (letter % 2 == 1) == range.smallIsOdd;
        if (letter >= range.first && letter <= range.last && isSmall) {
            return letter - 1;
        }
    }
    return letter;
}

} // namespace

std::string upperCase(std::string_view text) {
    std::string result;
    auto at = text.begin();
    while (at != text.end()) {
        const auto start = at;
        try {
            utf8::append(upperCaseOf(utf8::next(at, text.end())), std::back_inserter(result));
        } catch (const utf8::exception&) {
            result += *start;
            at = start + 1;
        }
    }
    return result;
}

std::size_t firstCharacterLength(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    auto at = text.begin();
    try {
        utf8::next(at, text.end());
    } catch (const utf8::exception&) {
        return 1;
    }
    return static_cast<std::size_t>(at - text.begin());
}

} // namespace core
