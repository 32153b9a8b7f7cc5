#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <SDL.h>

#include "engine/base/Console.h"
#include "engine/base/Random.h"
#include "engine/time/Clock.h"
#include "hosts/common/LeakSuppressions.h"
#include "hosts/desktop/CommandLine.h"
#include "hosts/desktop/DemoApp.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/desktop/LocalServer.h"

namespace {

constexpr int FAILED = 1;
constexpr const char* APPLICATION_FOLDER = "vovuzazuz";

int fail(const std::string& line) {
    std::cerr << "vovuzazuz: " << line << "\n";
    return FAILED;
}

/// The usual place of an application's data: $XDG_DATA_HOME, else ~/.local/share.
std::string dataFolderOf(const hosts::DesktopOptions& options) {
    if (!options.dataDir.empty()) {
        return options.dataDir;
    }
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        return std::string(data) + "/" + APPLICATION_FOLDER;
    }
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/" + APPLICATION_FOLDER;
}

/// The package beside the program: in the build, the program is in bin/ and the package in
/// assets/ next to it; installed, the package may sit in the program's own folder.
std::string assetsFolderOf(const hosts::DesktopOptions& options) {
    if (!options.assetsDir.empty()) {
        return options.assetsDir;
    }
    char* base = SDL_GetBasePath();
    const std::filesystem::path programFolder = base ? base : "./";
    SDL_free(base);
    const auto beside = programFolder.parent_path().parent_path() / "assets";
    return std::filesystem::is_directory(beside) ? beside.string()
                                                 : (programFolder / "assets").string();
}

double today() {
    using namespace std::chrono;
    return static_cast<double>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

} // namespace

int main(int argc, char** argv) {
    const auto read = hosts::readCommandLine(std::vector<std::string>(argv, argv + argc));
    if (const auto* exit = std::get_if<hosts::CommandLineExit>(&read)) {
        (exit->status == 0 ? std::cout : std::cerr) << exit->text << "\n";
        return exit->status;
    }
    const auto& options = std::get<hosts::DesktopOptions>(read);

    const std::string dataFolder = dataFolderOf(options);
    if (const auto prepared = hosts::FileStorage(dataFolder).prepare(); !prepared) {
        return fail("the data folder cannot be written: " + prepared.failure().message);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return fail(std::string("no display: ") + SDL_GetError());
    }

    engine::Clock clock(today());
    engine::Random random;
    engine::Console console([](std::string_view line) { std::cerr << line << "\n"; });
    const std::string assetsFolder = assetsFolderOf(options);
    // The server outlives the host, so that nothing the host asks of it goes unheard.
    auto server = hosts::LocalServer::open(options, assetsFolder, dataFolder);
    if (!server) {
        // The game still runs from what it keeps, as on a device without a network.
        std::cerr << "vovuzazuz: no game server: " << server.failure().message << "\n";
    }
    int status = FAILED;
    {
        hosts::DesktopHost host(options, assetsFolder, dataFolder);
        if (const auto opened = host.open(); !opened) {
            return fail(opened.failure().message);
        }
        if (server) {
            host.useServer(**server);
        }
        hosts::DemoApp app;
        status = host.run(app);
    }
    SDL_Quit();
    return status;
}
