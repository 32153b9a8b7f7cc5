#pragma once

#include <cassert>
#include <utility>

namespace engine {

/// Makes the newest living instance of a service the one that everybody uses.
///
/// This is how time, chance and the host are injected: a program or a test constructs the ones it
/// wants before anything else, and destroys them in the opposite order.
template <class Service>
class Current {
public:
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;

    static bool exists() { return _current != nullptr; }

    static Service& current() {
        assert(exists());
        return static_cast<Service&>(*_current);
    }

protected:
    Current() : _previous(std::exchange(_current, this)) {}
    ~Current() { _current = _previous; }

private:
    static inline Current* _current = nullptr;
    Current* _previous;
};

} // namespace engine
