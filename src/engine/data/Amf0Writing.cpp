/*
 * Encodes values and remoting packets as AMF0. `Writer::value` chooses the form by type and
 * recurses through `list`, `object` and `members`, while a table of identities turns repeated
 * objects into references. The indexes it gives out must match those the reading side counts, so
 * both register an object before its contents. Anything that does not fit the format throws
 * `DataError`, which the public methods turn into a `Failure`, dropping the partial output.
 */
#include <limits>
#include <unordered_map>

#include "engine/base/Numbers.h"
#include "engine/data/Amf0.h"
#include "engine/data/Amf0Markers.h"
#include "engine/data/Amf3.h"
#include "engine/data/ByteReader.h"

namespace engine {
namespace {

using namespace amf0;

void writeShortString(ByteWriter& out, std::string_view text) {
    // The length goes into 16 bits: 65535 bytes fit, 65536 do not. Member and class names have no
    // long form to fall back on.
    if (text.size() > SHORT_STRING_LIMIT) {
        throw DataError("a name is too long for AMF0");
    }
    out.uint16(static_cast<std::uint16_t>(text.size()));
    out.append(text);
}

/// Writes one value with its own reference table.
class Writer {
public:
    Writer(ByteWriter& out, bool switchToAmf3) : _out(out), _switchToAmf3(switchToAmf3) {}

    void value(const Value& value, int depth);

private:
    void shortString(std::string_view text);
    void text(std::string_view text);
    bool wroteBefore(const Value& value);
    void list(const Value& list, int depth);
    void object(const Value& object, int depth);
    void members(const Value& value, int depth);

