#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

/// Why something that a host was asked to do did not happen.
struct Failure {
    enum class Kind {
        Missing,     ///< No such file, key or sound.
        Refused,     ///< The system said no: permissions, a disabled store, an address not allowed.
        Full,        ///< No room left on the disk or in the store.
        Status,      ///< An HTTP answer outside 2xx; `status` holds its code.
        Timeout,     ///< No answer in the time given.
        Network,     ///< The connection failed, or there is none.
        Damaged,     ///< The content could not be read as what it should be.
        Unsupported, ///< This host has no such service.
    };

    Kind kind = Kind::Missing;
    std::string message;
    int status = 0;
};

/// A value, or the failure that stands in its place.
template <class T>
class Result {
public:
    Result(T value) : _content(std::move(value)) {}
    Result(Failure failure) : _content(std::move(failure)) {}

    bool isOk() const { return _content.index() == 0; }
    explicit operator bool() const { return isOk(); }

    const T& value() const& {
        assert(isOk());
        return std::get<0>(_content);
    }
    T&& value() && {
        assert(isOk());
        return std::get<0>(std::move(_content));
    }
    const Failure& failure() const {
        assert(!isOk());
        return std::get<1>(_content);
    }

private:
    std::variant<T, Failure> _content;
};

/// The outcome of something that gives nothing back.
template <>
class Result<void> {
public:
    Result() = default;
    Result(Failure failure) : _failure(std::move(failure)), _isOk(false) {}

    bool isOk() const { return _isOk; }
    explicit operator bool() const { return isOk(); }

    const Failure& failure() const {
        assert(!isOk());
        return _failure;
    }

private:
    Failure _failure;
    bool _isOk = true;
};

using Status = Result<void>;

} // namespace engine
