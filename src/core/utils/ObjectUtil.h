#pragma once

#include <typeindex>
#include <typeinfo>

#include "core/vos/DeclaredFields.h"
#include "engine/data/Value.h"

namespace core {

/// Copying, merging and cloning plain data, and the same for typed records with declared fields.
class ObjectUtil {
public:
    ObjectUtil() = delete;

    template <class T>
    static std::type_index getClass(const T& instance) {
        return typeid(instance);
    }

    /// True for a missing value and for a list or object without members.
    static bool isEmptyObject(const engine::Value& value);

    /// A deep copy, in which a part that occurs twice occurs twice, shared, as in the value.
    /// Undefined for an empty value, not an empty copy.
    static engine::Value cloneObject(const engine::Value& value);

    /// Copies members of the source onto a plain object: with `onlyDeclared`, only those that the
    /// target already has; without `overwrite`, only onto members that are missing or blank
    /// (null, 0, not-a-number, false or ""). Changes the target in place.
    static void fromObject(engine::Value target, const engine::Value& source,
                           bool onlyDeclared = true, bool overwrite = true);

    /// The same onto a typed record, which takes only what it declares whatever `onlyDeclared`
    /// says; with both switches on, this is the declared-field copy.
    template <engine::HasFields T>
    static void fromObject(T& target, const engine::Value& source,
                           [[maybe_unused]] bool onlyDeclared = true, bool overwrite = true) {
        copyDeclared(target, source, overwrite);
    }

    /// A plain object declares no fields, so with `declaredOnly` this gives an empty object;
    /// otherwise the clone. Undefined for a missing value.
    static engine::Value toObject(const engine::Value& value, bool declaredOnly = true);

    /// With `declaredOnly`, the record's public fields as `toObject` of a value object gives
    /// them; otherwise a deep copy of its fields and settable properties.
    template <engine::HasFields T>
    static engine::Value toObject(const T& value, bool declaredOnly = true) {
        return declaredOnly ? declaredObject(value) : everyDeclaredMember(value);
    }

    /// Writes every member of the source onto the target, overwriting; nothing when either is
    /// missing.
    static void mergeObjects(const engine::Value& source, engine::Value target);
};

} // namespace core
