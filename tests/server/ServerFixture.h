#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "engine/data/Value.h"
#include "server/GameServer.h"

namespace server::testing {

/// A player as the game holds them: an id, the server's password, and for a signed-in player
/// the access token.
struct Player {
    std::string id;
    std::string password;
    std::string token;
};

/// What a remoting call brought back.
struct CallAnswer {
    bool isFault = true;
    engine::Value body;
};

/// What an endpoint brought back.
struct PostAnswer {
    int status = 0;
    engine::Value body;
};

/// Writes a small game data file: ten levels, a lock before level 8, two boosters, prizes, a chest,
/// products and a daily bonus, with the tuning that the rules read.
std::filesystem::path writeGameData(const std::filesystem::path& folder);

/// A fresh data folder under the system's temporary folder, removed at the end.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// Speaks to a server at an address the way the game does.
class GameClient {
public:
    explicit GameClient(const std::string& address);

    PostAnswer post(const std::string& path, const engine::Value& form);
    CallAnswer call(const engine::Value& userData, const std::string& target,
                    const engine::Value& arguments);
    /// As `call`, for a server that may not answer.
    std::optional<CallAnswer> tryCall(const engine::Value& userData, const std::string& target,
                                      const engine::Value& arguments);
    CallAnswer call(const Player& player, const std::string& target,
                    const engine::Value& arguments = engine::Value::list({nullptr}));
    /// Sends the items as one batch and checks that it was answered.
    engine::Value batch(const Player& player, const engine::Value& items);
    engine::Value initGame(const Player& player);

    Player guest(const std::string& mobileSecret);
    Player signIn(const std::string& name);

    httplib::Client& http() { return _http; }

private:
    httplib::Client _http;
};

/// One queued call, as the game stores and sends it.
engine::Value item(const std::string& service, const std::string& method,
                   engine::Value params = engine::Value::list());

/// What a test may set of the server beside its game data.
struct ServerSetup {
    bool sampleFriends = false;
    DealSwitches deal;
};

/// A server on loopback in this process, with a clock that the test moves.
class ServerFixture {
public:
    /// The server's rules follow the game data file given, or a small one of its own.
    explicit ServerFixture(const std::filesystem::path& gameDataFile = {}, ServerSetup setup = {});
    ~ServerFixture();

    /// Stops the server and starts it again on the same data folder, as a new process would.
    void restart();

    GameClient& client() { return *_client; }
    const std::filesystem::path& dataFolder() const { return _folder.path(); }
    std::string mobileSecret() const;
    std::string webSecret() const;
    void advanceSeconds(double seconds) { _now = _now + seconds * 1000; }
    double now() const { return _now; }
    /// The lines that the server has written to its log.
    std::vector<std::string> logLines();

private:
    void open();
    void stop();

    TemporaryFolder _folder;
    std::filesystem::path _gameDataFile;
    ServerSetup _setup;
    std::atomic<double> _now;
    std::mutex _logLock;
    std::vector<std::string> _logLines;
    std::unique_ptr<GameServer> _server;
    std::thread _thread;
    std::unique_ptr<GameClient> _client;
};

} // namespace server::testing
