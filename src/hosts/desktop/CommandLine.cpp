/*
 * Turns the program's arguments into either filled options or a text and exit status to end with.
 * CLI11 writes the plain options straight into the struct, while the device and size arrive as
 * text and are checked afterwards. The first problem found ends the reading with a one-line
 * message, and help ends it with status 0.
 */
#include "hosts/desktop/CommandLine.h"

#include <algorithm>
#include <regex>

#include <CLI/CLI.hpp>

namespace hosts {
namespace {

constexpr int USAGE_ERROR = 2;
constexpr int LARGEST_SIDE = 16384;

// Takes "1024x768" as 1024 by 768. "0x768", "20000x100" and "1024x" all give nothing.
std::optional<engine::Point> sizeNamed(const std::string& text) {
    static const std::regex form("([0-9]{1,5})x([0-9]{1,5})");
    std::smatch match;
    if (!std::regex_match(text, match, form)) {
        return std::nullopt;
    }
    // The pattern allows at most five digits, so the number is at most 99999 and stoi cannot
    // overflow.
    const int width = std::stoi(match[1]);
    const int height = std::stoi(match[2]);
    if (width <= 0 || height <= 0 || width > LARGEST_SIDE || height > LARGEST_SIDE) {
        return std::nullopt;
    }
    return engine::Point{static_cast<double>(width), static_cast<double>(height)};
}

/// CLI11 may explain over several lines; the program says what is wrong in one.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

} // namespace

std::variant<DesktopOptions, CommandLineExit> readCommandLine(
    const std::vector<std::string>& arguments) {
    DesktopOptions options;
    std::string device = "android";
    std::string size;
    CLI::App app("The game, as it runs on a phone or a tablet.", "vovuzazuz");
    app.add_option("--data-dir", options.dataDir, "Folder of the application's storage");
    app.add_option("--assets", options.assetsDir, "Folder of the packaged assets");
    app.add_option("--device", device, "What to run as: android, ios, amazon or simulator");
    app.add_option("--size", size, "Window size in points, as WIDTHxHEIGHT");
    app.add_option("--server", options.server,
                   "The game server's API address, such as http://127.0.0.1:8040/api; by default "
                   "the program runs its own");
    // The check refuses 0 when it is given, so frames is 0 only if the option is left out.
    app.add_option("--frames", options.frames, "Draw so many frames, then stop")
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", options.screenshot, "Save the last frame as a PNG file");
    app.add_flag("--steady", options.steady, "Move the clock by one frame's time each frame");

    // CLI11 parses a vector from its back, so the order is turned round, and ending one short of
    // rend drops the program's name: {name, "--frames", "3"} becomes {"3", "--frames"}. The list
    // must hold at least that name.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend() - 1);
    try {
        // CallForHelp derives from ParseError, so it has to be caught first, or a request for help
        // would end as a usage error.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return CommandLineExit{.text = app.help(), .status = 0};
    } catch (const CLI::ParseError& error) {
        return CommandLineExit{.text = "vovuzazuz: " + oneLine(error.what()),
                               .status = USAGE_ERROR};
    }

    const auto kind = DeviceProfile::kindNamed(device);
    if (!kind) {
        return CommandLineExit{
            .text = "vovuzazuz: --device must be android, ios, amazon or simulator, not " + device,
            .status = USAGE_ERROR};
    }
    options.device = *kind;
    // An empty text leaves the default size in place.
    if (!size.empty()) {
        const auto named = sizeNamed(size);
        if (!named) {
            return CommandLineExit{.text = "vovuzazuz: --size must be WIDTHxHEIGHT, not " + size,
                                   .status = USAGE_ERROR};
        }
        options.size = *named;
    }
    return options;
}

} // namespace hosts
