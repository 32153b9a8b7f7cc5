#pragma once

#include <unordered_set>

#include "core/service/ServerQueue.h"

namespace core {

/// The queue of one player in one record of the store.
struct ServerQueue::AccountQueue {
    AccountQueue(const engine::Owner* owner, Key key) : key(std::move(key)), retryTimer(owner) {}

    const std::string& account() const { return key.first; }
    const std::string& player() const { return key.second; }

    Key key;
    RemoteIdentity identity;
    /// Shared with the record, so that every change is the store's at once.
    engine::Value calls = engine::Value::list();
    /// Whether the list stands under `QUEUE_KEY` of the record, or is held apart.
    bool ownsRecordQueue = true;
    /// The calls of the batch in flight, by identity.
    std::unordered_set<const void*> batch;
    bool isInFlight = false;
    int failures = 0;
    engine::Timer retryTimer;
};

} // namespace core
