#pragma once

#include <string>

#include "engine/base/Actor.h"
#include "engine/data/Value.h"
#include "engine/time/Timer.h"

namespace core {

/// A batched event log: entries logged within `LOG_DELAY` milliseconds are posted together to
/// `LOG_ENDPOINT`, as the JSON text of their list in the form variable "logs". Without an
/// endpoint the entries are dropped.
class LogManager : public engine::Actor {
public:
    static inline std::string LOG_ENDPOINT;
    static inline int LOG_DELAY = 10;

    void log(const std::string& event, const engine::Value& data = engine::Value(),
             bool sendNow = false);
    void sendQueue();
    void destroy();

private:
    engine::Value _entries;
    engine::Timer _timer{this};
};

} // namespace core
