#pragma once

#include <cstdint>
#include <span>

#include "engine/data/Result.h"
#include "engine/data/Value.h"

namespace engine {

class ByteReader;
class ByteWriter;

/// The AMF3 encoding of values, used by the game-data file, the local store and remote calls.
///
/// Reading takes undefined, null, Booleans, integers, doubles, texts, dates, arrays (a dense and a
/// named part), objects (sealed and dynamic members, typed or not), XML (as text), byte arrays
/// and typed vectors (as lists), with every reference table, so shared parts and cycles come back
/// shared. Writing gives whole numbers of 29 bits as integers and other numbers as doubles, and
/// writes a list, object or byte array that occurs twice once, then by reference.
class Amf3 {
public:
    /// Deeper data is refused, by the reader and by the writer.
    static constexpr int MAX_DEPTH = 256;

    /// One value that fills the bytes exactly.
    static Result<Value> read(std::span<const std::uint8_t> bytes);
    static Result<Bytes> write(const Value& value);

    /// One value inside another format, with reference tables of its own. Throws `DataError`.
    static Value readFrom(ByteReader& reader, int depth);
    static void writeTo(ByteWriter& writer, const Value& value, int depth);
};

} // namespace engine
