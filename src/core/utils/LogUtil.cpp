/*
 * Turns values into console text and posts error reports through ScriptCaller. dump only returns
 * its text, recursing through lists and objects, while log joins its values and hands the line to
 * whichever consoles are switched on. logRemotely writes the report as JSON, tests it against the
 * filter and sends it with the platform name from DisplayUtil. The switches, endpoint and filter
 * are static members read at each call, so a change applies from the next call on.
 */
#include "core/utils/LogUtil.h"

#include <algorithm>
#include <array>

#include "core/service/ScriptCaller.h"
#include "core/utils/DisplayUtil.h"
#include "engine/base/Console.h"
#include "engine/data/Json.h"
#include "engine/host/Host.h"

namespace core {
namespace {

constexpr int INDENT = 4;
constexpr std::string_view HIDDEN = "***";
constexpr std::string_view DUMP_MEMBER = "dump";

std::string indent(int depth) {
    return std::string(static_cast<std::size_t>(depth * INDENT), ' ');
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // The letter is taken as unsigned char because tolower is undefined for negative values, which
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return lower;
}

} // namespace

std::string LogUtil::dump(const engine::Value& value, int depth) {
    if (!value.isObject() && !value.isList()) {
        return (value.isUndefined() || value.isNull() ? std::string("null") : value.asText()) +
               "\n";
    }
    std::string text = "object {\n";
    auto line = [&](const std::string& name, const engine::Value& member) {
        text += indent(depth + 1) + name + ": ";
        // A hidden member is not descended into, so "***" stands for everything below it as well.
        text += isSecretName(name) ? std::string(HIDDEN) + "\n" : dump(member, depth + 1);
    };
    // List items are printed like members named by their index: a list of 5 and 7 gives "0: 5" and
    // "1: 7" between the braces.
    for (std::size_t index = 0; index < value.items().size(); ++index) {
        line(std::to_string(index), value.items()[index]);
    }
    for (const auto& [name, member] : value.members()) {
        if (name != DUMP_MEMBER) {
            line(name, member);
        }
    }
    return text + indent(depth) + "}\n";
}

void LogUtil::log(std::initializer_list<std::string_view> values) {
    std::string line;
    bool isFirst = true;
    for (const std::string_view value : values) {
        line += isFirst ? "" : ",";
        line += value;
        isFirst = false;
    }
    if (ENABLE_DEBUG_CONSOLE_LOGGING) {
        engine::Console::log(line);
    }
    if (ENABLE_CHROME_CONSOLE_LOGGING && engine::Host::exists()) {
        engine::Host::current().page().call("console.log", {line});
    }
}

void LogUtil::logRemotely(const engine::Value& report, const std::string& userId, bool isMobile) {
    if (REMOTE_LOGGING_ENDPOINT.empty()) {
        return;
    }
    const auto written = engine::Json::write(report);
    // A report that cannot be written as JSON becomes an empty text and is still posted. An empty
    // filter entry is found in every text and so stops all reports.
    const std::string text = written ? *written : std::string();
    const bool filtered = std::any_of(
        REMOTE_ERRORS_FILTER.begin(), REMOTE_ERRORS_FILTER.end(),
        [&](const std::string& entry) { return text.find(entry) != std::string::npos; });
    if (filtered) {
        return;
    }
    ScriptCaller::call(
        REMOTE_LOGGING_ENDPOINT, nullptr, nullptr,
        engine::Value::object({{"log", text},
                               {"userId", userId},
                               {"platform", std::string(DisplayUtil::getPlatform(isMobile))}}));
}

// The words match anywhere in the name and in any case, so "authToken" is hidden, and so is
// "author".
bool LogUtil::isSecretName(std::string_view name) {
    static constexpr std::array<std::string_view, 5> SECRET_WORDS = {"password", "token", "secret",
                                                                     "hash", "auth"};
    const std::string lower = lowerCase(name);
    return std::any_of(SECRET_WORDS.begin(), SECRET_WORDS.end(), [&](std::string_view word) {
        return lower.find(word) != std::string::npos;
    });
}

} // namespace core