    ByteWriter& _out;
    bool _switchToAmf3;
    // Maps an object's identity to its reference index. Equal contents do not count as the same
    // object.
    std::unordered_map<const void*, std::uint16_t> _objects;
};

void Writer::value(const Value& value, int depth) {
    // The same limit as in reading. Objects that contain themselves do not run into it, since
    // `wroteBefore` answers their second visit with a reference.
    if (depth > Amf0::MAX_DEPTH) {
        throw DataError("the data is nested too deeply");
    }
    // The arguments of a call stay an AMF0 list, and each of them is switched on its own.
    const bool arguments = depth == 0 && value.isList() && value.members().empty();
    // Bytes have no AMF0 form here, so they go in AMF3 even when switching is off. With switching
    // on, the list [1, "a"] becomes a strict array with two items, each behind its own switch
    // marker.
    if (value.isBytes() || (_switchToAmf3 && !arguments)) {
        _out.byte(SWITCH_TO_AMF3);
        return Amf3::writeTo(_out, value, depth);
    }
    switch (value.type()) {
    case Value::Type::Undefined:
        return _out.byte(UNDEFINED);
    case Value::Type::Null:
        return _out.byte(NULL_VALUE);
    case Value::Type::Boolean:
        _out.byte(BOOLEAN);
        return _out.byte(value.asBool() ? 1 : 0);
    case Value::Type::Number:
        _out.byte(NUMBER);
        return _out.float64(value.asNumber());
    case Value::Type::Text:
        return text(value.asText());
    case Value::Type::Date:
        _out.byte(DATE);
        _out.float64(value.asNumber());
        // The time zone, written as zero; the reader skips these two bytes.
        return _out.uint16(0);
    case Value::Type::List:
        return list(value, depth);
    default:
        return object(value, depth);
    }
}

void Writer::shortString(std::string_view text) {
    writeShortString(_out, text);
}

void Writer::text(std::string_view text) {
    // A text of 65535 bytes still takes the short form; one more byte selects the long string with
    // its 32-bit length.
    if (text.size() <= SHORT_STRING_LIMIT) {
        _out.byte(STRING);
        return shortString(text);
    }
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw DataError("a text is too long for AMF0");
    }
    _out.byte(LONG_STRING);
    _out.uint32(static_cast<std::uint32_t>(text.size()));
    _out.append(text);
}

bool Writer::wroteBefore(const Value& value) {
    // A hit writes the whole value as a reference, and the caller must then write nothing more for
    // it.
    if (const auto found = _objects.find(value.identity()); found != _objects.end()) {
        _out.byte(REFERENCE);
        _out.uint16(found->second);
        return true;
    }
    // Indexes run from 0 to 65535, so 65536 objects fit and the next one is refused.
    if (_objects.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw DataError("too many objects for AMF0");
    }
    // The size is taken before the insertion, so the first object gets 0. Registering here, ahead
    // of the contents, is what lets a nested member refer to its container.
    _objects.emplace(value.identity(), static_cast<std::uint16_t>(_objects.size()));
    return false;
}

// A list with named members can only be an associative array, which numbers its items.
void Writer::list(const Value& list, int depth) {
    // Must come before the marker, because a reference replaces the entire list.
    if (wroteBefore(list)) {
        return;
    }
    if (list.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw DataError("a list is too long for AMF0");
    }
    const auto count = static_cast<std::uint32_t>(list.size());
    if (list.members().empty()) {
        _out.byte(STRICT_ARRAY);
        _out.uint32(count);
        for (const Value& item : list.items()) {
            value(item, depth + 1);
        }
        return;
    }
    _out.byte(ECMA_ARRAY);
    _out.uint32(count);
    for (std::uint32_t index = 0; index < count; ++index) {
        // Items become members named "0", "1" and so on, followed by the named ones. On reading,
        // the result is an object and no longer a list.
        shortString(numberToText(index));
        value(list.items()[index], depth + 1);
    }
    members(list, depth);
}

void Writer::object(const Value& object, int depth) {
    if (wroteBefore(object)) {
        return;
    }
    if (object.className().empty()) {
        _out.byte(OBJECT);
    } else {
        _out.byte(TYPED_OBJECT);
        shortString(object.className());
    }
    members(object, depth);
}

// A member without a name cannot be written, since the empty name starts the end marker.
void Writer::members(const Value& value, int depth) {
    for (const auto& [name, member] : value.members()) {
        if (!name.empty()) {
            shortString(name);
            // `this->` is needed because the parameter hides the method of the same name.
            this->value(member, depth + 1);
        }
    }
    // Writes the two zero bytes of the empty name, which together with the marker give 00 00 09,
    // the sequence that `Reader::members` stops at.
    shortString("");
    _out.byte(OBJECT_END);
}

void writeValue(ByteWriter& out, const Value& value, bool switchToAmf3) {
    // A new writer for each value restarts the reference indexes, as the reader does. Depth 0 also
    // marks the one level where a list counts as call arguments.
    Writer(out, switchToAmf3).value(value, 0);
}

/// A header's or message's value, after its byte length.
void writeSized(ByteWriter& out, const Value& value, bool switchToAmf3) {
    // The length comes before the value but is known only afterwards, so the value is written to a
    // buffer of its own first.
    ByteWriter sized;
    writeValue(sized, value, switchToAmf3);
    out.uint32(sized.bytes().size() > std::numeric_limits<std::uint32_t>::max()
                   ? UNKNOWN_LENGTH
                   : static_cast<std::uint32_t>(sized.bytes().size()));
    out.append(sized.bytes());
}

template <class List>
std::uint16_t countOf(const List& list) {
    // Headers and messages are each counted in 16 bits, so at most 65535 of either fit.
    if (list.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw DataError("a packet holds too many parts");
    }
    return static_cast<std::uint16_t>(list.size());
}

} // namespace

Result<Bytes> Amf0::write(const Value& value, bool switchToAmf3) {
    try {
        ByteWriter out;
        writeValue(out, value, switchToAmf3);
        return std::move(out.bytes());
    } catch (const DataError& error) {
        return Failure{error.what()};
    }
}

Result<Bytes> Amf0::writePacket(const RemotingPacket& packet) {
    // The version applies to the whole packet: header values and message bodies are switched
    // alike, while names and URIs stay AMF0 strings.
    const bool switchToAmf3 = packet.version == 3;
    try {
        ByteWriter out;
        out.uint16(packet.version);
        out.uint16(countOf(packet.headers));
        for (const auto& header : packet.headers) {
            writeShortString(out, header.name);
            out.byte(header.mustUnderstand ? 1 : 0);
            writeSized(out, header.value, switchToAmf3);
        }
        out.uint16(countOf(packet.messages));
        for (const auto& message : packet.messages) {
            writeShortString(out, message.targetUri);
            writeShortString(out, message.responseUri);
            writeSized(out, message.body, switchToAmf3);
        }
        return std::move(out.bytes());
    } catch (const DataError& error) {
        return Failure{error.what()};
    }
}

} // namespace engine
