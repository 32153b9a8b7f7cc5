#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/data/Value.h"

namespace core {

/// The one way to make a plain HTTP request: a form post to an address, whose answer comes back
/// as text.
///
/// Every member of the variables becomes a form variable of that name, its value as text. The
/// answer comes on the main loop after `call` has returned; a failed request calls the error
/// callback, with nothing, and neither callback runs once its owner is gone.
class ScriptCaller {
public:
    ScriptCaller() = delete;

    /// An empty address does nothing. A "GET" puts the variables after the address.
    static void call(const std::string& address,
                     engine::Callback<const std::string&> done = nullptr,
                     engine::Callback<> error = nullptr,
                     const engine::Value& variables = engine::Value(),
                     const std::string& format = "text", const std::string& method = "POST");
};

} // namespace core
