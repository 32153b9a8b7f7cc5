#pragma once

#include <cstdint>

namespace engine::amf0 {

enum Marker : std::uint8_t {
    NUMBER = 0x00,
    BOOLEAN = 0x01,
    STRING = 0x02,
    OBJECT = 0x03,
    NULL_VALUE = 0x05,
    UNDEFINED = 0x06,
    REFERENCE = 0x07,
    ECMA_ARRAY = 0x08,
    OBJECT_END = 0x09,
    STRICT_ARRAY = 0x0A,
    DATE = 0x0B,
    LONG_STRING = 0x0C,
    UNSUPPORTED = 0x0D,
    XML_DOCUMENT = 0x0F,
    TYPED_OBJECT = 0x10,
    SWITCH_TO_AMF3 = 0x11,
};

/// A string longer than this is written as a long string.
inline constexpr std::size_t SHORT_STRING_LIMIT = 0xFFFF;
/// Written in place of a header's or message's byte length when it is not known.
inline constexpr std::uint32_t UNKNOWN_LENGTH = 0xFFFFFFFF;

} // namespace engine::amf0
