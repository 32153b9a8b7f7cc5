/*
 * Turns bytes into Base64 text and back, one group of three bytes or four letters at a time, by
 * way of a 24-bit number with the first byte on top. Both directions work from the same alphabet,
 * which decode inverts into a lookup table on its first use.
 */
#include "core/managers/StoreText.h"

#include <array>
#include <cstdint>

namespace core {
namespace {

constexpr std::string_view ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char PADDING = '=';
constexpr int BITS_PER_LETTER = 6;
constexpr int BYTES_PER_GROUP = 3;
constexpr int LETTERS_PER_GROUP = 4;
constexpr std::uint32_t LETTER_MASK = 0x3f;
constexpr int NOT_A_LETTER = -1;

// The inverse of the alphabet, indexed by unsigned byte so that characters above 127 cannot give a
// negative index. Everything outside the alphabet, `=` included, maps to NOT_A_LETTER.
std::array<int, 256> letterValues() {
    std::array<int, 256> values{};
    values.fill(NOT_A_LETTER);
    for (std::size_t index = 0; index < ALPHABET.size(); ++index) {
        values[static_cast<unsigned char>(ALPHABET[index])] = static_cast<int>(index);
    }
    return values;
}

} // namespace

std::string StoreText::encode(const engine::Bytes& bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 letters.
    text.reserve((bytes.size() + 2) / BYTES_PER_GROUP * LETTERS_PER_GROUP);
    for (std::size_t start = 0; start < bytes.size(); start += BYTES_PER_GROUP) {
        const std::size_t count = std::min<std::size_t>(BYTES_PER_GROUP, bytes.size() - start);
        std::uint32_t group = 0;
        for (std::size_t index = 0; index < BYTES_PER_GROUP; ++index) {
            group = (group << 8) | (index < count ? bytes[start + index] : 0u);
        }
        for (std::size_t index = 0; index < LETTERS_PER_GROUP; ++index) {
            const int shift = BITS_PER_LETTER * (LETTERS_PER_GROUP - 1 - static_cast<int>(index));
            // A group of `count` bytes fills `count` + 1 letters, and padding takes the rest. The
            // single byte 0x4D makes the group 0x4D0000, whose top letters are 19 and 16, hence
            // "TQ==".
            text += index <= count ? ALPHABET[(group >> shift) & LETTER_MASK] : PADDING;
        }
    }
    return text;
}

std::optional<engine::Bytes> StoreText::decode(std::string_view text) {
    static const std::array<int, 256> VALUES = letterValues();
    // Empty text passes this test and decodes to no bytes.
    if (text.size() % LETTERS_PER_GROUP != 0) {
        return std::nullopt;
    }
    engine::Bytes bytes;
    bytes.reserve(text.size() / LETTERS_PER_GROUP * BYTES_PER_GROUP);
    for (std::size_t start = 0; start < text.size(); start += LETTERS_PER_GROUP) {
        const bool last = start + LETTERS_PER_GROUP == text.size();
        std::uint32_t group = 0;
        int letters = 0;
        for (std::size_t index = 0; index < LETTERS_PER_GROUP; ++index) {
            const char letter = text[start + index];
            const int value = VALUES[static_cast<unsigned char>(letter)];
            // Padding counts only in the last two places of the last group; anywhere else `=` is
            // refused like any other character outside the alphabet.
            const bool padding = letter == PADDING && last && index >= 2 && letters >= 2;
            if (value == NOT_A_LETTER && !padding) {
                return std::nullopt;
            }
            // Padding in the third place needs padding in the fourth too, so "TQ=A" is refused.
            if (padding && index == 2 && text[start + 3] != PADDING) {
                return std::nullopt;
            }
            letters += padding ? 0 : 1;
            // Padding shifts in zeros, which keeps the earlier letters at their places in the 24
            // bits.
            group = (group << BITS_PER_LETTER) | static_cast<std::uint32_t>(padding ? 0 : value);
        }
        // The reverse of the letter count in encode: "TQ==" has 2 letters, so one byte comes out,
        // 0x4D0000 >> 16 = 0x4D.
        for (int index = 0; index < letters - 1; ++index) {
            bytes.push_back(static_cast<std::uint8_t>(group >> (8 * (2 - index))));
        }
    }
    return bytes;
}

} // namespace core
