#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/service/RemoteService.h"
#include "core/service/ServerCall.h"
#include "engine/base/Actor.h"
#include "engine/time/Timer.h"

namespace core {

/// The queue of the game's writes to its server. A call is stored in the local store before it is
/// sent; every call queued goes out in one batch, "CallsService"."processCalls"; a call leaves
/// the store only when the server has answered the batch that carried it.
///
/// Each account has a queue of its own, kept in its own record and sent under its own
/// credentials: after a sign-in the old account's batch in flight and its retries go on as that
/// account, its answer removes only the calls of that batch, and new calls go to the new
/// account. Within a record, the stored queue belongs to the player who queued it; a queue of
/// another player in the same record is held apart under `HELD_KEY`, and is sent only for them.
///
/// A failed batch is sent again, with every call queued since, after `RETRY_DELAYS`[failures]
/// seconds while the failures are at most `MAX_RETRY_NO` (-1: without end); then the queue gives
/// up, and the calls go out with the next `executeCalls`.
class ServerQueue : public engine::Actor {
public:
    static inline std::vector<double> RETRY_DELAYS = {0, 1, 1, 2, 3, 5, 10};
    static inline int MAX_RETRY_NO = 3;
    /// Raises "serviceCallRetryFailure" on the global error dispatcher on giving up.
    static inline bool SHOW_CALL_FAILED_ERROR = false;

    /// Record keys: the stored queue, the player who queued it, other players' queues by id.
    static constexpr std::string_view QUEUE_KEY = "callsQueue";
    static constexpr std::string_view QUEUE_PLAYER_KEY = "callsQueuePlayer";
    static constexpr std::string_view HELD_KEY = "heldCalls";

    /// What the queue asks of the game.
    class Accounts {
    public:
        virtual ~Accounts() = default;
        /// The key of the local store's active record.
        virtual std::string activeAccount() = 0;
        /// A record of the local store, made when missing, shared with the store.
        virtual engine::Value recordOf(const std::string& account) = 0;
        virtual void flush() = 0;
        /// True while nothing may be sent: the player is unidentified or the device offline.
        virtual bool isDisabled() = 0;
        /// Who plays now; the queue of an account keeps the identity it was made with.
        virtual RemoteIdentity identity() = 0;
    };

    using Done = engine::Callback<const engine::Value&>;

    /// The accounts outlive the queue.
    explicit ServerQueue(Accounts& accounts);
    ~ServerQueue() override;

    void enqueueCall(const std::string& service, const std::string& method,
                     engine::Value params = engine::Value::list());
    void enqueueCall(const QueuedCall& call, engine::Value params = engine::Value::list()) {
        enqueueCall(std::string(call.service), std::string(call.method), std::move(params));
    }

    /// Sends the active queue when it may go. `done` hears, once, the first answer or fault of
    /// the batch, or undefined at once when nothing goes.
    void executeCalls(const Done& done = nullptr);
    /// Sends what the active account's player left queued in the store by an earlier run, as
    /// `executeCalls`; both builds call it before they read the player's data. With nothing
    /// queued, or a batch already out, `done` hears undefined at once and nothing more is sent.
    void loadCallsFromDisk(const Done& done);
    bool hasCallsInQueue();
    /// The active queue's calls, in order, shared with the store.
    engine::Value calls();

    /// Ends the batches in flight and the retries.
    void dispose();

private:
    struct AccountQueue;
    using Key = std::pair<std::string, std::string>;

    AccountQueue& activeQueue();
    AccountQueue& queueOf(const Key& key);
    void adopt(AccountQueue& queue);
    void store(AccountQueue& queue);

    void send(AccountQueue& queue, const Done& done);
    void sendBatch(AccountQueue& queue, const Done& done);
    void onAnswer(AccountQueue& queue);
    void onFault(AccountQueue& queue);
    void retry(AccountQueue& queue);
    void giveUp(AccountQueue& queue);

    Accounts& _accounts;
    std::map<Key, std::unique_ptr<AccountQueue>> _queues;
    std::unique_ptr<RemoteService> _service;
};

} // namespace core
