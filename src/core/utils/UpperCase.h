#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

/// The text with its Latin, Greek and Cyrillic letters in upper case; everything else, and bytes
/// that are not UTF-8, as they stand.
std::string upperCase(std::string_view text);

/// The bytes of the text's first character: 0 for the empty text, 1 where it is not UTF-8.
std::size_t firstCharacterLength(std::string_view text);

} // namespace core
