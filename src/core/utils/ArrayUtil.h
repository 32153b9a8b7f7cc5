#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/data/Value.h"

namespace core {

/// How an element of a list gives its number: the element itself, one of its members by name, or
/// a function of the element. Values are read as a number field takes them, so the text "9" counts
/// as 9, and a missing member, an object or a text that is no number gives not-a-number.
class ElementKey {
public:
    ElementKey() = default;
    ElementKey(std::string member) : _key(std::move(member)) {}
    ElementKey(const char* member) : _key(std::string(member)) {}
    template <class Function>
    requires std::is_invocable_r_v<double, Function&, const engine::Value&> ElementKey(Function of)
        : _key(std::function<double(const engine::Value&)>(std::move(of))) {}

    /// Not-a-number when the element has no number under this key.
    double of(const engine::Value& element) const;

private:
    std::variant<std::monostate, std::string, std::function<double(const engine::Value&)>> _key;
};

/// Operations on `Value` lists. Two elements are equal when they are the same list or object, or
/// the same kind of plain value with the same content; not-a-number equals nothing.
///
/// The operations that change a list take it by value: a `Value` is a handle, so the change is
/// seen by every holder of the list.
class ArrayUtil {
public:
    ArrayUtil() = delete;

    /// A shuffled copy; the list itself is unchanged.
    static engine::Value shuffle(const engine::Value& list);
    /// Undefined for a missing or empty list.
    static engine::Value getRandomElement(engine::Value list, bool remove = false);
    /// The items of a list, or the member values of an object, in their order.
    static engine::Value toArray(const engine::Value& collection);
    /// A shallow copy; undefined for anything that is not a list.
    static engine::Value copyArray(const engine::Value& list);
    /// Each value at its first occurrence only.
    static engine::Value createUniqueCopy(const engine::Value& list);
    static bool arraysAreEqual(const engine::Value& a, const engine::Value& b);
    static bool arrayContainsValue(const engine::Value& list, const engine::Value& value);
    /// Takes out every element equal to the value; the others keep their order.
    static void removeValueFromArray(engine::Value list, const engine::Value& value);

    /// The first element with the largest number; elements without a number are passed over, and
    /// a list with none gives undefined.
    static engine::Value getMaxElement(const engine::Value& list, const ElementKey& key = {});
    static engine::Value getMinElement(const engine::Value& list, const ElementKey& key = {});
    /// The numbers added and divided by the whole length, so that an element without a number
    /// counts as 0; rounded half up when asked. Not-a-number for an empty list.
    static double getAvgValue(const engine::Value& list, const ElementKey& key = {},
                              bool round = false);

    /// The equality that every operation here uses.
    static bool areEqual(const engine::Value& a, const engine::Value& b);
};

} // namespace core
