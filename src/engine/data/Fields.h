#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/base/Numbers.h"
#include "engine/data/Value.h"

/// The table of a struct's fields is declared once, after the struct, and a misspelt field does
/// not compile:
///
///     struct LevelVO {
///         int number = 0;
///         std::vector<TaskVO> tasks;
///     };
///     BOOST_DESCRIBE_STRUCT(LevelVO, (), (number, tasks))
///
/// A struct that adds fields to another names its base in the middle brackets, and inherits its
/// base's fields. Fields are numbers (double, int, std::uint32_t), bool, std::string, Value,
/// structs with tables of their own, and vectors of those.
namespace engine {

template <class T>
concept HasFields = boost::describe::has_describe_members<T>::value;

template <HasFields T>
void copyFields(T& target, const Value& source);
template <HasFields T>
Value toValue(const T& source);

namespace fields {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
inline constexpr bool UNSUPPORTED = false;

/// The public fields of the struct and of its described bases.
template <class T>
using Members = boost::describe::describe_members<T, boost::describe::mod_public |
                                                         boost::describe::mod_inherited>;

/// Converts the value to the field's type, as a script assigns to a typed field.
template <class Field>
void assign(Field& field, const Value& value) {
    if constexpr (std::is_same_v<Field, double>) {
        field = value.asNumber();
    } else if constexpr (std::is_same_v<Field, int>) {
        field = value.asInt();
    } else if constexpr (std::is_same_v<Field, std::uint32_t>) {
        field = toUint(value.asNumber());
    } else if constexpr (std::is_same_v<Field, bool>) {
        field = value.asBool();
    } else if constexpr (std::is_same_v<Field, std::string>) {
        field = value.asText();
    } else if constexpr (std::is_same_v<Field, Value>) {
        field = value;
    } else if constexpr (IsVector<Field>::value) {
        field.clear();
        for (const Value& item : value.items()) {
            assign(field.emplace_back(), item);
        }
    } else if constexpr (HasFields<Field>) {
        field = Field{};
        copyFields(field, value);
    } else {
        static_assert(UNSUPPORTED<Field>, "This type of field cannot be copied from a Value.");
    }
}

template <class Field>
Value convert(const Field& field) {
    if constexpr (IsVector<Field>::value) {
        Value list = Value::list();
        for (const auto& item : field) {
            list.push(convert(item));
        }
        return list;
    } else if constexpr (HasFields<Field>) {
        return toValue(field);
    } else {
        return Value(field);
    }
}

} // namespace fields

/// Copies each member of the source that the target declares, converted to the field's type.
/// Other members are dropped, and fields that the source does not name keep their values.
template <HasFields T>
void copyFields(T& target, const Value& source) {
    if (!source.isObject()) {
        return;
    }
    boost::mp11::mp_for_each<fields::Members<T>>([&](auto member) {
        if (const Value* value = source.find(member.name)) {
            fields::assign(target.*member.pointer, *value);
        }
    });
}

/// A new object with one member for each declared field. Values held by fields are shared.
template <HasFields T>
Value toValue(const T& source) {
    Value object = Value::object();
    boost::mp11::mp_for_each<fields::Members<T>>(
        [&](auto member) { object.set(member.name, fields::convert(source.*member.pointer)); });
    return object;
}

/// A struct at its declared initial values, then filled from the source.
template <HasFields T>
T fromValue(const Value& source) {
    T made{};
    copyFields(made, source);
    return made;
}

} // namespace engine
