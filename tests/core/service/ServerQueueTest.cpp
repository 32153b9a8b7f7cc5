/*
 * Runs ServerQueue against a fake gateway and a store on disk, to check when queued calls leave,
 * in which batches, under whose name, and when they are forgotten. A call is written to its
 * account's record, goes out in a batch and is removed from the record once that batch is
 * answered; a failed batch leaves it there for a retry, a later call or the next run. The tests
 * compare the gateway's exchanges with the stored names. Credentials and the retry limit are
 * static, so they are shared by the tests of a process.
 */
#include <atomic>
#include <memory>

#include <gmock/gmock.h>

#include "core/managers/MobileStorageManager.h"
#include "core/service/Gateway.h"
#include "core/service/ServerQueue.h"
#include "core/service/StoreAccounts.h"

namespace core {
namespace {

using engine::Value;
using testing::ElementsAre;

const std::string STORE = "com.vorbex.VovuzAzuzSO";

/// A batch as the gateway saw it: who sent it, and the first argument of each call.
struct Batch {
    std::string userId;
    std::string password;
    std::vector<std::string> calls;
    // Lets whole batches be compared with ElementsAre and EXPECT_EQ, including the order of the
    // calls.
    bool operator==(const Batch&) const = default;
};

// Used by the test library to print a batch when a comparison fails, for instance "A/pa: one two".
std::ostream& operator<<(std::ostream& out, const Batch& batch) {
    out << batch.userId << "/" << batch.password << ":";
    for (const auto& call : batch.calls) {
        out << " " << call;
    }
    return out;
}

struct QueueFixture : testing::Test {
    // The credentials are static and would otherwise carry over from the test before. They are set
    // before the queue is made.
    QueueFixture() {
        RemoteService::SERVICES_GATEWAY = gateway.url();
        RemoteService::USERNAME = "";
        RemoteService::PASSWORD = "";
        openRun();
    }

    /// A new run of the program over the same disk.
    void openRun() {
        // The queue is made from the accounts and the accounts from the store, so they are taken
        // down in that order before the store is replaced.
        queue.reset();
        accounts.reset();
        store = std::make_unique<MobileStorageManager>(STORE);
        // The lambda reads the flag each time it is asked, so a test can go offline or back
        // without making the queue again.
        accounts = std::make_unique<StoreAccounts>(*store, [this] { return offline; });
        queue = std::make_unique<ServerQueue>(*accounts);
    }

    // Switches the active record and the credentials together. The queue stays the same object, so
    // calls of the previous account may still be waiting in it.
    void signIn(const std::string& account, const std::string& password) {
        store->setActiveUser(account);
        RemoteService::USERNAME = account;
        RemoteService::PASSWORD = password;
    }

    /// Queues a call whose one argument names it.
    void enqueue(const std::string& name) {
        queue->enqueueCall(QueuedCalls::OPEN_CHEST, Value::list({name}));
    }

    std::vector<Batch> batches() const {
        std::vector<Batch> seen;
        for (const auto& exchange : gateway.exchanges()) {
            Batch batch{exchange.header()["userId"].asText(),
                        exchange.header()["password"].asText()};
            // The first element of the message body is the list of calls, and the first parameter
            // of each is the name given to enqueue.
            for (const Value& call : exchange.message().body[0].items()) {
                batch.calls.push_back(call["params"][0].asText());
            }
            seen.push_back(batch);
        }
        return seen;
    }

    /// The names of the calls stored for an account, as the disk has them.
    std::vector<std::string> stored(const std::string& account) {
        // A second manager over the same store name reads what was written, not what the fixture's
        // store holds in memory.
        MobileStorageManager disk(STORE);
        std::vector<std::string> names;
        for (const Value& call : disk.recordOf(account)[ServerQueue::QUEUE_KEY].items()) {
            names.push_back(call["params"][0].asText());
        }
        return names;
    }

    bool answered(std::size_t batches) {
        // The count covers the whole test, not only new batches. After the gateway has seen enough
        // of them, a further 0.1 seconds lets the queue take in the answer; if the wait fails,
        // that step is skipped and the result is false.
        return host.settle([&] { return gateway.count() >= batches; }) && (host.pass(0.1), true);
    }

