#pragma once

#include <cstdint>
#include <span>

#include "engine/data/RemotingPacket.h"
#include "engine/data/Result.h"
#include "engine/data/Value.h"

namespace engine {

/// The AMF0 encoding, as far as remoting packets need it: numbers, Booleans, strings and long
/// strings, objects and typed objects, null, undefined, associative (ECMA) and strict arrays,
/// dates, XML documents (as text), references, and the switch to AMF3 for a single value.
///
/// An associative array is read as an object. Writing with the switch puts each value in AMF3,
/// and a list as a strict array of such values, the way calls send their arguments.
class Amf0 {
public:
    static constexpr int MAX_DEPTH = 256;

    static Result<Value> read(std::span<const std::uint8_t> bytes);
    static Result<Bytes> write(const Value& value, bool switchToAmf3 = false);

    static Result<RemotingPacket> readPacket(std::span<const std::uint8_t> bytes);
    /// Values go in AMF3 when the packet's version is 3.
    static Result<Bytes> writePacket(const RemotingPacket& packet);
};

} // namespace engine
