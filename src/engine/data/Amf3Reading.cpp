/*
 * Turns AMF3 bytes into a `Value` tree by recursive descent: one marker byte picks a method, and
 * containers call back into `value` with a greater depth. Three tables grow as inline strings,
 * complex values and traits are met, and a later reference is an index into one of them, so the
 * order of insertion is part of the format. Bad input throws `DataError` from any level.
 * `readFrom` then frees the partial values and passes the error on, while `read` turns it into a
 * `Failure`.
 */
#include <memory>
#include <unordered_map>

#include "engine/data/Amf3.h"
#include "engine/data/Amf3Markers.h"
#include "engine/data/ByteReader.h"

namespace engine {
namespace {

using namespace amf3;

/// A reference may copy a text that was read once. Copies are allowed up to this many times the
/// size of the input, so that a small hostile input cannot ask for a huge amount of memory.
constexpr std::size_t COPIED_TEXT_PER_BYTE = 64;
// Input of 1000 bytes may copy 1048576 + 64 * 1000 = 1112576 bytes of text.
constexpr std::size_t COPIED_TEXT_ALWAYS_ALLOWED = 1 << 20;

// The shape shared by objects of one class: the values of sealed members follow in the order of
// `sealed`, without their names.
struct Traits {
    std::string className;
    std::vector<std::string> sealed;
    bool dynamic = false;
};

// Holds the reference tables of one top-level value. Every nested value must go through the same
// reader, or its references would index the wrong tables.
class Reader {
public:
    explicit Reader(ByteReader& in)
        : _in(in), _copyAllowance(COPIED_TEXT_ALWAYS_ALLOWED + COPIED_TEXT_PER_BYTE * in.left()) {}

    Value value(int depth);
    /// Frees what was read so far, cycles included.
    void abandon();
    /// Frees what was read but is not part of the value.
    void releaseUnreachable(const Value& value) { engine::releaseUnreachable(_objects, value); }

private:
    // Seven bits are taken from each byte while the top bit is set, so 0x81 0x00 gives 1 << 7 | 0
    // = 128.
    std::uint32_t u29();
    double integer();
    std::string string();
    Value reference(std::uint32_t header);
    Value date();
    Value xml();
    Value byteArray();
    Value array(int depth);
    Value object(int depth);
    std::shared_ptr<const Traits> traits(std::uint32_t header);
    Value vector(Marker marker, int depth);
    Value remember(Value value);
    void chargeCopy(std::size_t size);

