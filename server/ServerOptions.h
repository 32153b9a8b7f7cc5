#pragma once

#include <filesystem>
#include <string>

#include "server/GameService.h"

namespace server {

/// How a server is set up: where it keeps its data and finds the game, and where it listens.
struct ServerOptions {
    std::filesystem::path dataFolder;
    /// The game data whose tuning the rules follow (mobileData.json or webData.json).
    std::filesystem::path gameDataFile;
    /// The web game's folder, served at "/"; none serves only the API.
    std::filesystem::path siteFolder;
    std::string listenAddress = "127.0.0.1";
    /// 0 takes any free port.
    int port = 0;
    /// Adds a few sample friends, marked as samples, at the first start.
    bool sampleFriends = false;
    /// The game-data revision that the mobile inits name.
    int dataRevision = 0;
    /// Off unless turned on, as for a player with no deal running.
    DealSwitches deal;
    WallClock clock;
    ServerLog log;
};

} // namespace server
