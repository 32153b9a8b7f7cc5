#pragma once

#include <utility>

#include "engine/base/Callback.h"
#include "engine/data/Value.h"

namespace core {

/// The pair of handlers that hear how one remote call ended: its result, or its fault.
class Responder {
public:
    using Handler = engine::Callback<const engine::Value&>;

    explicit Responder(Handler result, Handler fault = nullptr)
        : _result(std::move(result)), _fault(std::move(fault)) {}

    /// Each does nothing when its handler is not set or its owner is gone.
    void result(const engine::Value& value) const { _result(value); }
    void fault(const engine::Value& value) const { _fault(value); }

private:
    Handler _result;
    Handler _fault;
};

} // namespace core
