#include "core/managers/LogManager.h"

#include "core/service/Encoding.h"
#include "core/service/ScriptCaller.h"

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
    if (!_timer.isRunning()) {
        _timer.restart(LOG_DELAY / MILLISECONDS, [this] { sendQueue(); });
    }
}

void LogManager::sendQueue() {
    if (_entries.size() == 0) {
        return;
    }
    ScriptCaller::call(LOG_ENDPOINT, nullptr, nullptr,
                       engine::Value::object({{"logs", Encoding::json(_entries)}}));
    _entries = engine::Value::list();
    _timer.stop();
}

void LogManager::destroy() {
    _timer.stop();
    _entries = engine::Value();
}

} // namespace core
