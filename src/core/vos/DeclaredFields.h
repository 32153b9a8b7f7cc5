#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/base/Geometry.h"
#include "engine/data/Fields.h"

namespace engine {
// A point is carried in data as an object with x and y, a rectangle with its size as well.
BOOST_DESCRIBE_STRUCT(Point, (), (x, y))
BOOST_DESCRIBE_STRUCT(Rectangle, (), (x, y, width, height))
} // namespace engine

namespace core {

/// A settable property: a pair of get and set operations that the copy from data fills like a
/// field, but that `toObject` leaves out, since the value it gives is worked out.
template <class Owner, class Type, class Argument>
struct Property {
    std::string_view name;
    Type (Owner::*get)() const;
    void (Owner::*set)(Argument);
};

/// A class lists its settable properties, its bases' included, in a static `properties()`:
///
///     static auto properties() { return std::tuple{property("position", &LevelVO::position,
///                                                           &LevelVO::setPosition)}; }
template <class Owner, class Type, class Argument>
constexpr Property<Owner, Type, Argument> property(std::string_view name,
                                                   Type (Owner::*get)() const,
                                                   void (Owner::*set)(Argument)) {
    return {name, get, set};
}

template <class T>
concept HasProperties = requires {
    std::tuple_size<decltype(T::properties())>::value;
};

namespace declared {

template <class T>
auto propertiesOf() {
    if constexpr (HasProperties<T>) {
        return T::properties();
    } else {
        return std::tuple{};
    }
}

/// Calls the function with each settable property of the class.
template <class T, class Function>
void forEachProperty(Function&& function) {
    std::apply([&](const auto&... properties) { (function(properties), ...); }, propertiesOf<T>());
}

/// Whether a field or property holds nothing that counts: null, 0, not-a-number, false or "".
template <class Type>
bool isBlank(const Type& value) {
    return !engine::fields::convert(value).asBool();
}

template <class Target, class Owner, class Type, class Argument>
void assignProperty(Target& target, const Property<Owner, Type, Argument>& property,
                    const engine::Value& value) {
    std::remove_cvref_t<Argument> converted{};
    engine::fields::assign(converted, value);
    (target.*property.set)(std::move(converted));
}

} // namespace declared

/// The declared-field copy: each member of the source that names a public field or settable
/// property of the target is converted to its type and assigned, even when it is null or 0.
/// Other members are dropped, and fields that the source does not name keep their values.
/// Without `overwrite`, only fields that are blank are filled.
template <engine::HasFields T>
void copyDeclared(T& target, const engine::Value& source, bool overwrite = true) {
    if (!source.isObject()) {
        return;
    }
    boost::mp11::mp_for_each<engine::fields::Members<T>>([&](auto member) {
        const engine::Value* value = source.find(member.name);
        if (value && (overwrite || declared::isBlank(target.*member.pointer))) {
            engine::fields::assign(target.*member.pointer, *value);
        }
    });
    declared::forEachProperty<T>([&](const auto& property) {
        const engine::Value* value = source.find(property.name);
        if (value && (overwrite || declared::isBlank((target.*property.get)()))) {
            declared::assignProperty(target, property, *value);
        }
    });
}

/// One member for each public field; lists and objects held by fields are shared.
template <engine::HasFields T>
engine::Value declaredObject(const T& source) {
    return engine::toValue(source);
}

/// One member for each public field and each settable property, nothing shared with the source.
template <engine::HasFields T>
engine::Value everyDeclaredMember(const T& source) {
    engine::Value object = engine::toValue(source);
    declared::forEachProperty<T>([&](const auto& property) {
        object.set(property.name, engine::fields::convert((source.*property.get)()));
    });
    return object.clone();
}

} // namespace core
