/*
 * Tests, clones and merges plain data values, treating undefined and null alike as missing.
 */
#include "core/utils/ObjectUtil.h"

namespace core {
namespace {

bool isMissing(const engine::Value& value) {
    return value.isUndefined() || value.isNull();
}

} // namespace

bool ObjectUtil::isEmptyObject(const engine::Value& value) {
    if (isMissing(value)) {
        return true;
    }
    const bool isCollection = value.isList() || value.isObject();
    // A plain value such as 0 or "" is not empty here; only a missing value or a memberless
    // collection is.
    return isCollection && value.size() == 0 && value.members().empty();
}

engine::Value ObjectUtil::cloneObject(const engine::Value& value) {
    return isEmptyObject(value) ? engine::Value() : value.clone();
}

// From {a: 1, b: 2, c: 3} onto {a: 0, b: 5}, the defaults give {a: 1, b: 2}. Without overwrite, b
// keeps 5; without onlyDeclared, c is added too.
void ObjectUtil::fromObject(engine::Value target, const engine::Value& source, bool onlyDeclared,
                            bool overwrite) {
    for (const auto& [name, value] : source.members()) {
        const engine::Value* current = target.find(name);
        const bool declared = !onlyDeclared || current != nullptr;
        const bool open = overwrite || current == nullptr || !current->asBool();
        if (declared && open) {
            target.set(name, value);
        }
    }
}

engine::Value ObjectUtil::toObject(const engine::Value& value, bool declaredOnly) {
    if (isMissing(value)) {
        return {};
    }
    return declaredOnly ? engine::Value::object() : cloneObject(value);
}

void ObjectUtil::mergeObjects(const engine::Value& source, engine::Value target) {
    if (isMissing(source) || isMissing(target)) {
        return;
    }
    for (const auto& [name, value] : source.members()) {
        target.set(name, value);
    }
}

} // namespace core
