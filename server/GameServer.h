#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/base/Result.h"
#include "server/ServerOptions.h"

namespace httplib {
class Server;
struct Request;
} // namespace httplib

namespace server {

class GameService;
class Gateway;
class Endpoints;
class StaticSite;
class HostingPage;

/// The local game server: the remoting gateway at "/api", the plain endpoints below it and the
/// web game at "/". Requests are bounded in size; every answer to a change is made only after the
/// change is committed.
class GameServer {
public:
    static constexpr const char* API_PATH = "/api";
    static constexpr std::size_t MAX_BODY = 1 << 20;
    static constexpr int THREADS = 128;

    /// Opens the data folder and binds the address; `run` then serves.
    static engine::Result<std::unique_ptr<GameServer>> open(ServerOptions options);
    ~GameServer();

    int port() const { return _port; }
    /// The address at which this server is reached, such as "http://127.0.0.1:8040".
    std::string address() const;

    /// Serves until `stop` is called, from any thread.
    void run();
    void stop();

private:
    GameServer() = default;
    void route();
    bool bind();
    /// How the client of that request reaches this server.
    std::string baseOf(const httplib::Request& request) const;

    ServerOptions _options;
    std::unique_ptr<GameService> _service;
    std::unique_ptr<Gateway> _gateway;
    std::unique_ptr<Endpoints> _endpoints;
    std::unique_ptr<StaticSite> _site;
    std::unique_ptr<HostingPage> _page;
    std::unique_ptr<httplib::Server> _http;
    int _port = 0;
    std::atomic<bool> _finished = false;
};

} // namespace server
