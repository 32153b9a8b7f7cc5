/*
 * Runs the game server on loopback in a thread of its own and shuts it down again. start reads the
 * port kept by the previous run, opens the server there or else on port 0, loads the secrets from
 * the same data folder and stores the port in use. Only then is the object built, and its
 * constructor launches the thread.
 */
#include "server/EmbeddedServer.h"

#include <fstream>

#include "server/GameServer.h"
#include "server/Secrets.h"

namespace server {
namespace {

int lastPort(const std::filesystem::path& file) {
    std::ifstream in(file);
    int port = 0;
    in >> port;
    // A missing file or text that is not a number gives 0, as do negatives and 65536, while 8040
    // comes back as 8040. start reads 0 as no remembered port.
    return in && port > 0 && port < 65536 ? port : 0;
}

void keepPort(const std::filesystem::path& file, int port) {
    std::ofstream(file) << port << '\n';
}

ServerOptions optionsFor(const EmbeddedServer::Options& options, int port) {
    return {.dataFolder = options.dataFolder,
            .gameDataFile = options.gameDataFile,
            .listenAddress = "127.0.0.1",
            .port = port,
            .sampleFriends = true};
}

} // namespace

engine::Result<std::unique_ptr<EmbeddedServer>> EmbeddedServer::start(const Options& options) {
    const auto portFile = options.dataFolder / PORT_FILE;
    const int port = lastPort(portFile);
    auto server = GameServer::open(optionsFor(options, port));
    if (!server && port != 0) {
        // The port of the last time is taken: any other will do.
        server = GameServer::open(optionsFor(options, 0));
    }
    if (!server) {
        return server.failure();
    }
    // The server has drawn and kept its secrets by now, so this reads the same ones.
    const auto secrets = Secrets::load(options.dataFolder);
    if (!secrets) {
        return secrets.failure();
    }
    keepPort(portFile, (*server)->port());
    return std::unique_ptr<EmbeddedServer>(
        new EmbeddedServer(std::move(*server), secrets->mobile()));
}

EmbeddedServer::EmbeddedServer(std::unique_ptr<GameServer> server, std::string mobileSecret)
    : _server(std::move(server)),
      _mobileSecret(std::move(mobileSecret)),
      _thread([this] { _server->run(); }) {}

EmbeddedServer::~EmbeddedServer() {
    // stop() has to come before the join, which waits for run() to return; the thread uses
    // _server, so it must end before the members go.
    _server->stop();
    _thread.join();
}

int EmbeddedServer::port() const {
    return _server->port();
}

std::string EmbeddedServer::address() const {
    return _server->address();
}

} // namespace server
