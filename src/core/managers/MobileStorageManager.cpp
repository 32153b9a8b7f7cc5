#include "core/managers/MobileStorageManager.h"

#include "engine/host/Host.h"

namespace core {

MobileStorageManager::Reading MobileStorageManager::readMedium(engine::Bytes& content) {
    auto stored = engine::Host::current().files().readStored(storeName());
    if (stored) {
        content = std::move(stored).value();
        return Reading::Read;
    }
    if (stored.failure().kind == engine::Failure::Kind::Missing) {
        return Reading::Missing;
    }
    report("Cannot read from file: ", stored.failure().message);
    return Reading::Failed;
}

bool MobileStorageManager::writeMedium(const engine::Bytes& content) {
    const engine::Status written =
        engine::Host::current().files().writeStored(storeName(), content);
    if (!written) {
        report("Cannot write to file: ", written.failure().message);
    }
    return written.isOk();
}

bool MobileStorageManager::setMediumAside() {
    auto& files = engine::Host::current().files();
    const auto stored = files.readStored(storeName());
    if (!stored) {
        return stored.failure().kind == engine::Failure::Kind::Missing;
    }
    return files.writeStored(storeName() + std::string(ASIDE_SUFFIX), stored.value()).isOk();
}

} // namespace core
