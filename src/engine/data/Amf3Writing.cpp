/*
 * Writes a `Value` tree as AMF3, marker first, then a header and the content. `value` chooses the
 * form by type and comes back through `list`, `object` and `dynamicMembers` for nested parts.
 * Strings, complex values and traits are numbered in the order of first writing, exactly as a
 * reader numbers them, and later occurrences become indexes. Data that is too deep or too large
 * throws `DataError`, which `write` turns into a `Failure`.
 */
#include <cmath>
#include <unordered_map>

#include "engine/data/Amf3.h"
#include "engine/data/Amf3Markers.h"
#include "engine/data/ByteReader.h"

namespace engine {
namespace {

using namespace amf3;

/// The traits of an object that is written with dynamic members only.
constexpr std::uint32_t DYNAMIC_TRAITS = INLINE | TRAITS_INLINE | TRAITS_DYNAMIC;

// Serves one top-level value, whose parts must stay alive meanwhile, because the object table is
// keyed by their identity.
class Writer {
public:
    explicit Writer(ByteWriter& out) : _out(out) {}

    void value(const Value& value, int depth);

private:
    void u29(std::uint32_t value);
    void length(std::size_t length);
    void number(double number);
    void string(std::string_view text);
    bool wroteBefore(const Value& value);
    void list(const Value& list, int depth);
    void object(const Value& object, int depth);
    void dynamicMembers(const Value& value, int depth);

