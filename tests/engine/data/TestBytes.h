/*
 * Builds byte sequences for tests from readable hexadecimal text. Sequences can be repeated and
 * joined, so that long input stays short to write.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::testing_data {

/// Bytes written as hexadecimal pairs, spaces between them ignored: "09 03 01".
inline std::vector<std::uint8_t> hex(std::string_view text) {
    // Digits gather until there are two: "09 03" gives 9 and 3. A single digit left at the end is
    // dropped, and std::stoi throws if a pair does not start with a digit.
    std::vector<std::uint8_t> bytes;
    std::string digits;
    for (const char letter : text) {
        if (letter != ' ') {
            digits += letter;
        }
        if (digits.size() == 2) {
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits, nullptr, 16)));
            digits.clear();
        }
    }
    return bytes;
}

// Parses the text once and appends it the given number of times; zero or less gives no bytes.
inline std::vector<std::uint8_t> repeated(std::string_view text, int times) {
    std::vector<std::uint8_t> bytes;
    const auto once = hex(text);
    for (int index = 0; index < times; ++index) {
        bytes.insert(bytes.end(), once.begin(), once.end());
    }
    return bytes;
}

// The operands are standard vectors, so argument lookup does not find this operator from other
// namespaces; they need a using declaration. Taking the first operand by value leaves the caller's
// bytes unchanged.
inline std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a,
                                           const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace engine::testing_data
