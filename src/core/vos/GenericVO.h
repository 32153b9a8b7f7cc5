#pragma once

#include "core/vos/DeclaredFields.h"

namespace core {

/// The base of the value objects: records that are filled from plain data (a row of the game
/// data, a server answer, a stored record) and turned back into it.
///
/// A value object declares its fields once, after the class, and lists its settable properties
/// in `properties()` (see `DeclaredFields.h`):
///
///     struct HelperVO : GenericVO<HelperVO> {
///         std::string name;
///         int amount = 0;
///     };
///     BOOST_DESCRIBE_STRUCT(HelperVO, (), (name, amount))
///
/// A value object that extends another passes it as `Base` and names it in its description.
/// Fields start at their declared initial values. A text stands empty where data says null; a
/// `Value` field starts undefined unless it is given `= nullptr`.
/// What a value object stands on when it extends no other.
struct NoValueObject {};

template <class Derived, class Base = NoValueObject>
class GenericVO : public Base {
public:
    /// A new object at its initial values, then filled from the data.
    static Derived from(const engine::Value& data) {
        Derived made{};
        made.fromObject(data);
        return made;
    }

    /// Copies each member of the data that names a declared field or property; others are
    /// dropped, and fields that the data does not name keep their values.
    void fromObject(const engine::Value& data) { copyDeclared(self(), data); }

    /// One member for each public field, properties left out. Lists and objects that fields
    /// hold are shared with this object, not copied.
    engine::Value toObject() const { return declaredObject(self()); }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    const Derived& self() const { return static_cast<const Derived&>(*this); }
};

} // namespace core
