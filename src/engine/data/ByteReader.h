#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Bad data met inside a reader. It never leaves the reader: each turns it into a `Failure`.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads big-endian numbers and runs of bytes, checking each length against the bytes left.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::size_t left() const { return _bytes.size() - _position; }
    bool atEnd() const { return left() == 0; }

    std::uint8_t byte();
    std::uint16_t uint16();
    std::uint32_t uint32();
    double float64();
    std::span<const std::uint8_t> take(std::size_t count);
    std::string text(std::size_t length);

    /// Fails unless at least `count` more bytes follow: a declared count of items, each at least
    /// one byte long, is checked this way before anything is allocated for them.
    void expect(std::size_t count) const;

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
};

/// Collects big-endian numbers and runs of bytes.
class ByteWriter {
public:
    void byte(std::uint8_t value) { _bytes.push_back(value); }
    void uint16(std::uint16_t value);
    void uint32(std::uint32_t value);
    void float64(double value);
    void append(std::span<const std::uint8_t> bytes);
    void append(std::string_view text);

    std::vector<std::uint8_t>& bytes() { return _bytes; }

private:
    std::vector<std::uint8_t> _bytes;
};

} // namespace engine
