/*
 * Sends an account's queued calls as one batch, removes them when the answer comes and repeats the
 * batch after a fault. `send` is the guarded way in: it raises `isInFlight`, which stays up
 * through the waits between retries and comes down only in `onAnswer` or `giveUp`. Calls queued
 * meanwhile just gather, and the next batch takes them along.
 */
#include <algorithm>

#include "core/events/ServiceErrorEvent.h"
#include "core/service/ServerQueue.h"
#include "core/service/ServerQueueParts.h"
#include "engine/base/Console.h"

// Batches, their answers and their retries.

namespace core {
namespace {

constexpr std::string_view SERVICE = "CallsService";
constexpr std::string_view METHOD = "processCalls";
constexpr int NO_LIMIT = -1;

/// Marks every call as sent, and gives the batch to send and the identities of its calls.
engine::Value batchOf(const engine::Value& calls, std::unordered_set<const void*>& batch) {
    engine::Value list = engine::Value::list();
    batch.clear();
    for (const engine::Value& call : calls.items()) {
        // A second handle on the same object, so the mark also reaches the stored call.
        engine::Value marking = call;
        marking.set("pendingAnswer", true);
        batch.insert(call.identity());
        list.push(call);
    }
    return list;
}

} // namespace

void ServerQueue::send(AccountQueue& queue, const Done& done) {
    if (queue.calls.size() == 0 || queue.isInFlight || _accounts.isDisabled()) {
        return done(engine::Value());
    }
    queue.isInFlight = true;
    queue.failures = 0;
    sendBatch(queue, done);
}

void ServerQueue::sendBatch(AccountQueue& queue, const Done& done) {
    if (!_service) {
        _service = std::make_unique<RemoteService>(std::string(SERVICE));
    }
    const engine::Value batch = batchOf(queue.calls, queue.batch);
    const TokenRef token = _service->callAs(queue.identity, std::string(METHOD), {batch});
    // The pointer stays valid for the callbacks because `_queues` holds the queue by unique_ptr
    // until `dispose`.
    AccountQueue* sent = &queue;
    AsyncToken::watch(token, {this, [this, sent] { onAnswer(*sent); }},
                      {this, [this, sent] { onFault(*sent); }});
    if (done) {
        AsyncToken::watch(token, done, done);
    }
}

void ServerQueue::onAnswer(AccountQueue& queue) {
    std::vector<engine::Value> kept;
    for (const engine::Value& call : queue.calls.items()) {
        if (!queue.batch.contains(call.identity())) {
            kept.push_back(call);
        }
    }
    // Emptied and refilled in place, because the record shares this list. With A and B in the
    // batch and C queued meanwhile, only C stays.
    queue.calls.clear();
    for (auto& call : kept) {
        queue.calls.push(std::move(call));
    }
    queue.batch.clear();
    store(queue);
    queue.isInFlight = false;
    if (queue.calls.size() > 0) {
        send(queue, nullptr);
    }
}

void ServerQueue::onFault(AccountQueue& queue) {
    ++queue.failures;
    if (MAX_RETRY_NO != NO_LIMIT && queue.failures > MAX_RETRY_NO) {
        return giveUp(queue);
    }
    // By default the first three faults wait 1, 1 and 2 seconds and the fourth gives up; beyond
    // the table's end its last delay repeats.
    const auto last = static_cast<int>(RETRY_DELAYS.size()) - 1;
    const double delay = RETRY_DELAYS.empty() ? 0 : RETRY_DELAYS[std::min(queue.failures, last)];
    AccountQueue* failed = &queue;
    queue.retryTimer.restart(delay, [this, failed] { retry(*failed); });
}

void ServerQueue::retry(AccountQueue& queue) {
    engine::Console::log("retryCalls");
    // Not `send`, which would return on `isInFlight` and whose reset of `failures` would defeat
    // the limit.
    sendBatch(queue, nullptr);
}

void ServerQueue::giveUp(AccountQueue& queue) {
    auto* dispatcher = RemoteService::GLOBAL_ERROR_DISPATCHER;
    if (SHOW_CALL_FAILED_ERROR && dispatcher) {
        dispatcher->dispatch(ServiceErrorEvent::SERVICE_CALL_RETRY_FAILURE);
    }
    // The calls stay queued and stored; only the claim on them is dropped, so a later `send` can
    // take them.
    queue.batch.clear();
    queue.isInFlight = false;
}

} // namespace core
