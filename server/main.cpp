// vovuzazuz-server: the local game server on its own, serving the web game at "/" and the API
// at "/api".
//
//   vovuzazuz-server --port N --data-dir DIR [--site DIR] [--listen ADDRESS] [--game-data FILE]
//                    [--sample-friends] [--intro-package] [--bonus-popup]

#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>
#include <pthread.h>
#include <unistd.h>

#include "server/GameServer.h"

namespace {

constexpr int DEFAULT_PORT = 8040;
constexpr int MAX_PORT = 65535;

std::filesystem::path programFolder() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

/// The game data beside the web game when there is one, else the one built with this program.
std::filesystem::path defaultGameData(const std::filesystem::path& site) {
    auto web = site / "assets" / "webData.json";
    if (!site.empty() && std::filesystem::exists(web)) {
        return web;
    }
    return programFolder().parent_path() / "assets" / "mobileData.json";
}

std::filesystem::path defaultSite() {
    const auto site = programFolder().parent_path().parent_path() / "site";
    return std::filesystem::exists(site / "index.html") ? site : std::filesystem::path();
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("The local game server of the game, and its web game.", "vovuzazuz-server");
    server::ServerOptions options{.port = DEFAULT_PORT};
    std::string site;
    std::string gameData;
    app.add_option("--port", options.port, "The port to listen at")->check(CLI::Range(1, MAX_PORT));
    app.add_option("--data-dir", options.dataFolder, "Where the players and keys are kept")
        ->required();
    app.add_option("--site", site, "The web game's folder, served at /");
    app.add_option("--listen", options.listenAddress, "The address to listen at (loopback)");
    app.add_option("--game-data", gameData, "The game data whose tuning the rules follow");
    app.add_flag("--sample-friends", options.sampleFriends, "Add a few sample friends");
    app.add_flag("--intro-package", options.deal.introPackageOn,
                 "Offer the introductory deal to players who have not paid");
    app.add_flag("--bonus-popup", options.deal.isBonus, "Show the introductory deal's pop-up");
    CLI11_PARSE(app, argc, argv);

    options.siteFolder = site.empty() ? defaultSite() : std::filesystem::path(site);
    options.gameDataFile =
        gameData.empty() ? defaultGameData(options.siteFolder) : std::filesystem::path(gameData);

    // The signals that stop the server are taken by one thread, which stops it cleanly.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);

    auto server = server::GameServer::open(options);
    if (!server) {
        std::cerr << "vovuzazuz-server: " << server.failure().message << '\n';
        return 1;
    }
    std::cout << "Serving at " << (*server)->address() << " (API at /api)" << std::endl;
    std::thread stopper([&stopping, &server] {
        int signal = 0;
        sigwait(&stopping, &signal);
        (*server)->stop();
    });
    stopper.detach();
    (*server)->run();
    return 0;
}
