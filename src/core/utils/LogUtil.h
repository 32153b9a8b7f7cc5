#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Value.h"

namespace core {

/// Lines for the developer's console, and the report of an uncaught error to the remote log.
///
/// No line that this class writes holds a secret: a member that names a password, a token or a
/// secret is dumped as "***".
class LogUtil {
public:
    LogUtil() = delete;

    /// Where error reports go; empty means no remote log.
    static inline std::string REMOTE_LOGGING_ENDPOINT;
    /// A report whose JSON text holds any of these, case-sensitively, is not sent.
    static inline std::vector<std::string> REMOTE_ERRORS_FILTER;
    static inline bool ENABLE_DEBUG_CONSOLE_LOGGING = true;
    /// Also hands each line of `log` to the hosting page's console.
    static inline bool ENABLE_CHROME_CONSOLE_LOGGING = false;

    /// A text of the value over several lines: a plain value and a line break, or "object {", a
    /// line per member indented four spaces a level, and "}".
    static std::string dump(const engine::Value& value, int depth = 0);

    /// The values joined by ",".
    static void log(std::initializer_list<std::string_view> values);

    /// Posts the report's JSON text with the player's id and the platform, unless there is no
    /// endpoint or the filter matches. The answer is not read.
    static void logRemotely(const engine::Value& report, const std::string& userId, bool isMobile);

    /// Whether a member of this name is kept out of every console line.
    static bool isSecretName(std::string_view name);
};

} // namespace core
