#pragma once

#include <memory>

#include "engine/host/Credentials.h"
#include "hosts/desktop/FileStorage.h"

namespace hosts {

/// Secrets in the desktop's keyring. Where there is no keyring, they go to a file in the data
/// folder that only its owner may read.
class DesktopCredentials : public engine::Credentials {
public:
    static constexpr const char* FILE_NAME = "credentials.json";

    /// With `useKeyring` off, the file is used at once.
    DesktopCredentials(std::string dataFolder, bool useKeyring);

    bool usesKeyring() const { return _usesKeyring; }

    std::optional<std::string> read(const std::string& key) override;
    engine::Status store(const std::string& key, const std::string& secret) override;
    engine::Status erase(const std::string& key) override;

private:
    std::optional<std::string> readFromFile(const std::string& key) const;
    engine::Status changeFile(const std::string& key, const std::optional<std::string>& secret);
    /// Gives up the keyring for the run once it has failed.
    void noteKeyringFailure();

    FileStorage _file;
    bool _usesKeyring;
};

} // namespace hosts
