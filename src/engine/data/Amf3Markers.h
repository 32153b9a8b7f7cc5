#pragma once

#include <cstdint>

namespace engine::amf3 {

enum Marker : std::uint8_t {
    UNDEFINED = 0x00,
    NULL_VALUE = 0x01,
    FALSE_VALUE = 0x02,
    TRUE_VALUE = 0x03,
    INTEGER = 0x04,
    DOUBLE = 0x05,
    STRING = 0x06,
    XML_DOCUMENT = 0x07,
    DATE = 0x08,
    ARRAY = 0x09,
    OBJECT = 0x0A,
    XML = 0x0B,
    BYTE_ARRAY = 0x0C,
    VECTOR_INT = 0x0D,
    VECTOR_UINT = 0x0E,
    VECTOR_DOUBLE = 0x0F,
    VECTOR_OBJECT = 0x10,
    DICTIONARY = 0x11,
};

// Variable-length unsigned integers of 29 bits: seven bits in each of the first three bytes, whose
// top bit says that more follow, and eight in the fourth.
inline constexpr std::uint32_t U29_LIMIT = 1u << 29;
inline constexpr std::uint32_t U29_MASK = U29_LIMIT - 1;

// The integer type is the signed reading of those 29 bits.
inline constexpr double INTEGER_MIN = -(1 << 28);
inline constexpr double INTEGER_MAX = (1 << 28) - 1;

// The low bits of the first number of a string, array, object or the like: whether the value is
// inline (or a reference), and for objects whether its traits are inline, externalizable and
// dynamic.
inline constexpr std::uint32_t INLINE = 0x1;
inline constexpr std::uint32_t TRAITS_INLINE = 0x2;
inline constexpr std::uint32_t TRAITS_EXTERNALIZABLE = 0x4;
inline constexpr std::uint32_t TRAITS_DYNAMIC = 0x8;
inline constexpr int TRAITS_FLAG_BITS = 4;
inline constexpr int TRAITS_REFERENCE_BITS = 2;

} // namespace engine::amf3
