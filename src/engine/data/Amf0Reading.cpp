/*
 * Decodes AMF0 bytes into values, alone or inside a remoting packet. `Reader::value` picks a
 * branch by marker and calls itself through `members` and `strictArray` for nested data, all of it
 * advancing one shared `ByteReader`. Objects and arrays enter a table as they are opened, and
 * later references index that table. Errors travel as `DataError` up to the two public methods,
 * which take apart what was already read and return a `Failure`.
 */
#include "engine/data/Amf0.h"
#include "engine/data/Amf0Markers.h"
#include "engine/data/Amf3.h"
#include "engine/data/ByteReader.h"

namespace engine {
namespace {

using namespace amf0;

/// Reads one value with its own reference table.
class Reader {
public:
    explicit Reader(ByteReader& in) : _in(in) {}
    ~Reader() {
        // After a successful read `keep` has emptied the table. If reading threw, the table still
        // holds every object made so far, including half-filled ones, and they are taken apart
        // here.
        for (const Value& made : _objects) {
            dismantle(made);
        }
    }

    Value value(int depth);
    /// Keeps what was read as part of the value from being freed with the reader.
    void keep(const Value& value) {
        // The table must be cleared after this, or the destructor would dismantle the very value
        // being returned.
        releaseUnreachable(_objects, value);
        _objects.clear();
    }

private:
    std::string shortString() { return _in.text(_in.uint16()); }
    Value reference();
    Value members(Value object, int depth);
    Value strictArray(int depth);
    Value date();
    Value remember(Value value);

    ByteReader& _in;
    std::vector<Value> _objects;
};

Value Reader::value(int depth) {
    // Bounds the recursion on nested input: depth 256 is still read, 257 is refused.
    if (depth > Amf0::MAX_DEPTH) {
        throw DataError("the data is nested too deeply");
    }
    const auto marker = static_cast<Marker>(_in.byte());
    switch (marker) {
    case NUMBER:
        return _in.float64();
    case BOOLEAN:
        return _in.byte() != 0;
    case STRING:
        return shortString();
    case OBJECT:
        // The object is remembered before its members are read. It thus takes its index ahead of
        // anything nested in it, and a member may refer back to the object that contains it.
        return members(remember(Value::object()), depth);
    case NULL_VALUE:
        return nullptr;
    case UNDEFINED:
    case UNSUPPORTED:
        return {};
    case REFERENCE:
        return reference();
    case ECMA_ARRAY:
        _in.uint32(); // The count of members, which the end marker makes redundant.
        return members(remember(Value::object()), depth);
    case STRICT_ARRAY:
        return strictArray(depth);
    case DATE:
        return date();
    case LONG_STRING:
    case XML_DOCUMENT:
        return _in.text(_in.uint32());
    case TYPED_OBJECT: {
        Value object = remember(Value::object());
        object.setClassName(shortString());
        return members(object, depth);
    }
    case SWITCH_TO_AMF3:
        // The depth is handed on, so switching encodings does not start the nesting count again.
        return Amf3::readFrom(_in, depth);
    default:
        throw DataError("unknown AMF0 marker " + std::to_string(marker));
    }
}

Value Reader::reference() {
    const std::uint16_t index = _in.uint16();
    // With two objects remembered, 0 and 1 are valid. An index can only reach objects already
    // opened.
    if (index >= _objects.size()) {
        throw DataError("an object reference points nowhere");
    }
    return _objects[index];
}

Value Reader::members(Value object, int depth) {
    // Each round reads a name and then its value. The bytes 00 00 09 end the object: an empty name
    // followed by the end marker.
    for (std::string name = shortString();; name = shortString()) {
        if (name.empty()) {
            // The empty name is not a member but the start of the end marker.
            if (_in.byte() != OBJECT_END) {
                throw DataError("an object lacks its end marker");
            }
            return object;
        }
        object.set(name, value(depth + 1));
    }
}

Value Reader::strictArray(int depth) {
    // Registered before its items for the same reason as an object: indexes follow the order of
    // opening.
    Value list = remember(Value::list());
    const std::uint32_t count = _in.uint32();
    _in.expect(count);
    for (std::uint32_t index = 0; index < count; ++index) {
        list.push(value(depth + 1));
    }
    return list;
}

Value Reader::date() {
    const double milliseconds = _in.float64();
    // The two bytes must still be consumed, or the next value would start in the wrong place. A
    // date takes no index in the reference table.
    _in.uint16(); // The time zone, which readers ignore.
    return Value::date(milliseconds);
}

// An object's position in the table is its reference index, so calls must keep the order in which
// the objects appear in the data.
Value Reader::remember(Value value) {
    _objects.push_back(value);
    return value;
}

Value readValue(ByteReader& in) {
    // A new reader for each value makes reference indexes start at 0 again in every header and
    // body.
    Reader reader(in);
    Value value = reader.value(0);
    reader.keep(value);
    return value;
}

std::string shortString(ByteReader& in) {
    return in.text(in.uint16());
}

RemotingHeader header(ByteReader& in) {
    RemotingHeader header;
    header.name = shortString(in);
    header.mustUnderstand = in.byte() != 0;
    // Skipped without being checked; the value's own markers tell where it ends.
    in.uint32(); // The byte length of the value, which may be unknown.
    header.value = readValue(in);
    return header;
}

RemotingMessage message(ByteReader& in) {
    RemotingMessage message;
    message.targetUri = shortString(in);
    message.responseUri = shortString(in);
    in.uint32();
    message.body = readValue(in);
    return message;
}

} // namespace

Result<Value> Amf0::read(std::span<const std::uint8_t> bytes) {
    try {
        ByteReader in(bytes);
        Value value = readValue(in);
        if (!in.atEnd()) {
            // The reader has already given this value up through `keep`, so no one else would take
            // it apart.
            dismantle(value);
            return Failure{"bytes follow the AMF0 value"};
        }
        return value;
    } catch (const DataError& error) {
        return Failure{error.what()};
    }
}

Result<RemotingPacket> Amf0::readPacket(std::span<const std::uint8_t> bytes) {
    // Declared outside the `try` so that the handler can reach the parts read before the failure.
    RemotingPacket packet;
    try {
        ByteReader in(bytes);
        packet.version = in.uint16();
        const std::uint16_t headers = in.uint16();
        for (std::uint16_t index = 0; index < headers; ++index) {
            packet.headers.push_back(header(in));
        }
        const std::uint16_t messages = in.uint16();
        for (std::uint16_t index = 0; index < messages; ++index) {
            packet.messages.push_back(message(in));
        }
        if (!in.atEnd()) {
            throw DataError("bytes follow the remoting packet");
        }
        return packet;
    } catch (const DataError& error) {
        // Only complete values are in the packet. The one being read when the error was thrown was
        // handled by its own reader.
        for (const auto& header : packet.headers) {
            dismantle(header.value);
        }
        for (const auto& message : packet.messages) {
            dismantle(message.body);
        }
        return Failure{error.what()};
    }
}

} // namespace engine
