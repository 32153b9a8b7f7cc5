/*
 * Encodes the members of a `Value` as `name=value` pairs joined by `&`, and parses such a body
 * back into an object of texts. Escaping works on single bytes, so UTF-8 text passes through
 * without being decoded.
 */
#include "engine/data/FormEncoding.h"

namespace engine {
namespace {

constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";

bool standsAsItIs(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
           (letter >= '0' && letter <= '9') || letter == '*' || letter == '-' || letter == '.' ||
           letter == '_';
}

// Takes both cases of the letters and gives -1 for anything else.
int hexValue(char digit) {
    const std::size_t found = HEX_DIGITS.find(
        digit >= 'a' && digit <= 'f' ? static_cast<char>(digit - 'a' + 'A') : digit);
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

} // namespace

std::string FormEncoding::encodeComponent(std::string_view text) {
    std::string encoded;
    for (const char letter : text) {
        if (standsAsItIs(letter)) {
            encoded += letter;
        } else if (letter == ' ') {
            encoded += '+';
        } else {
            // Made unsigned first, since a negative `char` would give a negative index. The byte
            // 0xC3 becomes "%C3".
            const auto byte = static_cast<unsigned char>(letter);
            encoded += '%';
            encoded += HEX_DIGITS[byte >> 4];
            encoded += HEX_DIGITS[byte & 0xF];
        }
    }
    return encoded;
}

std::string FormEncoding::decodeComponent(std::string_view text) {
    std::string decoded;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // Both digits must lie inside the text. "%41" gives 4 << 4 | 1 = 65, the letter A, while
        // "%4" at the end is kept.
        const int high = index + 2 < text.size() ? hexValue(text[index + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[index + 2]) : -1;
        if (text[index] == '%' && low >= 0) {
            decoded += static_cast<char>(high << 4 | low);
            index += 2;
        } else {
            decoded += text[index] == '+' ? ' ' : text[index];
        }
    }
    return decoded;
}

std::string FormEncoding::encode(const Value& variables) {
    std::string body;
    for (const auto& [name, value] : variables.members()) {
        // A written pair holds at least its "=", so an empty body means that this is the first
        // one.
        if (!body.empty()) {
            body += '&';
        }
        body += encodeComponent(name) + '=' + encodeComponent(value.asText());
    }
    return body;
}

Value FormEncoding::decode(std::string_view body) {
    Value variables = Value::object();
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) {
            end = body.size();
        }
        // The body is split before anything is decoded, so an escaped "&" or "=" stays part of its
        // name or value.
        const std::string_view pair = body.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) {
            continue;
        }
        // Only the first "=" divides: "a=b=c" sets a to "b=c".
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            variables.set(decodeComponent(pair), "");
        } else {
            variables.set(decodeComponent(pair.substr(0, equals)),
                          decodeComponent(pair.substr(equals + 1)));
        }
    }
    return variables;
}

} // namespace engine
