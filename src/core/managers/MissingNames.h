#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace core {

/// Where the managers tell of a name that nothing answers: a texture, a layout path, a text key or
/// a sound that a view asked for. The game goes on as each manager promises; nobody listens while
/// it plays, and a tool that checks the content does.
///
/// Questions that only test whether a name is there (`hasTexture`) are no requests and are not
/// told of.
class MissingNames {
public:
    enum class Kind { Texture, Layout, Text, Sound };
    using Listener = std::function<void(Kind, std::string_view)>;

    MissingNames() = delete;

    /// Replaces the listener; none stops the telling.
    static void listen(Listener listener) { _listener = std::move(listener); }
    static void report(Kind kind, std::string_view name) {
        if (_listener) {
            _listener(kind, name);
        }
    }

private:
    static inline Listener _listener;
};

} // namespace core
