#pragma once

#include <map>

#include "engine/host/Files.h"
#include "hosts/browser/BrowserFetches.h"

namespace hosts {

/// Packaged assets fetched from beside the page, and stored files in memory.
///
/// The web build keeps what must outlast the page in the key-value store, so what is stored here
/// lasts only as long as the page.
class BrowserFiles : public engine::Files {
public:
    /// A packaged file that takes longer than this, in seconds, has failed.
    static constexpr double ASSET_TIMEOUT = 60;

    explicit BrowserFiles(BrowserFetches& fetches) : _fetches(fetches) {}

    void readAsset(const std::string& path,
                   engine::Callback<const engine::Result<engine::Bytes>&> done) override;
    engine::Result<engine::Bytes> readStored(const std::string& name) override;
    engine::Status writeStored(const std::string& name, const engine::Bytes& content) override;
    engine::Status removeStored(const std::string& name) override;
    engine::Status renameStored(const std::string& from, const std::string& to) override;

private:
    BrowserFetches& _fetches;
    std::map<std::string, engine::Bytes> _stored;
};

} // namespace hosts
