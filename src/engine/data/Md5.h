#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The MD5 digest that signs requests to the game server.
class Md5 {
public:
    /// The digest of the text's bytes, as 32 lower-case hexadecimal digits.
    static std::string hex(std::string_view text);
};

} // namespace engine
