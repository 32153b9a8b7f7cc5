#pragma once

#include <map>

#include "engine/host/Files.h"
#include "hosts/desktop/FileStorage.h"

namespace hosts {

/// The package's assets from a folder on disk, and storage in the application's data folder.
class DesktopFiles : public engine::Files {
public:
    DesktopFiles(std::string assetsFolder, std::string dataFolder);

    FileStorage& storage() { return _storage; }
    /// Gives the content in place of the package's file at that path, such as the configuration
    /// that names the program's own game server.
    void provide(const std::string& path, engine::Bytes content);

    void readAsset(const std::string& path,
                   engine::Callback<const engine::Result<engine::Bytes>&> done) override;
    engine::Result<engine::Bytes> readStored(const std::string& name) override;
    engine::Status writeStored(const std::string& name, const engine::Bytes& content) override;
    engine::Status removeStored(const std::string& name) override;

private:
    std::string _assetsFolder;
    FileStorage _storage;
    std::map<std::string, engine::Bytes, std::less<>> _provided;
};

} // namespace hosts
