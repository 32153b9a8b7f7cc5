/*
 * Backs the storage manager with one named file, reached through the host's file service. The
 * medium defined here turns host failures into the results its base class expects and logs failed
 * reads and writes; the constructor hands it over.
 */
#include "core/managers/MobileStorageManager.h"

#include "engine/base/Console.h"
#include "engine/host/Host.h"

namespace core {
namespace {

/// One file of the application's storage.
class StoredFile : public StorageManager::Medium {
public:
    explicit StoredFile(std::string name) : _name(std::move(name)) {}

    Reading read(engine::Bytes& content) override {
        auto stored = files().readStored(_name);
        if (stored) {
            content = std::move(stored).value();
            return Reading::Read;
        }
        // A file that does not exist yet is an ordinary state, kept apart from a failed read and
        // not logged.
        if (stored.failure().kind == engine::Failure::Kind::Missing) {
            return Reading::Missing;
        }
        engine::Console::log("Cannot read from file: " + stored.failure().message);
        return Reading::Failed;
    }

    bool write(const engine::Bytes& content) override {
        const engine::Status written = files().writeStored(_name, content);
        if (!written) {
            engine::Console::log("Cannot write to file: " + written.failure().message);
        }
        return written.isOk();
    }

    bool setAside() override {
        // A rename keeps even a file that cannot be read.
        const engine::Status moved =
            files().renameStored(_name, _name + std::string(StorageManager::ASIDE_SUFFIX));
        // With no file there is nothing to preserve, so a missing one counts as set aside.
        return moved.isOk() || moved.failure().kind == engine::Failure::Kind::Missing;
    }

private:
    static engine::Files& files() { return engine::Host::current().files(); }

    std::string _name;
};

} // namespace

MobileStorageManager::MobileStorageManager(const std::string& storeName)
    : StorageManager(storeName, std::make_unique<StoredFile>(storeName)) {}

} // namespace core