    ByteWriter& _out;
    std::unordered_map<std::string, std::uint32_t> _strings;
    std::unordered_map<const void*, std::uint32_t> _objects;
    // Kept apart from the size of `_objects`, because dates take a number without entering the
    // map.
    std::uint32_t _objectCount = 0;
    std::unordered_map<std::string, std::uint32_t> _traits;
};

void Writer::value(const Value& value, int depth) {
    if (depth > Amf3::MAX_DEPTH) {
        throw DataError("the data is nested too deeply");
    }
    switch (value.type()) {
    case Value::Type::Undefined:
        return _out.byte(UNDEFINED);
    case Value::Type::Null:
        return _out.byte(NULL_VALUE);
    case Value::Type::Boolean:
        return _out.byte(value.asBool() ? TRUE_VALUE : FALSE_VALUE);
    case Value::Type::Number:
        return number(value.asNumber());
    case Value::Type::Text:
        _out.byte(STRING);
        return string(value.asText());
    case Value::Type::Date:
        // A date takes a place in the object table, though nothing here refers to it again.
        _out.byte(DATE);
        u29(INLINE);
        ++_objectCount;
        return _out.float64(value.asNumber());
    case Value::Type::Bytes:
        _out.byte(BYTE_ARRAY);
        if (!wroteBefore(value)) {
            length(value.asBytes().size());
            _out.append(value.asBytes());
        }
        return;
    case Value::Type::List:
        return list(value, depth);
    case Value::Type::Object:
        return object(value, depth);
    }
}

// Uses the fewest bytes that hold the number: 200 becomes 0x81 0x48, that is 200 >> 7 = 1 with the
// top bit set, then 200 & 0x7F = 72. The four-byte form shifts by 22, 15 and 8, since its last
// byte carries eight bits.
void Writer::u29(std::uint32_t value) {
    if (value >= U29_LIMIT) {
        throw DataError("the data is too large for AMF3");
    }
    if (value < 1u << 7) {
        _out.byte(static_cast<std::uint8_t>(value));
    } else if (value < 1u << 14) {
        _out.byte(static_cast<std::uint8_t>(value >> 7 | 0x80));
        _out.byte(static_cast<std::uint8_t>(value & 0x7F));
    } else if (value < 1u << 21) {
        _out.byte(static_cast<std::uint8_t>(value >> 14 | 0x80));
        _out.byte(static_cast<std::uint8_t>((value >> 7 & 0x7F) | 0x80));
        _out.byte(static_cast<std::uint8_t>(value & 0x7F));
    } else {
        _out.byte(static_cast<std::uint8_t>(value >> 22 | 0x80));
        _out.byte(static_cast<std::uint8_t>((value >> 15 & 0x7F) | 0x80));
        _out.byte(static_cast<std::uint8_t>((value >> 8 & 0x7F) | 0x80));
        _out.byte(static_cast<std::uint8_t>(value & 0xFF));
    }
}

void Writer::length(std::size_t length) {
    // The inline flag takes one of the 29 bits, so lengths must stay below 1 << 28. A length of 5
    // is written as 5 << 1 | 1 = 11.
    if (length >= U29_LIMIT >> 1) {
        throw DataError("the data is too large for AMF3");
    }
    u29(static_cast<std::uint32_t>(length) << 1 | INLINE);
}

void Writer::number(double number) {
    // Negative zero goes out as a double, since an integer would lose its sign. NaN is not equal
    // to itself, so it is not whole, and infinities fail the range check below.
    const bool whole = number == std::trunc(number) && !(number == 0 && std::signbit(number));
    if (whole && number >= INTEGER_MIN && number <= INTEGER_MAX) {
        _out.byte(INTEGER);
        // The cast goes through a signed type because converting a negative double straight to
        // unsigned is undefined. -1 becomes 0x1FFFFFFF after the mask.
        u29(static_cast<std::uint32_t>(static_cast<std::int32_t>(number)) & U29_MASK);
    } else {
        _out.byte(DOUBLE);
        _out.float64(number);
    }
}

void Writer::string(std::string_view text) {
    // The empty text is written inline and never numbered, as the reader expects.
    if (text.empty()) {
        return u29(INLINE);
    }
    // The size is taken before the insertion, so the first text gets index 0.
    const auto [entry, added] =
        _strings.emplace(std::string(text), static_cast<std::uint32_t>(_strings.size()));
    if (!added) {
        return u29(entry->second << 1);
    }
    length(text.size());
    _out.append(text);
}

/// Writes the reference when the list, object or byte array was written before, and otherwise
/// gives it the next place in the object table.
bool Writer::wroteBefore(const Value& value) {
    // The number is given before the content is written. A container inside itself is therefore
    // found here and becomes a reference, which ends the recursion.
    const auto [entry, added] = _objects.emplace(value.identity(), _objectCount);
    if (!added) {
        u29(entry->second << 1);
        return true;
    }
    ++_objectCount;
    return false;
}

void Writer::list(const Value& list, int depth) {
    _out.byte(ARRAY);
    if (wroteBefore(list)) {
        return;
    }
    length(list.size());
    // The named part and its closing empty name come between the length and the dense items, the
    // order in which the reader takes them.
    dynamicMembers(list, depth);
    for (const Value& item : list.items()) {
        value(item, depth + 1);
    }
}

void Writer::object(const Value& object, int depth) {
    _out.byte(OBJECT);
    if (wroteBefore(object)) {
        return;
    }
    // Traits are told apart by class name alone. That is enough because no sealed members are
    // written: each object carries its own names.
    const auto [entry, added] =
        _traits.emplace(object.className(), static_cast<std::uint32_t>(_traits.size()));
    if (added) {
        u29(DYNAMIC_TRAITS);
        string(object.className());
    } else {
        // The traits index sits above two flag bits, of which only the lower is set: index 3 gives
        // 3 << 2 | 1 = 13.
        u29(entry->second << TRAITS_REFERENCE_BITS | INLINE);
    }
    dynamicMembers(object, depth);
}

// A member without a name cannot be written, since the empty name ends the list.
void Writer::dynamicMembers(const Value& value, int depth) {
    for (const auto& [name, member] : value.members()) {
        if (!name.empty()) {
            string(name);
            this->value(member, depth + 1);
        }
    }
    // Needed even when there are no members, or the reader would take what follows for a name.
    string("");
}

} // namespace

void Amf3::writeTo(ByteWriter& writer, const Value& value, int depth) {
    // A new writer for each call starts with empty tables, so references never reach outside this
    // value.
    Writer(writer).value(value, depth);
}

Result<Bytes> Amf3::write(const Value& value) {
    try {
        ByteWriter writer;
        writeTo(writer, value, 0);
        // `bytes` returns a reference, so without the move the whole buffer would be copied.
        return std::move(writer.bytes());
    } catch (const DataError& error) {
        return Failure{error.what()};
    }
}

} // namespace engine
