#pragma once

#include "core/managers/StorageManager.h"

namespace core {

/// The local store of the mobile build: one file of the application's storage, named after the
/// store, that holds exactly one AMF3 value.
///
/// The host writes the file atomically, so a write that fails or is cut off leaves the file as
/// it was. A file that cannot be decoded is copied aside before the first write replaces it, and
/// a file that cannot be read at all is left alone for the run.
class MobileStorageManager : public StorageManager {
public:
    using StorageManager::StorageManager;

protected:
    Reading readMedium(engine::Bytes& content) override;
    bool writeMedium(const engine::Bytes& content) override;
    bool setMediumAside() override;
};

} // namespace core
