#include "hosts/desktop/LocalServer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/data/Json.h"
#include "hosts/desktop/CommandLine.h"
#include "server/EmbeddedServer.h"

namespace hosts {
namespace {

/// Only what the program itself had in its package; a missing or broken file is none.
engine::Value readConfiguration(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto read =
        in ? engine::Json::read(text) : engine::Result<engine::Value>(engine::Value());
    return read && read->isObject() ? *read : engine::Value::object();
}

/// The settings of the game's start configuration that the program gives where the package's
/// file leaves them out. Its addresses are the project's own; no real page, store or mailbox is
/// behind them, since the program reaches none.
engine::Value programConfiguration() {
    return engine::Value::object({{"facebookPermissions", "public_profile, email, user_friends"},
                                  {"facebookAppURL", "https://vovuzazuz.example/page"},
                                  {"appleStoreUrl", "https://vovuzazuz.example/store/ios"},
                                  {"googleStoreUrl", "https://vovuzazuz.example/store/android"},
                                  {"viralImageURL", "https://vovuzazuz.example/share.png"},
                                  {"contactUsMail", "feedback@vovuzazuz.example"},
                                  {"dataRev", LocalServer::PACKAGED_DATA_REVISION},
                                  {"selectAllFriends", true}});
}

/// Adds each setting that the configuration lacks.
void fillIn(engine::Value configuration, const engine::Value& defaults) {
    for (const auto& [name, value] : defaults.members()) {
        if (!configuration.has(name)) {
            configuration.set(name, value);
        }
    }
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

/// The game data whose tuning the embedded server follows: the package's mobile data.
std::filesystem::path gameDataOf(const std::string& assetsFolder) {
    return std::filesystem::path(assetsFolder) / "mobileData.json";
}

} // namespace

LocalServer::~LocalServer() = default;

std::string LocalServer::apiPathOf(const engine::Value& configuration) {
    return configuration["apiPath"].isText() ? configuration["apiPath"].asText() : "";
}

engine::Result<std::unique_ptr<LocalServer>> LocalServer::open(const DesktopOptions& options,
                                                               const std::string& assetsFolder,
                                                               const std::string& dataFolder) {
    std::unique_ptr<LocalServer> local(new LocalServer());
    local->_configuration = readConfiguration(std::filesystem::path(assetsFolder) / CONFIGURATION);
    fillIn(local->_configuration, programConfiguration());
    local->_apiAddress = options.server.empty() ? apiPathOf(local->_configuration) : options.server;
    local->_secret = environment(SECRET_VARIABLE);
    if (local->_apiAddress.empty()) {
        // The server checks the secret that the game is given, when one is given.
        if (!local->_secret.empty()) {
            setenv(SERVER_SECRET_VARIABLE, local->_secret.c_str(), 0);
        }
        auto embedded = server::EmbeddedServer::start(
            {.dataFolder = std::filesystem::path(dataFolder) / DATA_FOLDER,
             .gameDataFile = gameDataOf(assetsFolder)});
        if (!embedded) {
            return embedded.failure();
        }
        local->_embedded = std::move(*embedded);
        local->_apiAddress = local->_embedded->apiAddress();
        local->_secret = local->_embedded->mobileSecret();
        setenv(SECRET_VARIABLE, local->_secret.c_str(), 0);
    }
    local->_configuration.set("apiPath", local->_apiAddress);
    return local;
}

engine::Bytes LocalServer::configuration() const {
    return engine::bytesOf(engine::Json::write(_configuration).value());
}

} // namespace hosts
