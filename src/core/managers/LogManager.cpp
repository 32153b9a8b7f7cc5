/*
 * Gathers events in a list and posts them as one batch: `log` appends and starts the timer,
 * `sendQueue` posts and empties the list, and `destroy` drops whatever still waits.
 */
#include "core/managers/LogManager.h"

#include "core/service/ScriptCaller.h"
#include "engine/data/Json.h"

namespace core {

namespace {
constexpr double MILLISECONDS = 1000;
}

void LogManager::log(const std::string& event, const engine::Value& data, bool sendNow) {
    if (!_entries.isList()) {
        _entries = engine::Value::list();
    }
    _entries.push(engine::Value::object({{"userId", ""}, {"event", event}, {"data", data}}));
    if (sendNow) {
        return sendQueue();
    }
    // A running timer is left alone, so a steady flow of entries cannot keep putting the batch
    // off.
    if (!_timer.isRunning()) {
        _timer.restart(LOG_DELAY / MILLISECONDS, [this] { sendQueue(); });
    }
}

void LogManager::sendQueue() {
    if (_entries.size() == 0) {
        return;
    }
    // A log that cannot be written as JSON, such as one holding a cycle, goes out empty.
    const auto logs = engine::Json::write(_entries);
    ScriptCaller::call(LOG_ENDPOINT, nullptr, nullptr,
                       engine::Value::object({{"logs", logs ? *logs : std::string()}}));
    // Emptying the list makes a further call do nothing.
    _entries = engine::Value::list();
    _timer.stop();
}

void LogManager::destroy() {
    _timer.stop();
    _entries = engine::Value();
}

} // namespace core
