/*
 * Converts between big-endian bytes and numbers, with wider numbers built from narrower ones. On
 * the reading side everything passes through `expect`, which throws before the position moves
 * beyond the end.
 */
#include "engine/data/ByteReader.h"

#include <cstring>

namespace engine {

std::uint8_t ByteReader::byte() {
    expect(1);
    return _bytes[_position++];
}

std::uint16_t ByteReader::uint16() {
    // Read in a statement of its own, because the operands of `|` have no fixed order of
    // evaluation. The bytes 0x01 0x2C give 1 << 8 | 44 = 300.
    const auto high = byte();
    return static_cast<std::uint16_t>(high << 8 | byte());
}

std::uint32_t ByteReader::uint32() {
    const std::uint32_t high = uint16();
    return high << 16 | uint16();
}

double ByteReader::float64() {
    const std::uint64_t high = uint32();
    const std::uint64_t bits = high << 32 | uint32();
    double value = 0;
    // Copies the bit pattern unchanged; a cast would convert the number instead.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::span<const std::uint8_t> ByteReader::take(std::size_t count) {
    expect(count);
    // A view of the reader's input, not a copy, so it lasts only as long as those bytes.
    const auto taken = _bytes.subspan(_position, count);
    _position += count;
    return taken;
}

std::string ByteReader::text(std::size_t length) {
    const auto taken = take(length);
    return {reinterpret_cast<const char*>(taken.data()), taken.size()};
}

void ByteReader::expect(std::size_t count) const {
    // Compared with what is left, not added to the position, so a huge count cannot overflow.
    if (count > left()) {
        throw DataError("the data ends too soon");
    }
}

void ByteWriter::uint16(std::uint16_t value) {
    byte(static_cast<std::uint8_t>(value >> 8));
    byte(static_cast<std::uint8_t>(value));
}

void ByteWriter::uint32(std::uint32_t value) {
    uint16(static_cast<std::uint16_t>(value >> 16));
    uint16(static_cast<std::uint16_t>(value));
}

void ByteWriter::float64(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    uint32(static_cast<std::uint32_t>(bits >> 32));
    uint32(static_cast<std::uint32_t>(bits));
}

void ByteWriter::append(std::span<const std::uint8_t> bytes) {
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
}

void ByteWriter::append(std::string_view text) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(text.data());
    _bytes.insert(_bytes.end(), first, first + text.size());
}

} // namespace engine
