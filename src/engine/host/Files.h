#pragma once

#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Result.h"
#include "engine/host/Bytes.h"

namespace engine {

/// The packaged assets, which are read only, and the application's own storage.
///
/// Asset paths are those of the package, such as "/assets/config.json"; a query after "?" is
/// ignored. Storage names are plain file names without folders. Storage is written atomically:
/// after a failed or interrupted write, a reader finds either the old content or the new one.
class Files {
public:
    virtual ~Files() = default;

    /// The answer comes later, never inside this call, and not at all once its owner is gone.
    virtual void readAsset(const std::string& path, Callback<const Result<Bytes>&> done) = 0;

    /// `Missing` when nothing is stored under the name.
    virtual Result<Bytes> readStored(const std::string& name) = 0;
    /// `Full` when the disk has no room; `Refused` when storage may not be written.
    virtual Status writeStored(const std::string& name, const Bytes& content) = 0;
    /// Removing what is not there succeeds.
    virtual Status removeStored(const std::string& name) = 0;
    /// Gives what is stored under one name another, replacing what that held; the old name is
    /// then empty. Hosts that can rename in place do, so that content that cannot be read can
    /// still be moved; the fallback reads, writes and removes.
    virtual Status renameStored(const std::string& from, const std::string& to);
};

} // namespace engine
