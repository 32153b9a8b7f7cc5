/*
 * Parses JSON text straight into a `Value` through the SAX events of nlohmann::json. Each event
 * either adds a value to the innermost open container or opens or closes one, and a handler that
 * returns false stops the parser.
 */
#include <nlohmann/json.hpp>

#include "engine/data/Json.h"

namespace engine {
namespace {

/// Builds values as the parser meets them, with no document in between.
class Builder {
public:
    Value takeRoot() { return std::move(_root); }
    const std::string& error() const { return _error; }

    bool null() { return add(nullptr); }
    bool boolean(bool flag) { return add(flag); }
    // Numbers become doubles, so integers beyond 2^53 may be rounded: 9007199254740993 becomes
    // 9007199254740992.
    bool number_integer(std::int64_t number) { return add(static_cast<double>(number)); }
    bool number_unsigned(std::uint64_t number) { return add(static_cast<double>(number)); }
    bool number_float(double number, const std::string&) { return add(number); }
    bool string(std::string& text) { return add(std::move(text)); }
    bool binary(std::vector<std::uint8_t>& bytes) {
        return add(Value::byteArray(std::move(bytes)));
    }
    bool start_object(std::size_t) { return open(Value::object()); }
    bool start_array(std::size_t) { return open(Value::list()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& name) {
        // Kept until the member's value arrives. Nested keys may overwrite it, because `open`
        // attaches a container before its content is read.
        _key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) {
        _error = error.what();
        return false;
    }

private:
    bool add(Value value) {
        if (_open.empty()) {
            _root = std::move(value);
        } else if (_open.back().isList()) {
            _open.back().push(std::move(value));
        } else {
            _open.back().set(_key, std::move(value));
        }
        return true;
    }

    bool open(Value container) {
        // With 256 containers open, the next one is refused.
        if (_open.size() >= Json::MAX_DEPTH) {
            _error = "the data is nested too deeply";
            return false;
        }
        // The parent and the stack share one container, so items added later through `_open` also
        // appear in the parent. Attaching must come first, while the parent is still on top.
        add(container);
        _open.push_back(std::move(container));
        return true;
    }

    bool close() {
        // Drops only the stack's hold; the parent or `_root` keeps the container.
        _open.pop_back();
        return true;
    }

    Value _root;
    std::vector<Value> _open;
    std::string _key;
    std::string _error;
};

} // namespace

Result<Value> Json::read(std::string_view text) {
    Builder builder;
    try {
        if (nlohmann::json::sax_parse(text, &builder)) {
            return builder.takeRoot();
        }
    } catch (const nlohmann::json::exception& error) {
        return Failure{error.what()};
    }
    // The builder's own message, from the depth limit or the parser, comes first.
    return Failure{builder.error().empty() ? "the JSON text is not whole" : builder.error()};
}

} // namespace engine
