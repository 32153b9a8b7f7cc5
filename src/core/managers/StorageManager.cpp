/*
 * Reads the store's root when the manager is made, hands out and changes its parts in memory, and
 * writes the whole root back through a `Medium`. The setters and the methods that make a missing
 * part change `_root` first and then call `flushData`, which takes secrets out, sets an unreadable
 * store aside if need be and writes. `_mustSetAside` carries the outcome of `open` to the first
 * flush that can act on it.
 */
#include "core/managers/StorageManager.h"

#include "core/managers/StoreText.h"
#include "engine/base/Console.h"
#include "engine/data/Amf3.h"
#include "engine/host/Host.h"

namespace core {

namespace {

/// The web's key-value store, which keeps texts, so the root's bytes are kept as Base64.
class KeyValueMedium : public StorageManager::Medium {
public:
    explicit KeyValueMedium(std::string key) : _key(std::move(key)) {}

    Reading read(engine::Bytes& content) override {
        const auto text = store().get(_key);
        if (!text) {
            return Reading::Missing;
        }
        // A text that is no Base64 at all goes on as it is, to be found unreadable and kept.
        const auto decoded = StoreText::decode(*text);
        content = decoded ? *decoded : engine::bytesOf(*text);
        return Reading::Read;
    }

    bool write(const engine::Bytes& content) override {
        const engine::Status written = store().set(_key, StoreText::encode(content));
        if (!written) {
            engine::Console::log("Cannot write to store: " + written.failure().message);
        }
        return written.isOk();
    }

    // The text is copied, and the original stays under its own key until the next write replaces
    // it. A copy set aside earlier under the same name is overwritten.
    bool setAside() override {
        const auto text = store().get(_key);
        return !text || store().set(_key + std::string(StorageManager::ASIDE_SUFFIX), *text).isOk();
    }

private:
    static engine::KeyValueStore& store() { return engine::Host::current().keyValueStore(); }

    std::string _key;
};

// Without a name there is no medium, and `open` and `flushData` then return at once, leaving the
// root in memory only.
std::unique_ptr<StorageManager::Medium> webMedium(const std::string& storeName) {
    if (storeName.empty()) {
        return nullptr;
    }
    return std::make_unique<KeyValueMedium>(storeName);
}

} // namespace

StorageManager::StorageManager(const std::string& storeName)
    : StorageManager(storeName, webMedium(storeName)) {}

StorageManager::StorageManager(std::string storeName, std::unique_ptr<Medium> medium)
    : _storeName(std::move(storeName)), _medium(std::move(medium)) {
    open();
}

StorageManager::~StorageManager() = default;

void StorageManager::open() {
    if (!_medium) {
        return;
    }
    engine::Bytes content;
    const Medium::Reading reading = _medium->read(content);
    // Nothing stored means nothing to lose, so the run starts from the empty root with no need to
    // set anything aside.
    if (reading == Medium::Reading::Missing) {
        return;
    }
    // What cannot be read may still be whole, so it is kept before the run's root replaces it.
    _mustSetAside = true;
    if (reading == Medium::Reading::Failed) {
        return;
    }
    const auto root = engine::Amf3::read(content);
    if (!root || !root->isObject()) {
        report("Cannot read from file: ",
               root ? "the store holds no object" : root.failure().message);
        if (root) {
            // What was refused may refer to itself, and would never be freed.
            engine::dismantle(*root);
        }
        return;
    }
    // Cleared only once the content has proved to be an object; each earlier return leaves it set.
    _mustSetAside = false;
    _root = *root;
    // Written back at once, so that the stored copy does not go on holding what was taken out of
    // the records.
    if (moveSecretsOut()) {
        flushData();
    }
}

void StorageManager::flushData() {
    if (_isFlushingSuspended || !_medium) {
        return;
    }
    // Owners change records in place, so a secret may have come into one since the last flush; it
    // has to leave before the root is encoded.
    moveSecretsOut();
    if (_mustSetAside) {
        if (!_medium->setAside()) {
            // The flag stays set, so nothing is replaced now and the next flush tries again to
            // keep the old content.
            return report("Cannot write to file: ", "the unreadable store cannot be kept");
        }
        _mustSetAside = false;
    }
    writeRoot();
}

// The root is encoded in full before the medium is touched, so a failure to encode leaves the
// stored bytes alone. A refused write is not repeated here; the root stays in memory for the next
// flush.
void StorageManager::writeRoot() {
    const auto content = engine::Amf3::write(_root);
    if (!content) {
        return report("Cannot write to file: ", content.failure().message);
    }
    _medium->write(*content);
}

// Suspensions are not counted: a single call with false ends them, however many calls with true
// came before.
void StorageManager::setFlushingSuspended(bool suspended) {
    _isFlushingSuspended = suspended;
    if (!suspended) {
        flushData();
    }
}

// A "users" member that is missing or is no object is replaced by an empty one.
engine::Value StorageManager::users() {
    if (!_root["users"].isObject()) {
        _root.set("users", engine::Value::object());
        flushData();
    }
    return _root["users"];
}

engine::Value StorageManager::recordOf(const std::string& account) {
    // `all` shares its object with the root, so a record set in it is part of what `flushData`
    // writes. On an empty root, `getUserData` may flush three times: for the active user, for
    // "users" and for the record.
    engine::Value all = users();
    if (!all[account].isObject()) {
        all.set(account, engine::Value::object());
        flushData();
    }
    return all[account];
}

std::string StorageManager::activeUser() {
    std::string account = _root["activeUser"].asText();
    if (!account.empty()) {
        return account;
    }
    _root.set("activeUser", UNIDENTIFIED_ACCOUNT);
    flushData();
    return UNIDENTIFIED_ACCOUNT;
}

void StorageManager::setActiveUser(const std::string& account) {
    // The kind is checked as well as the text, so a stored value that is no text is replaced even
    // when `asText` gives the same account.
    if (_root["activeUser"].asText() != account || !_root["activeUser"].isText()) {
        _root.set("activeUser", account);
        flushData();
    }
}

void StorageManager::setSoDataRev(const std::string& revision) {
    if (!_root["dataRev"].isText() || _root["dataRev"].asText() != revision) {
        _root.set("dataRev", revision);
        flushData();
    }
}

void StorageManager::setSoGameData(const engine::Value& gameData) {
    const engine::Value& stored = _root["gameData"];
    // Objects are compared by identity, not content: an equal copy is written, while the stored
    // object changed in place counts as the same and needs a `flushData` from its owner. Values
    // without identity are compared by value, and `has` tells a missing member from a stored null.
    const bool same =
        _root.has("gameData") &&
        (stored.identity() ? stored.identity() == gameData.identity() : stored == gameData);
    if (!same) {
        _root.set("gameData", gameData);
        flushData();
    }
}

void StorageManager::setSoGateways(const engine::Value& gateways) {
    _root.set("gateways", gateways);
    flushData();
}

void StorageManager::setPendingMerge(const engine::Value& merge) {
    if (merge.isNull()) {
        // The member is removed rather than stored as null, so a settled merge leaves nothing
        // behind in the root.
        _root.erase("pendingMerge");
    } else {
        _root.set("pendingMerge", merge);
    }
    flushData();
}

void StorageManager::report(std::string_view what, std::string_view message) {
    engine::Console::log(std::string(what) + std::string(message));
}

} // namespace core
