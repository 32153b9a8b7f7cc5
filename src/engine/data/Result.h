#pragma once

#include <string>
#include <utility>
#include <variant>

namespace engine {
// The host interfaces have a result type of the same name; this namespace keeps the two apart in
// the linked program until they become one.
inline namespace data_formats {

/// Why a piece of data could not be read or written.
struct Failure {
    std::string message;
};

/// What every reader and writer of data gives back: the value, or the reason there is none.
/// Bad input never throws past a reader, never crashes and never hangs.
template <class T>
class Result {
public:
    Result(T value) : _content(std::move(value)) {}
    Result(Failure failure) : _content(std::move(failure)) {}

    bool ok() const { return _content.index() == 0; }
    explicit operator bool() const { return ok(); }

    /// Only when `ok()`.
    const T& value() const& { return std::get<0>(_content); }
    T& value() & { return std::get<0>(_content); }
    T&& value() && { return std::get<0>(std::move(_content)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    /// Empty when `ok()`.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(_content).message;
    }

private:
    std::variant<T, Failure> _content;
};

} // namespace data_formats
} // namespace engine
