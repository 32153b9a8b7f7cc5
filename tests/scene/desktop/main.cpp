// The test scene in a desktop window, for comparing its pictures with the browser's:
//
//   testscene --frames 60 --screenshot before.png [--drag X1,Y1,X2,Y2 --after N after.png]
//
// The clock moves by whole frames and chance is seeded, so a number of frames always gives
// the same picture. SDL_VIDEODRIVER=offscreen runs it with no display.
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "engine/base/Console.h"
#include "engine/render/GlDevice.h"
#include "engine/time/Clock.h"
#include "hosts/common/LeakSuppressions.h"
#include "hosts/desktop/DesktopHost.h"
#include "tests/scene/desktop/SceneDriver.h"

namespace {

constexpr int FAILED = 1;
constexpr int DEFAULT_FRAMES = 60;
/// What the desktop build's atlases are called in the package.
constexpr const char* GRAPHICS_FOLDER = "/assets/graphics/mobile";

// What the command line gives: the script goes to the driver, the assets folder to the host.
struct Arguments {
    testscene::DriverScript script;
    std::string assets;
};

// Gives nothing when the program should end at once, with the exit code in status. That is not
// always an error: CLI11 reports a request for help through the same exception, and exit() then
// returns 0.
std::optional<Arguments> readArguments(int argc, char** argv, int& status) {
    Arguments arguments;
    // Set before parsing, because an option that is not given leaves its variable untouched.
    arguments.script.frames = DEFAULT_FRAMES;
    // The options are bound to these locals by reference, so they have to live until parse has
    // filled them.
    std::vector<int> drag;
    std::pair<int, std::string> after;
    CLI::App app("The engine's test scene on the desktop.", "testscene");
    app.add_option("--assets", arguments.assets, "Folder of the packaged assets")->required();
    app.add_option("--frames", arguments.script.frames, "Frames until the first picture")
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", arguments.script.picture, "The first picture, as PNG");
    // The delimiter splits one word such as 10,20,200,20 into the four numbers, and any other
    // count is refused while parsing.
    app.add_option("--drag", drag, "Drag from X1,Y1 to X2,Y2 after the first picture")
        ->delimiter(',')
        ->expected(4);
    app.add_option("--after", after, "Frames after the drag, and the picture then");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        status = app.exit(error);
        return std::nullopt;
    }
    // --after counts only together with --drag. A drag without --after leaves 0 frames and an
    // empty path, so the driver finishes without a second picture.
    if (!drag.empty()) {
        arguments.script.drag = std::array<int, 4>{drag[0], drag[1], drag[2], drag[3]};
        arguments.script.framesAfterDrag = after.first;
        arguments.script.pictureAfterDrag = after.second;
    }
    return arguments;
}

} // namespace

// Returns 0 when the host ran to its end and every picture asked for was saved.
int main(int argc, char** argv) {
    int status = 0;
    const auto arguments = readArguments(argc, argv, status);
    if (!arguments) {
        return status;
    }
    const std::string dataFolder =
        (std::filesystem::temp_directory_path() / "testscene-data").string();
    std::filesystem::create_directories(dataFolder);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "testscene: no display: " << SDL_GetError() << "\n";
        return FAILED;
    }
    // The clock and the console are made before the host and outlive it, as they stand outside the
    // block below.
    engine::Clock clock;
    engine::Console console([](std::string_view line) { std::cerr << line << "\n"; });
    status = FAILED;
    {
        // The block makes the driver, the scene and the host go, in that order, before SDL_Quit
        // takes down what they run on.
        hosts::DesktopOptions options;
        options.size = {testscene::TestScene::WIDTH, testscene::TestScene::HEIGHT};
        options.steady = true;
        hosts::DesktopHost host(options, arguments->assets, dataFolder);
        if (const auto opened = host.open(); !opened) {
            std::cerr << "testscene: " << opened.failure().message << "\n";
            return FAILED;
        }
        // Made once the host has opened its window, since a GL device needs a current context.
        testscene::TestScene scene(std::make_unique<engine::GlDevice>(), GRAPHICS_FOLDER);
        testscene::SceneDriver driver(scene, arguments->script);
        status = host.run(driver);
        // A missing picture turns a good run into a failed one; an exit code that the host already
        // set is kept.
        if (status == 0 && !driver.succeeded()) {
            status = FAILED;
        }
    }
    SDL_Quit();
    return status;
}
