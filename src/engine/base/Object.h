#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "engine/base/Actor.h"

namespace engine {

/// A reference-counted actor that sends events; the base of every display object.
///
/// Disposing is not freeing. `dispose` ends what the object waits for and lets go of what it holds,
/// and may run inside the object's own handler. The memory goes once no `Ref` is left, and then
/// only between two callbacks of the clock, so a plain pointer is good until control returns there.
class Object : public Actor, public EventDispatcher {
public:
    /// Does nothing the second time.
    void dispose();
    bool isDisposed() const { return hasEnded(); }

    /// Frees the objects that nothing refers to any more. The clock calls it when that is safe.
    static void freeUnreferenced();

protected:
    /// The second step of `make`, when the object is whole and virtual calls reach its own class.
    virtual void onCreate() {}

    /// Lets go of what the object holds. Its listeners, timers and tweens have already ended.
    /// An override calls its base last.
    virtual void onDispose() {}

private:
    friend class RefBase;
    void release();

    int _references = 0;
    bool _awaitsFreeing = false;
};

/// The counting behind `Ref`, which needs no more than a declaration of the class it refers to.
class RefBase {
protected:
    RefBase() = default;
    explicit RefBase(Object* object) : _object(object) {
        if (_object) {
            ++_object->_references;
        }
    }
    RefBase(const RefBase& other) : RefBase(other._object) {}
    RefBase(RefBase&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    // Two overloads, not one by value: a derived `Ref` may not make a temporary `RefBase`.
    RefBase& operator=(const RefBase& other) {
        RefBase copy(other);
        std::swap(_object, copy._object);
        return *this;
    }
    RefBase& operator=(RefBase&& other) noexcept {
        RefBase moved(std::move(other));
        std::swap(_object, moved._object);
        return *this;
    }
    ~RefBase() {
        if (_object) {
            _object->release();
        }
    }

    void finishCreating() { _object->onCreate(); }

    Object* _object = nullptr;
};

/// Keeps an object's memory, disposed of or not. It converts to and from a plain pointer, which is
/// what functions take.
template <class T>
class Ref : RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(U* object) : RefBase(static_cast<T*>(object)) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(_object); }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

    /// Disposes of the object, if there is one, and lets go of it.
    void dispose() {
        if (const Ref held = std::move(*this); held._object) {
            held._object->dispose();
        }
    }

private:
    template <class U, class... Arguments>
    friend Ref<U> make(Arguments&&... arguments);
};

/// The one way to make an object: it is constructed, and then its `onCreate` runs.
template <class T, class... Arguments>
Ref<T> make(Arguments&&... arguments) {
    Ref<T> object(new T(std::forward<Arguments>(arguments)...));
    object.finishCreating();
    return object;
}

/// Points at an object without keeping it, and reads as null once it is disposed of or gone.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) : _object(object), _lifetime(object ? object->lifetime() : Lifetime()) {}
    template <class U>
    Weak(const Ref<U>& object) : Weak(object.get()) {}

    T* get() const { return _lifetime.isAlive() ? _object : nullptr; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    T* _object = nullptr;
    Lifetime _lifetime;
};

} // namespace engine
