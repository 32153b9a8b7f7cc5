#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

/// The plain data of the game: the game-data file, the server's answers, the local store and the
/// launch parameters. A value is undefined, null, a Boolean, a number, a text (UTF-8), a date, a
/// list, an object (members by name, kept in the order they were first set) or a byte array.
///
/// Lists, objects and byte arrays are shared when a value is copied, as objects are in a script;
/// `clone` makes a deep copy. Reading never throws and never changes anything: a missing member,
/// an index out of range or a question put to the wrong kind of value gives undefined.
class Value {
public:
    enum class Type : std::uint8_t {
        Undefined,
        Null,
        Boolean,
        Number,
        Text,
        Date,
        List,
        Object,
        Bytes
    };
    using Member = std::pair<std::string, Value>;

    Value() = default;
    Value(std::nullptr_t) : _content(nullptr) {}
    Value(bool flag) : _content(flag) {}
    Value(double number) : _content(number) {}
    template <class Integer>
    requires(std::integral<Integer> && !std::same_as<Integer, bool>) Value(Integer number)
        : _content(static_cast<double>(number)) {}
    Value(const char* text) : _content(std::string(text)) {}
    Value(std::string text) : _content(std::move(text)) {}
    Value(std::string_view text) : _content(std::string(text)) {}
    // A pointer would otherwise become a Boolean.
    Value(const void*) = delete;

    static Value object(std::initializer_list<Member> members = {});
    static Value list(std::initializer_list<Value> items = {});
    static Value date(double millisecondsSince1970);
    static Value byteArray(Bytes content);

    Type type() const { return static_cast<Type>(_content.index()); }
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Boolean; }
    bool isNumber() const { return type() == Type::Number; }
    bool isText() const { return type() == Type::Text; }
    bool isDate() const { return type() == Type::Date; }
    bool isList() const { return type() == Type::List; }
    bool isObject() const { return type() == Type::Object; }
    bool isBytes() const { return type() == Type::Bytes; }

    /// False for undefined, null, false, 0, not-a-number and the empty text; true otherwise.
    bool asBool() const;
    /// Texts are read whole; null and false give 0, true 1, a date its milliseconds, and anything
    /// else not-a-number.
    double asNumber() const;
    /// `asNumber` cut toward zero and wrapped to 32 bits; not-a-number gives 0.
    int asInt() const;
    /// A text as it stands, a number as its shortest decimal text, a Boolean as "true" or "false";
    /// the empty text for anything else.
    std::string asText() const;
    /// The bytes of a byte array; empty for anything else.
    const Bytes& asBytes() const;

    /// A member of an object, or a named member of a list.
    const Value& operator[](std::string_view name) const;
    const Value& operator[](std::size_t index) const;
    /// The member itself, or null when there is none: tells a missing member from an undefined one.
    const Value* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }

    /// The items of a list, or the members of an object; 0 for anything else.
    std::size_t size() const;
    const std::vector<Value>& items() const;
    /// The members of an object, or the named members of a list, in the order first set.
    const std::vector<Member>& members() const;

    // Building. On a value of another kind these do nothing.
    void set(std::string_view name, Value value);
    /// Lists grow to reach the index, with undefined items.
    void set(std::size_t index, Value value);
    void push(Value value);
    bool erase(std::string_view name);
    /// Empties a list or an object.
    void clear();

    /// The class name an object was sent with; empty for plain objects.
    const std::string& className() const;
    void setClassName(std::string name);

    /// The list, object or byte array that copies of this value share; null for plain values.
    const void* identity() const;
    /// A copy that shares nothing with this value. Parts that occur twice in it, and cycles, occur
    /// the same way in the copy.
    Value clone() const;

    /// Deep equality: the same kind and the same content, not-a-number included. Cycles compare
    /// equal where they meet.
    friend bool operator==(const Value& a, const Value& b);

private:
    struct Undefined {};
    struct Date {
        double milliseconds;
    };
    struct ListData;
    struct ObjectData;
    friend struct ValueAccess;

    std::variant<Undefined, std::nullptr_t, bool, double, std::string, Date,
                 std::shared_ptr<ListData>, std::shared_ptr<ObjectData>, std::shared_ptr<Bytes>>
        _content;
};

/// Empties every list and object that can be reached from the value. Shared data lives as long as
/// something holds it, so a cycle is freed only once it is broken this way.
void dismantle(const Value& value);

/// Empties each of the parts that cannot be reached from the root. A reader calls it for the
/// lists and objects it made but left out of what it gives, such as a member set twice, so that
/// cycles among them are freed.
void releaseUnreachable(const std::vector<Value>& parts, const Value& root);

} // namespace engine