    ByteReader& _in;
    std::size_t _copyAllowance;
    std::vector<std::string> _strings;
    // Lists, objects, dates, XML, byte arrays and vectors share this one numbering, in the order
    // in which they begin.
    std::vector<Value> _objects;
    std::vector<std::shared_ptr<const Traits>> _traits;
};

Value Reader::value(int depth) {
    if (depth > Amf3::MAX_DEPTH) {
        throw DataError("the data is nested too deeply");
    }
    const auto marker = static_cast<Marker>(_in.byte());
    switch (marker) {
    case UNDEFINED:
        return {};
    case NULL_VALUE:
        return nullptr;
    case FALSE_VALUE:
        return false;
    case TRUE_VALUE:
        return true;
    case INTEGER:
        return integer();
    case DOUBLE:
        return _in.float64();
    case STRING:
        return string();
    case XML_DOCUMENT:
    case XML:
        return xml();
    case DATE:
        return date();
    case ARRAY:
        return array(depth);
    case OBJECT:
        return object(depth);
    case BYTE_ARRAY:
        return byteArray();
    case VECTOR_INT:
    case VECTOR_UINT:
    case VECTOR_DOUBLE:
    case VECTOR_OBJECT:
        return vector(marker, depth);
    // A marker without a case, `DICTIONARY` included, ends the read, since the length of its data
    // is not known here.
    default:
        throw DataError("unknown AMF3 marker " + std::to_string(marker));
    }
}

std::uint32_t Reader::u29() {
    std::uint32_t value = 0;
    for (int index = 0; index < 3; ++index) {
        const std::uint8_t byte = _in.byte();
        value = value << 7 | (byte & 0x7F);
        if (!(byte & 0x80)) {
            return value;
        }
    }
    // A fourth byte has no continuation bit: all eight bits count, which makes 3 * 7 + 8 = 29.
    return value << 8 | _in.byte();
}

double Reader::integer() {
    const std::uint32_t bits = u29();
    // Bit 28 is the sign. 0x1FFFFFFF is 536870911, and less 536870912 it gives -1.
    return bits & (U29_LIMIT >> 1) ? static_cast<double>(bits) - U29_LIMIT : bits;
}

std::string Reader::string() {
    const std::uint32_t header = u29();
    if (!(header & INLINE)) {
        const std::uint32_t index = header >> 1;
        if (index >= _strings.size()) {
            throw DataError("a string reference points nowhere");
        }
        chargeCopy(_strings[index].size());
        return _strings[index];
    }
    std::string text = _in.text(header >> 1);
    // The empty text takes no place in the table. Adding it would shift the index of each later
    // string.
    if (!text.empty()) {
        _strings.push_back(text);
    }
    return text;
}

Value Reader::reference(std::uint32_t header) {
    const std::uint32_t index = header >> 1;
    if (index >= _objects.size()) {
        throw DataError("an object reference points nowhere");
    }
    // Only texts, which come from XML here, are charged.
    chargeCopy(_objects[index].isText() ? _objects[index].asText().size() : 0);
    return _objects[index];
}

Value Reader::date() {
    const std::uint32_t header = u29();
    return header & INLINE ? remember(Value::date(_in.float64())) : reference(header);
}

Value Reader::xml() {
    const std::uint32_t header = u29();
    return header & INLINE ? remember(_in.text(header >> 1)) : reference(header);
}

Value Reader::byteArray() {
    const std::uint32_t header = u29();
    if (!(header & INLINE)) {
        return reference(header);
    }
    const auto bytes = _in.take(header >> 1);
    return remember(Value::byteArray(Bytes(bytes.begin(), bytes.end())));
}

Value Reader::array(int depth) {
    const std::uint32_t header = u29();
    if (!(header & INLINE)) {
        return reference(header);
    }
    // The list enters the table before its members are read, so that they can refer back to it and
    // get the numbers after it.
    Value list = remember(Value::list());
    for (std::string name = string(); !name.empty(); name = string()) {
        list.set(name, value(depth + 1));
    }
    const std::uint32_t count = header >> 1;
    // Each item takes at least its marker byte, so a count greater than the bytes left is refused
    // before the loop.
    _in.expect(count);
    for (std::uint32_t index = 0; index < count; ++index) {
        list.push(value(depth + 1));
    }
    return list;
}

Value Reader::object(int depth) {
    const std::uint32_t header = u29();
    if (!(header & INLINE)) {
        return reference(header);
    }
    // The shared pointer keeps the traits alive while nested objects make `_traits` grow.
    const auto kind = traits(header);
    Value object = remember(Value::object());
    object.setClassName(kind->className);
    for (const std::string& name : kind->sealed) {
        // The name is copied from the traits into each object, though the input holds it only
        // once, so it counts as a copied text.
        chargeCopy(name.size());
        // A member without a name could not be written again, and no class declares one.
        Value member = value(depth + 1);
        if (!name.empty()) {
            object.set(name, std::move(member));
        }
    }
    if (kind->dynamic) {
        // Name and value pairs follow until an empty name.
        for (std::string name = string(); !name.empty(); name = string()) {
            object.set(name, value(depth + 1));
        }
    }
    return object;
}

// With header 0x23 the traits are inline and not dynamic, and 0x23 >> 4 = 2 sealed names follow
// the class name. A reference keeps its index above the two lowest bits.
std::shared_ptr<const Traits> Reader::traits(std::uint32_t header) {
    if (!(header & TRAITS_INLINE)) {
        const std::uint32_t index = header >> TRAITS_REFERENCE_BITS;
        if (index >= _traits.size()) {
            throw DataError("a traits reference points nowhere");
        }
        return _traits[index];
    }
    if (header & TRAITS_EXTERNALIZABLE) {
        throw DataError("the externalizable class '" + string() + "' cannot be read");
    }
    auto made = std::make_shared<Traits>();
    made->dynamic = header & TRAITS_DYNAMIC;
    made->className = string();
    const std::uint32_t count = header >> TRAITS_FLAG_BITS;
    _in.expect(count);
    for (std::uint32_t index = 0; index < count; ++index) {
        made->sealed.push_back(string());
    }
    _traits.push_back(made);
    return made;
}

Value Reader::vector(Marker marker, int depth) {
    const std::uint32_t header = u29();
    if (!(header & INLINE)) {
        return reference(header);
    }
    const std::uint32_t count = header >> 1;
    _in.byte(); // Whether the vector had a fixed length, which a list does not keep.
    Value list = remember(Value::list());
    if (marker == VECTOR_OBJECT) {
        // The name must still be read: it moves the position on and may take a place in the string
        // table.
        string(); // The type of the items.
    }
    // The fewest bytes an item can take: 8 for a double, 4 for an integer, and 1 for the marker of
    // any other value.
    const std::size_t itemSize = marker == VECTOR_DOUBLE ? 8 : marker == VECTOR_OBJECT ? 1 : 4;
    _in.expect(static_cast<std::uint64_t>(count) * itemSize);
    for (std::uint32_t index = 0; index < count; ++index) {
        switch (marker) {
        case VECTOR_INT:
            // The bytes FF FF FF FF give -1 here and 4294967295 in the unsigned case.
            list.push(static_cast<std::int32_t>(_in.uint32()));
            break;
        case VECTOR_UINT:
            list.push(_in.uint32());
            break;
        case VECTOR_DOUBLE:
            list.push(_in.float64());
            break;
        default:
            list.push(value(depth + 1));
        }
    }
    return list;
}

// Containers that refer to each other would keep themselves alive, so each entry of the table is
// taken apart, not just dropped.
void Reader::abandon() {
    for (const Value& made : _objects) {
        dismantle(made);
    }
}

Value Reader::remember(Value value) {
    _objects.push_back(value);
    return value;
}

// Comparing before subtracting keeps the unsigned allowance from wrapping.
void Reader::chargeCopy(std::size_t size) {
    if (size > _copyAllowance) {
        throw DataError("the data refers to its texts too often");
    }
    _copyAllowance -= size;
}

} // namespace

Value Amf3::readFrom(ByteReader& reader, int depth) {
    Reader amf3(reader);
    try {
        Value value = amf3.value(depth);
        // A value may be in the table but not in the result, such as the value of a sealed member
        // without a name.
        amf3.releaseUnreachable(value);
        return value;
    } catch (const DataError&) {
        amf3.abandon();
        throw;
    }
}

Result<Value> Amf3::read(std::span<const std::uint8_t> bytes) {
    try {
        ByteReader reader(bytes);
        Value value = readFrom(reader, 0);
        // The tables are gone by now, so a value followed by more bytes is taken apart from its
        // root.
        if (!reader.atEnd()) {
            dismantle(value);
            return Failure{"bytes follow the AMF3 value"};
        }
        return value;
    } catch (const DataError& error) {
        return Failure{error.what()};
    }
}

} // namespace engine
