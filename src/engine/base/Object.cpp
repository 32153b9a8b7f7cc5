#include "engine/base/Object.h"

#include <vector>

namespace engine {
namespace {

std::vector<Object*>& unreferenced() {
    // Never destroyed: a static `Ref` may let go of its object late in the program's exit.
    static auto* objects = new std::vector<Object*>;
    return *objects;
}

} // namespace

void Object::dispose() {
    if (isDisposed()) {
        return;
    }
    end();
    onDispose();
    removeEventListeners();
}

void Object::release() {
    if (--_references == 0 && !std::exchange(_awaitsFreeing, true)) {
        unreferenced().push_back(this);
    }
}

void Object::freeUnreferenced() {
    std::vector<Object*>& objects = unreferenced();
    while (!objects.empty()) {
        Object* object = objects.back();
        objects.pop_back();
        // It may have been taken up again since, through a plain pointer.
        if (object->_references == 0) {
            object->end();
            delete object;
        } else {
            object->_awaitsFreeing = false;
        }
    }
}

} // namespace engine
