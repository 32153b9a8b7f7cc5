#pragma once

#include <string>
#include <string_view>

#include "engine/data/Result.h"
#include "engine/data/Value.h"

namespace engine {

/// JSON text, both ways, as a script reads and writes it.
///
/// Writing leaves out members that are undefined, gives null for undefined items and for numbers
/// that are not finite, writes a date as its ISO 8601 text in UTC and a byte array as a list of
/// numbers, and drops the named members of lists. A cycle is an error; a part that is shared
/// without a cycle is written each time it occurs.
class Json {
public:
    /// Deeper data is refused, by the reader and by the writer.
    static constexpr int MAX_DEPTH = 256;

    static Result<Value> read(std::string_view text);
    static Result<std::string> write(const Value& value);
};

} // namespace engine
