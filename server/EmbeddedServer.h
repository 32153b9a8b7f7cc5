#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/base/Result.h"

namespace server {

class GameServer;

/// The game server inside the desktop program: on its own thread, on loopback, at the port it
/// had the last time where that port is free (kept in the data folder), with a few sample
/// friends. Destroying it stops the server and waits for its thread.
class EmbeddedServer {
public:
    static constexpr const char* PORT_FILE = "port";

    struct Options {
        std::filesystem::path dataFolder;
        std::filesystem::path gameDataFile;
    };

    static engine::Result<std::unique_ptr<EmbeddedServer>> start(const Options& options);
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    int port() const;
    /// The base address, such as "http://127.0.0.1:8040"; the API is below "/api".
    std::string address() const;
    /// The address of the remoting gateway and of the endpoints.
    std::string apiAddress() const { return address() + "/api"; }
    /// The mobile build's application secret, which signs the program's requests.
    const std::string& mobileSecret() const { return _mobileSecret; }

private:
    EmbeddedServer(std::unique_ptr<GameServer> server, std::string mobileSecret);

    std::unique_ptr<GameServer> _server;
    std::string _mobileSecret;
    std::thread _thread;
};

} // namespace server