    NetworkHost host;
    FakeGateway gateway;
    engine::Scope owner;
    bool offline = false;
    // The members are destroyed in reverse, so the queue goes before the accounts and the accounts
    // before the store.
    std::unique_ptr<MobileStorageManager> store;
    std::unique_ptr<StoreAccounts> accounts;
    std::unique_ptr<ServerQueue> queue;
};

TEST_F(QueueFixture, StoresCallsWhileDisabledAndSendsThemAllInOneBatch) {
    signIn("A", "pa");
    offline = true;
    enqueue("one");
    enqueue("two");
    host.pass(5);
    EXPECT_EQ(gateway.count(), 0u);
    EXPECT_THAT(stored("A"), ElementsAre("one", "two"));

    offline = false;
    std::vector<Value> done;
    queue->executeCalls({&owner, [&](const Value& answer) { done.push_back(answer); }});
    ASSERT_TRUE(answered(1));
    EXPECT_THAT(batches(), ElementsAre(Batch{"A", "pa", {"one", "two"}}));
    // The callback gets one answer for the whole batch, not one for each of the two calls.
    EXPECT_EQ(done, std::vector<Value>{Value::object({{"ok", true}})});
    EXPECT_THAT(stored("A"), ElementsAre());

    EXPECT_EQ(gateway.exchanges()[0].message().targetUri, "CallsService.processCalls");
    // This is the form in which a call travels. The web build test further down writes the same
    // form into the store by hand.
    EXPECT_EQ(gateway.exchanges()[0].message().body[0][0],
              Value::object({{"service", "UserService"},
                             {"method", "openChest"},
                             {"params", Value::list({"one"})},
                             {"pendingAnswer", true}}));
}

TEST_F(QueueFixture, ACallQueuedWhileABatchIsOutGoesInTheNextBatch) {
    signIn("A", "pa");
    // The first call leaves at once and alone. The second finds that batch still out, so it waits
    // for the answer and then makes a batch of its own.
    enqueue("one");
    enqueue("two");
    ASSERT_TRUE(answered(2));
    EXPECT_THAT(batches(), ElementsAre(Batch{"A", "pa", {"one"}}, Batch{"A", "pa", {"two"}}));
    EXPECT_THAT(stored("A"), ElementsAre());
}

TEST_F(QueueFixture, TheWebBuildRetriesAfterOneOneAndTwoSecondsThenWaitsForTheNextCall) {
    // The limit is static and is not put back afterwards, so each test that counts on a number of
    // retries sets it first.
    ServerQueue::MAX_RETRY_NO = 3;
    signIn("A", "pa");
    gateway.setReply([](auto&) { return FakeGateway::failure(); });
    enqueue("one");
    host.pass(60);
    // One first attempt and three retries make four sends. The waits of 1000, 1000 and 2000
    // milliseconds add up to 4 seconds, so the rest of the minute shows that no fifth follows.
    ASSERT_EQ(host.sendTimes.size(), 4u);
    EXPECT_EQ(host.sendTimes[1] - host.sendTimes[0], 1000);
    EXPECT_EQ(host.sendTimes[2] - host.sendTimes[1], 1000);
    EXPECT_EQ(host.sendTimes[3] - host.sendTimes[2], 2000);
    EXPECT_THAT(stored("A"), ElementsAre("one"));
    EXPECT_THAT(host.lines, testing::Contains("retryCalls"));

    gateway.setReply(nullptr);
    // Giving up dropped nothing: the next call starts the sending again and takes the stored one
    // along, in order, as the fifth batch.
    enqueue("two");
    ASSERT_TRUE(answered(5));
    EXPECT_EQ(batches().back(), (Batch{"A", "pa", {"one", "two"}}));
    EXPECT_THAT(stored("A"), ElementsAre());
}

TEST_F(QueueFixture, ACallQueuedWhileARetryWaitsGoesWithTheRetry) {
    ServerQueue::MAX_RETRY_NO = 3;
    signIn("A", "pa");
    gateway.setReply([](const FakeGateway::Exchange& to) {
        // Only the very first exchange fails, so the retry is the one that succeeds.
        return to.index == 0 ? FakeGateway::failure() : FakeGateway::answer(to, true);
    });
    enqueue("one");
    ASSERT_TRUE(answered(1));
    // The first retry is a second away and only about 0.1 seconds have passed, so this call falls
    // into the wait. It must neither send at once nor get a batch of its own after the retry.
    enqueue("two");
    EXPECT_EQ(gateway.count(), 1u) << "sent before the retry";
    ASSERT_TRUE(answered(2));
    host.pass(5);
    EXPECT_THAT(batches(),
                ElementsAre(Batch{"A", "pa", {"one"}}, Batch{"A", "pa", {"one", "two"}}));
    EXPECT_THAT(stored("A"), ElementsAre());
}

TEST_F(QueueFixture, TheMobileBuildGivesUpAtOnceAndSendsTheStoredCallsAtTheNextStart) {
    ServerQueue::MAX_RETRY_NO = 0;
    signIn("A", "pa");
    gateway.setReply([](auto&) { return FakeGateway::failure(); });
    enqueue("one");
    host.pass(30);
    // With no retries allowed, one attempt is all that 30 seconds bring, and the call stays on
    // disk.
    EXPECT_EQ(gateway.count(), 1u);
    EXPECT_THAT(stored("A"), ElementsAre("one"));

    gateway.setReply(nullptr);
    // The new queue knows nothing of the failed call except through the store.
    openRun();
    std::vector<Value> done;
    queue->loadCallsFromDisk({&owner, [&](const Value& answer) { done.push_back(answer); }});
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(batches().back(), (Batch{"A", "pa", {"one"}}));
    EXPECT_EQ(done.size(), 1u);
    EXPECT_THAT(stored("A"), ElementsAre());

    queue->loadCallsFromDisk({&owner, [&](const Value& answer) { done.push_back(answer); }});
    // The host has not run since the call, so the second answer must have come inside it.
    EXPECT_EQ(done.size(), 2u) << "nothing stored answers at once";
}

// Both accounts' batches fail for a while, across a sign-in. Each batch goes out as the account
// that queued its calls, and the answer to one account's batch takes nothing of the other's.
TEST_F(QueueFixture, TwoAccountsKeepTheirCallsApartAcrossASignIn) {
    // The batches must go on being retried until the flags below let them pass, however many
    // failures that takes.
    ServerQueue::MAX_RETRY_NO = -1;
    // Atomic, because the test changes the flags while the reply function may be reading them.
    std::atomic<bool> aMayPass = false;
    std::atomic<bool> bMayPass = false;
    gateway.setReply([&](const FakeGateway::Exchange& to) {
        // The reply depends on the account named in the batch itself, not on who is signed in at
        // the moment.
        const bool isA = to.header()["userId"] == Value("A");
        return (isA ? aMayPass : bMayPass) ? FakeGateway::answer(to, true) : FakeGateway::failure();
    });
    signIn("A", "pa");
    enqueue("a1");
    ASSERT_TRUE(answered(1));
    signIn("B", "pb");
    enqueue("b1");
    host.pass(5);

    aMayPass = true;
    // B is signed in by now, yet A's call must still go out as A and leave A's record. B's own
    // call stays stored until B's batches pass.
    ASSERT_TRUE(host.settle([&] { return stored("A").empty(); }, 30));
    EXPECT_THAT(stored("B"), ElementsAre("b1"));
    bMayPass = true;
    ASSERT_TRUE(host.settle([&] { return stored("B").empty(); }, 30));
    EXPECT_THAT(stored("A"), ElementsAre());

    // Failed attempts are in this list too, so no attempt may mix one account's name with the
    // other's password or calls.
    for (const Batch& batch : batches()) {
        const bool isA = batch.userId == "A";
        EXPECT_EQ(batch, (Batch{batch.userId, isA ? "pa" : "pb", {isA ? "a1" : "b1"}}));
    }
    EXPECT_FALSE(store->recordOf("B").has(ServerQueue::HELD_KEY));
}

// The web build keeps one record for every player of the browser.
TEST_F(QueueFixture, TheWebBuildSendsTheCallsLeftInItsStoreOnlyForThePlayerWhoQueuedThem) {
    // Both rounds start with a call that p1 left behind; only the player who opens the next run
    // differs. Nobody signs in to the store, so the record is the one named "unidentified".
    for (const std::string player : {"p1", "p2"}) {
        RemoteService::USERNAME = player;
        Value record = store->userData();
        record.set(ServerQueue::QUEUE_KEY,
                   Value::list({Value::object({{"service", "UserService"},
                                               {"method", "openChest"},
                                               {"params", Value::list({"left"})},
                                               {"pendingAnswer", true}})}));
        record.set(ServerQueue::QUEUE_PLAYER_KEY, "p1");
        // The next run reads the disk, so the record has to be written before the managers are
        // made again.
        store->flushData();
        openRun();
        // The gateway keeps the exchanges of both rounds, so the second round compares only those
        // after this count.
        const std::size_t before = gateway.count();
        bool done = false;
        queue->loadCallsFromDisk({&owner, [&] { done = true; }});
        // Queued straight after the load. For p1 the left call is already out, so this one follows
        // in a second batch; for p2 it is the only call sent.
        enqueue("new");
        ASSERT_TRUE(host.settle([&] { return done && !queue->hasCallsInQueue(); })) << player;
        const auto seen = batches();
        const std::vector<Batch> sent(seen.begin() + static_cast<long>(before), seen.end());
        if (player == "p1") {
            EXPECT_THAT(sent, ElementsAre(Batch{"p1", "", {"left"}}, Batch{"p1", "", {"new"}}));
            EXPECT_THAT(stored("unidentified"), ElementsAre());
        } else {
            EXPECT_THAT(sent, ElementsAre(Batch{"p2", "", {"new"}}));
            // The call of p1 is neither sent nor deleted under p2, and the answer to the new call
            // leaves it in place.
            EXPECT_THAT(stored("unidentified"), ElementsAre("left"));
        }
    }
}

} // namespace
} // namespace core
