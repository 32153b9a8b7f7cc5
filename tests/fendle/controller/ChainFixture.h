#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Value.h"
#include "fendle/GameBase.h"
#include "hosts/headless/HeadlessHost.h"
#include "server/ServerFixture.h"

namespace fendle {

class StartScreen;

/// The whole game on a headless host, in virtual time, with the content build's own files as
/// its packaged assets and a real game server in the same process behind its HTTP.
///
/// Every address under `API` reaches the server, and so do the addresses that the server names
/// itself. The store and the credentials are the host's, in memory, so a second start of the
/// game in the same fixture finds what the first one left. Purchases go through the desktop
/// program's store, which has the server book them.
class ChainFixture {
public:
    static constexpr const char* API = "http://server.test/api";

    struct Start {
        bool mobile = false;
        /// The page's launch parameters (web).
        std::map<std::string, std::string> page;
        /// Draws with a real renderer, for a picture.
        bool drawn = false;
        /// The web's hosting page answers its calls (with "null") and keeps them.
        bool pagePresent = false;
    };
    /// A call into the hosting page: the function and its arguments as JSON texts.
    struct PageCall {
        std::string function;
        std::vector<std::string> arguments;
    };
    /// Answers a request in the server's place when it gives an answer.
    using Intercept =
        std::function<std::optional<engine::HttpResponse>(const engine::HttpRequest&)>;

    /// Answers the remoting call to the target ("Service.method") with null, as a result.
    static Intercept nullAnswerTo(const std::string& target);
    /// Answers the remoting call to the target with the value, as a result.
    static Intercept answerTo(const std::string& target, const engine::Value& result);

    /// Without the configuration, the mobile build finds no packaged configuration file.
    explicit ChainFixture(bool withConfiguration = true,
                          hosts::DeviceProfile::Kind device = hosts::DeviceProfile::Kind::Android);
    ~ChainFixture();

    /// Starts the game; a game started before is taken down first, and the store kept.
    void start(const Start& how);
    /// Ends the game as a process exit would, keeping the host and its store.
    void stop();
    /// Runs virtual time until the condition holds, at most the seconds given.
    bool runUntil(const std::function<bool()>& condition, double seconds = 20);

    /// The page parameters of a signed-in web player of the server.
    std::map<std::string, std::string> webPage(const server::testing::Player& player) const;
    /// Sends the request to the server and gives its answer.
    engine::HttpResponse forward(const engine::HttpRequest& request);
    /// A file of the content build, by its name under the assets folder.
    static engine::Bytes packagedFile(const std::string& name);
    /// Replaces a packaged file.
    void addAsset(const std::string& path, const std::string& text);

    std::string currentScreen() const;
    /// The ids of the alerts asked for, in order, with their start parameters.
    const std::vector<engine::Value>& alerts() const { return _alerts; }
    /// The screens asked for, in order.
    const std::vector<std::string>& screensAsked() const { return _screensAsked; }
    StartScreen* startScreen() const;
    /// The requests that went to the server, by path below the API.
    std::vector<std::string> serverPaths() const;
    /// The calls into a present hosting page, in order.
    const std::vector<PageCall>& pageCalls() const;

    /// The server plays by the build's own game data.
    server::testing::ServerFixture server{GAME_DATA_JSON};
    Intercept intercept;
    hosts::HeadlessHost& host();
    GameBase& game() { return *_game; }

private:
    class PageHost;
    void loadPackagedAssets();
    void addConfiguration();
    void routeServer();

    std::unique_ptr<PageHost> _host;
    std::unique_ptr<GameBase> _game;
    std::vector<engine::Value> _alerts;
    std::vector<std::string> _screensAsked;
    engine::Owner _listening;
    std::string _platform;
    bool _isBuyer;
};

} // namespace fendle
