/*
 * Runs a storage manager against a host that keeps its files, key-value store and console lines in
 * memory. Each test changes the root through the manager, then compares what the manager holds
 * with what was stored. Opening another manager under the same name stands for the next run of the
 * game, as it can only know what reached the storage. Faults, cuts and failing reads are switched
 * on at the host, usually after opening, so that they hit the step under test and not the loading.
 */
#include <functional>
#include <memory>

#include <gmock/gmock.h>

#include "core/managers/MobileStorageManager.h"
#include "core/managers/StoreHost.h"
#include "engine/data/Amf3.h"

namespace core {
namespace {

using engine::Value;
using Secret = StorageManager::Secret;

const std::string STORE = "com.vorbex.VovuzAzuzSO";
// The name an unreadable store is renamed to, so that its bytes survive when a new root takes the
// old name.
const std::string ASIDE = STORE + std::string(StorageManager::ASIDE_SUFFIX);

// Works on the file storage of the host. The host is a member, so it is there before a test opens
// its store and outlives every manager the test keeps in a local.
struct MobileStore : testing::Test {
    std::unique_ptr<MobileStorageManager> open() {
        auto store = std::make_unique<MobileStorageManager>(STORE);
        return store;
    }

    /// The root as it stands on the disk.
    Value onDisk() {
        // Reads the stored bytes directly and not through the manager, so neither a storage fault
        // nor failing reads get in the way. Something must be stored under the name before this is
        // called.
        auto root = engine::Amf3::read(host.stored(STORE));
        EXPECT_TRUE(root) << root.failure().message;
        return root ? *root : Value();
    }

    // Goes around the counting files: this write is neither counted by writes() nor stopped by a
    // cut.
    void putOnDisk(const Value& root) {
        host.memoryFiles().writeStored(STORE, *engine::Amf3::write(root));
    }

    /// A player with progress and a call that the server has not had yet.
    static Value playedRoot() {
        return Value::object(
            {{"activeUser", "42"},
             {"users",
              Value::object(
                  {{"42", Value::object({{"userData", Value::object({{"level", 7}})},
                                         {"callsQueue", Value::list({"saveUserData"})}})}})}});
    }

