#include "core/managers/StorageManager.h"

#include "core/managers/StoreText.h"
#include "engine/base/Console.h"
#include "engine/data/Amf3.h"
#include "engine/host/Host.h"

namespace core {

StorageManager::StorageManager(std::string storeName) : _storeName(std::move(storeName)) {}

void StorageManager::open() {
    if (!hasMedium()) {
        return;
    }
    engine::Bytes content;
    const Reading reading = readMedium(content);
    _isReadOnly = reading == Reading::Failed;
    if (reading != Reading::Read) {
        return;
    }
    const auto root = engine::Amf3::read(content);
    if (!root || !root->isObject()) {
        report("Cannot read from file: ",
               root ? "the store holds no object" : root.failure().message);
        _mustSetAside = true;
        return;
    }
    setRoot(*root);
    if (moveSecretsOut()) {
        flushData();
    }
}

void StorageManager::flushData() {
    if (_isFlushingSuspended || !hasMedium()) {
        return;
    }
    if (_isReadOnly) {
        return report("Cannot write to file: ", "the stored data could not be read");
    }
    moveSecretsOut();
    if (_mustSetAside) {
        if (!setMediumAside()) {
            return report("Cannot write to file: ", "the unreadable store cannot be kept");
        }
        _mustSetAside = false;
    }
    writeRoot();
}

void StorageManager::writeRoot() {
    const auto content = engine::Amf3::write(_root);
    if (!content) {
        return report("Cannot write to file: ", content.failure().message);
    }
    writeMedium(*content);
}

void StorageManager::setFlushingSuspended(bool suspended) {
    _isFlushingSuspended = suspended;
    if (!suspended) {
        flushData();
    }
}

engine::Value StorageManager::users() {
    if (!_root["users"].isObject()) {
        _root.set("users", engine::Value::object());
        flushData();
    }
    return _root["users"];
}

engine::Value StorageManager::recordOf(const std::string& account) {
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

void StorageManager::report(std::string_view what, std::string_view message) {
    engine::Console::log(std::string(what) + std::string(message));
}

// The web's store keeps texts, so the root's bytes are kept as Base64.

StorageManager::Reading StorageManager::readMedium(engine::Bytes& content) {
    const auto text = engine::Host::current().keyValueStore().get(_storeName);
    if (!text) {
        return Reading::Missing;
    }
    // A text that is no Base64 at all goes on as it is, to be found unreadable and kept.
    const auto decoded = StoreText::decode(*text);
    content = decoded ? *decoded : engine::bytesOf(*text);
    return Reading::Read;
}

bool StorageManager::writeMedium(const engine::Bytes& content) {
    const engine::Status written =
        engine::Host::current().keyValueStore().set(_storeName, StoreText::encode(content));
    if (!written) {
        report("Cannot write to store: ", written.failure().message);
    }
    return written.isOk();
}

bool StorageManager::setMediumAside() {
    auto& store = engine::Host::current().keyValueStore();
    const auto text = store.get(_storeName);
    return !text || store.set(_storeName + std::string(ASIDE_SUFFIX), *text).isOk();
}

} // namespace core
