#pragma once

#include "core/managers/StorageManager.h"

namespace core {

/// The local store of the mobile build: one file of the application's storage, named after the
/// store, that holds exactly one AMF3 value.
///
/// The host writes the file atomically, so a write that fails or is cut off leaves the file as
/// it was. A file that cannot be read or decoded is renamed aside before the first write of the
/// run takes its place.
class MobileStorageManager : public StorageManager {
public:
    /// Reads the file of that name, if there is one.
    explicit MobileStorageManager(const std::string& storeName);
};

} // namespace core