    StoreHost host;
};

TEST_F(MobileStore, AFreshInstallNamesThePlayerUnidentifiedAndMakesTheRecord) {
    auto store = open();
    EXPECT_EQ(store->activeUser(), "unidentified");
    // The value is a handle on the record inside the store, not a copy. A set on it changes the
    // store's own tree, and the flush then takes that to the disk.
    Value record = store->userData();
    record.set("music", false);
    store->flushData();

    const Value root = open()->data();
    EXPECT_EQ(root["activeUser"], Value("unidentified"));
    EXPECT_EQ(root["users"]["unidentified"]["music"], Value(false));
}

TEST_F(MobileStore, SettersWriteOnlyWhatChanges) {
    auto store = open();
    store->setActiveUser("42");
    const Value gameData = Value::object({{"LEVELS", Value::list()}});
    store->setSoGameData(gameData);
    store->setSoDataRev("12|1.0");
    store->setSoGateways(Value::list({"http://a"}));

    struct Case {
        const char* what;
        std::function<void()> change;
        int writes;
    };
    // The cases run in order on one store, and each starts from what the one before left. Account
    // "43" is still active at the first record, which therefore has to be made. Strings are
    // compared by content and the game data by identity, so a clone counts as a change. The
    // gateways are written even when the same value comes back.
    const Case cases[] = {
        {"the same account", [&] { store->setActiveUser("42"); }, 0},
        {"another account", [&] { store->setActiveUser("43"); }, 1},
        {"the same game data object", [&] { store->setSoGameData(gameData); }, 0},
        {"an equal but other game data object", [&] { store->setSoGameData(gameData.clone()); }, 1},
        {"the same data revision", [&] { store->setSoDataRev("12|1.0"); }, 0},
        {"the same gateways", [&] { store->setSoGateways(store->soGateways()); }, 1},
        {"the first record, with the users", [&] { store->userData(); }, 2},
        {"the record once it is there", [&] { store->userData(); }, 0},
    };
    for (const Case& one : cases) {
        // The counter runs on through all cases, so each case is measured by the difference.
        const int before = host.cutting().writes();
        one.change();
        EXPECT_EQ(host.cutting().writes() - before, one.writes) << one.what;
    }
}

TEST_F(MobileStore, SwitchingAccountsLeavesTheOldRecordAsItWas) {
    auto store = open();
    store->setActiveUser("A");
    Value a = store->userData();
    a.set("locale", "de");
    store->setActiveUser("B");
    // The new account starts with a record of its own. Were the record shared, the locale set for
    // "A" would show up here.
    EXPECT_EQ(store->userData().size(), 0u);
    store->setActiveUser("A");
    EXPECT_EQ(store->userData()["locale"], Value("de"));
}

TEST_F(MobileStore, ABatchWritesOnceWhenFlushingResumes) {
    auto store = open();
    // Makes the record now, so that the writes this takes fall before the count is read.
    store->userData();
    store->setFlushingSuspended(true);
    const int before = host.cutting().writes();
    Value record = store->userData();
    record.set("lives", 3);
    store->flushData();
    store->setSoDataRev("9|1.0");
    // Neither the explicit flush nor the setter may write while flushing is suspended, yet the
    // manager's own data is already up to date.
    EXPECT_EQ(host.cutting().writes(), before);
    EXPECT_EQ(store->data()["dataRev"], Value("9|1.0"));
    store->setFlushingSuspended(false);
    // Two changes and one flush were held back, and resuming turns them into a single write.
    EXPECT_EQ(host.cutting().writes(), before + 1);
    EXPECT_EQ(onDisk()["users"]["unidentified"]["lives"], Value(3));
}

// A flush of a store found unreadable makes two changes: the unreadable file renamed aside, then
// the new root written. Whichever change the cut stops, the disk holds the old store or the new
// one, and the unreadable bytes are never lost.
TEST_F(MobileStore, SurvivesAWriteCutOffAtAnyPoint) {
    for (const bool damaged : {false, true}) {
        // With a damaged store, 0 stops the rename, 1 lets the rename through and stops the write,
        // and 2 lets both through. A sound store needs the write alone, so 0 stops it and 1 or 2
        // let it pass.
        for (int cut = 0; cut <= 2; ++cut) {
            // A cut cannot be lifted once it is set, so each round takes a new host with an empty
            // disk.
            StoreHost fresh;
            const engine::Bytes old =
                damaged ? engine::bytesOf("\x0a\x0b\x01\x03") : *engine::Amf3::write(playedRoot());
            fresh.memoryFiles().writeStored(STORE, old);
            {
                MobileStorageManager store(STORE);
                // Set after the store has opened, so that the allowance is spent on the flush
                // alone.
                fresh.cutting().cutAfter(cut);
                // Holds back the writes that making the record would cause. Everything then goes
                // out in the one flush on resuming, which is the flush the cut is counted against.
                store.setFlushingSuspended(true);
                Value record = store.recordOf("42");
                record.set("locale", "fr");
                store.setFlushingSuspended(false);
            }
            const std::string label =
                (damaged ? "damaged, cut after " : "cut after ") + std::to_string(cut);
            // Reads are not subject to the cut, so a second manager can still load whatever is
            // left.
            MobileStorageManager reopened(STORE);
            const Value& now = reopened.data();
            const bool isNew = now["users"]["42"]["locale"] == Value("fr");
            // A file still in its place must hold the old bytes unchanged. No file at all is
            // allowed only for a damaged store whose bytes lie under the other name, as after a
            // cut of 1: renamed, but nothing new written.
            const bool isOld = fresh.hasStored(STORE) ? fresh.stored(STORE) == old
                                                      : damaged && fresh.stored(ASIDE) == old;
            // Exactly one of the two must hold. Both false would mean a half-made store or lost
            // bytes.
            EXPECT_TRUE(isNew != isOld) << label;
            if (isNew && !damaged) {
                // Rewriting the root for one setting must carry along the calls still waiting for
                // the server.
                EXPECT_EQ(now["users"]["42"]["callsQueue"], Value::list({"saveUserData"})) << label;
            }
            if (damaged) {
                // Once the new root is in place, the damaged bytes must be found under the other
                // name.
                EXPECT_TRUE(isOld || (fresh.hasStored(ASIDE) && fresh.stored(ASIDE) == old))
                    << label;
            }
        }
    }
}

TEST_F(MobileStore, AFullDiskKeepsTheOldStoreAndPlayGoesOnFromMemory) {
    putOnDisk(playedRoot());
    auto store = open();
    host.memoryFiles().setStorageFault(hosts::MemoryFiles::StorageFault::Full);
    Value record = store->userData();
    record.set("locale", "fr");
    store->flushData();

    EXPECT_EQ(store->userData()["locale"], Value("fr"));
    // The refused write must leave the earlier file whole, without the new locale.
    EXPECT_FALSE(onDisk()["users"]["42"].has("locale"));
    EXPECT_THAT(host.lines, testing::Contains(testing::StartsWith("Cannot write to file: ")));

    host.memoryFiles().setStorageFault(hosts::MemoryFiles::StorageFault::None);
    // A flush writes the whole root, so this unrelated change also takes the locale that was
    // refused before.
    store->setSoDataRev("3|1.0");
    EXPECT_EQ(onDisk()["users"]["42"]["locale"], Value("fr"));
}

TEST_F(MobileStore, AStoreCutShortAnywhereIsSetAsideAndTheRunStartsEmpty) {
    const engine::Bytes whole = *engine::Amf3::write(playedRoot());
    // Tries each proper prefix of the file, from one byte to all but the last.
    for (std::size_t length = 1; length < whole.size(); ++length) {
        StoreHost fresh;
        const engine::Bytes cut(whole.begin(), whole.begin() + static_cast<long>(length));
        fresh.memoryFiles().writeStored(STORE, cut);
        MobileStorageManager store(STORE);
        EXPECT_FALSE(store.data().has("users")) << length;
        // Opening alone must not touch the file. It is moved only when something is about to be
        // written.
        ASSERT_EQ(fresh.stored(STORE), cut) << "replaced before it was set aside";
        // Making the first record causes a write, and that is what sets the old file aside.
        store.userData();
        ASSERT_TRUE(fresh.hasStored(ASIDE)) << length;
        EXPECT_EQ(fresh.stored(ASIDE), cut);
        EXPECT_THAT(fresh.lines, testing::Contains(testing::StartsWith("Cannot read from file: ")));
    }
}

// The leak checker fails this test should the refused value, which holds itself, be kept.
TEST_F(MobileStore, AStoreHoldingAListThatHoldsItselfIsSetAsideAndFreed) {
    // A list of one item, a reference to the list itself.
    const engine::Bytes selfHolding = {0x09, 0x03, 0x01, 0x09, 0x00};
    host.memoryFiles().writeStored(STORE, selfHolding);
    auto store = open();
    EXPECT_EQ(store->data().size(), 0u);
    store->userData().set("locale", "fr");
    store->flushData();
    EXPECT_EQ(host.stored(ASIDE), selfHolding);
    EXPECT_EQ(onDisk()["users"]["unidentified"]["locale"], Value("fr"));
}

TEST_F(MobileStore, AFileThatCannotBeReadIsSetAsideAndTheRunStillSaves) {
    putOnDisk(playedRoot());
    // A copy of the bytes, taken before the file under this name is replaced.
    const engine::Bytes unreadable = host.stored(STORE);
    // The content is sound, but reading it now reports a failure. Renames and writes still work,
    // so the file can be moved and a new root saved.
    host.cutting().failReads(true);
    auto store = open();
    EXPECT_EQ(store->data().size(), 0u);
    store->userData().set("locale", "fr");
    store->flushData();
    host.cutting().failReads(false);

    EXPECT_EQ(host.stored(ASIDE), unreadable);
    EXPECT_EQ(onDisk()["users"]["unidentified"]["locale"], Value("fr"));
    EXPECT_THAT(host.lines, testing::Contains(testing::StartsWith("Cannot read from file: ")));
}

TEST_F(MobileStore, AnUnreadableFileThatCannotBeSetAsideIsNeverReplaced) {
    putOnDisk(playedRoot());
    host.cutting().failReads(true);
    auto store = open();
    host.memoryFiles().setStorageFault(hosts::MemoryFiles::StorageFault::Refusing);
    // Making the record asks for a write. As the old file cannot be moved out of the way, it has
    // to stay as it is, and the new record lives in memory only.
    store->userData().set("locale", "fr");
    host.memoryFiles().setStorageFault(hosts::MemoryFiles::StorageFault::None);
    host.cutting().failReads(false);
    EXPECT_EQ(onDisk(), playedRoot());
    EXPECT_FALSE(host.hasStored(ASIDE));
}

TEST_F(MobileStore, SecretsOfOlderRecordsMoveIntoTheCredentials) {
    Value root = playedRoot();
    // A handle into the root, so the three secrets are part of the tree that is written below.
    Value record = root["users"]["42"];
    record.set("password", "s3cret-pass");
    record.set("token", "t0ken-text");
    record.set("awsAuth", Value::object({{"key", "k"}}));
    putOnDisk(root);

    auto store = open();
    EXPECT_EQ(store->secret("42", Secret::Password), "s3cret-pass");
    EXPECT_EQ(store->secret("42", Secret::Token), "t0ken-text");
    // Each member has to be gone from the record in memory and from the file, so opening must also
    // have rewritten the store.
    for (const char* member : {"password", "token", "awsAuth"}) {
        EXPECT_FALSE(store->recordOf("42").has(member)) << member;
        EXPECT_FALSE(onDisk()["users"]["42"].has(member)) << member;
    }
    // Searches the raw bytes, which also finds text left outside the record that held it.
    const std::string bytes = engine::textOf(host.stored(STORE));
    EXPECT_EQ(bytes.find("s3cret-pass"), std::string::npos);
    EXPECT_EQ(onDisk()["users"]["42"]["userData"], Value::object({{"level", 7}}));
}

TEST_F(MobileStore, ASecretPutInARecordNeverReachesTheDisk) {
    auto store = open();
    store->userData().set("password", "late-pass");
    store->flushData();
    EXPECT_EQ(engine::textOf(host.stored(STORE)).find("late-pass"), std::string::npos);
    // The flush takes the password out of the record and keeps it as a secret of the active
    // player, so it is moved and not lost.
    EXPECT_EQ(store->secret("unidentified", Secret::Password), "late-pass");
}

// Uses the base manager, which keeps its root in the host's key-value store instead of in files.
struct WebStore : testing::Test {
    std::unique_ptr<StorageManager> open() {
        auto store = std::make_unique<StorageManager>(STORE);
        return store;
    }
    StoreHost host;
};

TEST_F(WebStore, KeepsTheRootBetweenRuns) {
    open()->userData().set("hasPublishPermission", true);
    auto first = open();
    first->userData().set("sounds", false);
    first->flushData();
    // Read by yet another manager, so the value must have come through the store.
    const Value record = open()->userData();
    EXPECT_EQ(record["sounds"], Value(false));
}

TEST_F(WebStore, PlayGoesOnFromMemoryWhenTheBrowserRefuses) {
    auto store = open();
    store->userData().set("music", true);
    store->flushData();
    // Fails in two ways: first the store refuses outright, then it accepts writes but has a
    // capacity of 8, too little for the root. Either way the manager goes on with false, while a
    // newly opened one still finds the true saved before.
    for (const bool refusing : {true, false}) {
        host.memoryStore().setRefusing(refusing);
        host.memoryStore().setCapacity(refusing ? hosts::MemoryKeyValueStore::UNLIMITED : 8);
        store->userData().set("music", false);
        store->flushData();
        EXPECT_EQ(store->userData()["music"], Value(false));
        EXPECT_EQ(open()->userData()["music"], Value(true)) << "refusing " << refusing;
    }
    EXPECT_THAT(host.lines, testing::Contains(testing::StartsWith("Cannot write to store: ")));
}

TEST_F(WebStore, AnUnreadableStoreIsSetAside) {
    host.memoryStore().set(STORE, "not a store");
    auto store = open();
    EXPECT_EQ(store->data().size(), 0u);
    // As with files, the first write moves the unreadable text aside before the new root replaces
    // it.
    store->userData();
    EXPECT_EQ(host.memoryStore().get(ASIDE), "not a store");
    EXPECT_TRUE(open()->data().has("users"));
}

TEST(MemoryStore, HasNoMedium) {
    StoreHost host;
    StorageManager store("");
    store.userData().set("music", false);
    store.flushData();
    EXPECT_EQ(store.userData()["music"], Value(false));
    // Despite the flush, nothing may reach the files or the key-value store.
    EXPECT_EQ(host.cutting().writes(), 0);
    EXPECT_FALSE(host.memoryStore().get("").has_value());
}

} // namespace
} // namespace core
