#pragma once

#include <memory>
#include <string>

#include "engine/base/Result.h"
#include "engine/data/Value.h"
#include "engine/host/Bytes.h"

namespace server {
class EmbeddedServer;
}

namespace hosts {

struct DesktopOptions;

/// The game server of the desktop program: the one that `--server` names, else the one that
/// the package's configuration names, else the server embedded in the program, on loopback and
/// where it can at the same port as last time.
///
/// It also hands the game its configuration with the chosen server as the API path, and the
/// application secret with which the game signs its requests.
class LocalServer {
public:
    /// The embedded server keeps its data here, below the program's data folder.
    static constexpr const char* DATA_FOLDER = "server";
    static constexpr const char* CONFIGURATION = "config.json";
    /// The revision of the game data packaged with the program, which the game counts until it
    /// keeps a copy of its own.
    static constexpr int PACKAGED_DATA_REVISION = 4;
    /// Where the game reads its secret from; the embedded server's is set there unless given.
    static constexpr const char* SECRET_VARIABLE = "VOVUZAZUZ_SECRET_KEY";
    /// Where the embedded server reads the secret that it checks.
    static constexpr const char* SERVER_SECRET_VARIABLE = "VOVUZAZUZ_MOBILE_SECRET";

    static engine::Result<std::unique_ptr<LocalServer>> open(const DesktopOptions& options,
                                                             const std::string& assetsFolder,
                                                             const std::string& dataFolder);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool isEmbedded() const { return _embedded != nullptr; }
    /// The address of the gateway and of the endpoints, such as "http://127.0.0.1:8040/api".
    const std::string& apiAddress() const { return _apiAddress; }
    /// Empty where a server elsewhere was named and no secret given.
    const std::string& secret() const { return _secret; }
    /// The package's configuration, as JSON text, with `apiPath` the chosen server and the
    /// program's own value of every other setting that the package leaves out.
    engine::Bytes configuration() const;

    /// The API path that a configuration names; empty for none.
    static std::string apiPathOf(const engine::Value& configuration);

private:
    LocalServer() = default;

    std::unique_ptr<server::EmbeddedServer> _embedded;
    std::string _apiAddress;
    std::string _secret;
    engine::Value _configuration;
};

} // namespace hosts
