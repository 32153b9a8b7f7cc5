#pragma once

#include <string>
#include <string_view>

#include "engine/data/Value.h"

namespace engine {

/// The body of a form post, encoded as browsers encode forms: letters, digits and "*-._" stand as
/// they are, a space becomes "+", and every other byte of the UTF-8 text becomes "%XX".
class FormEncoding {
public:
    /// Each member of the object becomes a variable of the same name, its value as text.
    static std::string encode(const Value& variables);
    /// An object of texts; a variable without "=" has the empty text, and a broken "%" escape
    /// stands as it is.
    static Value decode(std::string_view body);

    static std::string encodeComponent(std::string_view text);
    static std::string decodeComponent(std::string_view text);
};

} // namespace engine
