#include "core/service/ServerQueue.h"

#include "core/service/ServerQueueParts.h"

// Where each queue lives in the store.

namespace core {

ServerQueue::ServerQueue(Accounts& accounts) : _accounts(accounts) {}

ServerQueue::~ServerQueue() = default;

void ServerQueue::enqueueCall(const std::string& service, const std::string& method,
                              engine::Value params) {
    AccountQueue& queue = activeQueue();
    ServerCall call{.service = service, .method = method};
    if (params.isList()) {
        call.params = std::move(params);
    }
    queue.calls.push(call.toObject());
    store(queue);
    send(queue, nullptr);
}

void ServerQueue::executeCalls(const Done& done) {
    send(activeQueue(), done);
}

void ServerQueue::loadCallsFromDisk(const Done& done) {
    AccountQueue& queue = activeQueue();
    if (queue.calls.size() == 0) {
        return done(engine::Value());
    }
    send(queue, done);
}

bool ServerQueue::hasCallsInQueue() {
    return activeQueue().calls.size() > 0;
}

engine::Value ServerQueue::calls() {
    return activeQueue().calls;
}

void ServerQueue::dispose() {
    end();
    if (_service) {
        _service->dispose();
    }
    _queues.clear();
}

ServerQueue::AccountQueue& ServerQueue::activeQueue() {
    AccountQueue& queue = queueOf({_accounts.activeAccount(), _accounts.identity().userId});
    // The active player's password or guest state may have come since the queue was made.
    queue.identity = _accounts.identity();
    return queue;
}

ServerQueue::AccountQueue& ServerQueue::queueOf(const Key& key) {
    auto& slot = _queues[key];
    if (!slot) {
        slot = std::make_unique<AccountQueue>(this, key);
        slot->identity = _accounts.identity();
        adopt(*slot);
    }
    return *slot;
}

// The record's queue is taken over by the player who queued it; a record written before the
// player was noted down is taken to hold the queue of the account it is named after.
void ServerQueue::adopt(AccountQueue& queue) {
    const engine::Value record = _accounts.recordOf(queue.account());
    const engine::Value& stored = record[QUEUE_KEY];
    const engine::Value* noted = record.find(QUEUE_PLAYER_KEY);
    const std::string owner = noted ? noted->asText() : queue.account();
    const engine::Value held = record[HELD_KEY][queue.player()];
    queue.ownsRecordQueue = owner == queue.player() || stored.size() == 0;
    if (!queue.ownsRecordQueue) {
        queue.calls = held.isList() ? held : engine::Value::list();
        return;
    }
    queue.calls = stored.isList() ? stored : engine::Value::list();
    if (held.isList()) {
        // Calls held apart are older than any that the player queued since.
        std::vector<engine::Value> all = held.items();
        all.insert(all.end(), queue.calls.items().begin(), queue.calls.items().end());
        queue.calls.clear();
        for (auto& call : all) {
            queue.calls.push(std::move(call));
        }
        engine::Value heldCalls = record[HELD_KEY];
        heldCalls.erase(queue.player());
    }
}

void ServerQueue::store(AccountQueue& queue) {
    engine::Value record = _accounts.recordOf(queue.account());
    if (queue.ownsRecordQueue) {
        record.set(QUEUE_KEY, queue.calls);
        record.set(QUEUE_PLAYER_KEY, queue.player());
    } else {
        if (!record[HELD_KEY].isObject()) {
            record.set(HELD_KEY, engine::Value::object());
        }
        engine::Value heldCalls = record[HELD_KEY];
        heldCalls.set(queue.player(), queue.calls);
    }
    _accounts.flush();
}

} // namespace core
