/*
 * Tests the desktop program from two sides: the option parser is called directly, and the built
 * program is run through a shell. Parser tests look at which alternative of the returned variant
 * is held, options or an exit with its status and text. Program tests look at the exit status and
 * at the lines on standard error. The last one also opens the screenshot and the store that the
 * run left in its data folder.
 */
#include <array>
#include <cstdio>
#include <filesystem>

#include <gmock/gmock.h>

#include "engine/data/Amf3.h"
#include "hosts/common/SdlImages.h"
#include "hosts/desktop/CommandLine.h"
#include "hosts/desktop/FileStorage.h"

namespace hosts {
namespace {

// Puts a program name in front, because the parser takes the list in the form of argv, where the
// first entry is no option. An empty list thus still arrives with one entry.
std::variant<DesktopOptions, CommandLineExit> read(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "vovuzazuz");
    return readCommandLine(arguments);
}

TEST(TheCommandLine, ReadsEveryOption) {
    // If the parser gave an exit instead of options, `std::get` throws and the test fails here,
    // before any field is compared.
    const auto options = std::get<DesktopOptions>(
        read({"--data-dir", "/d", "--device", "ios", "--size", "600x900", "--server",
              "http://127.0.0.1:8080", "--frames", "5", "--screenshot", "s.png", "--steady"}));
    EXPECT_EQ(options.dataDir, "/d");
    EXPECT_EQ(options.device, DeviceProfile::Kind::Ios);
    EXPECT_EQ(options.size, (engine::Point{600, 900}));
    EXPECT_EQ(options.server, "http://127.0.0.1:8080");
    EXPECT_EQ(options.frames, 5);
    EXPECT_EQ(options.screenshot, "s.png");
    EXPECT_TRUE(options.steady);

    const auto defaults = std::get<DesktopOptions>(read({}));
    EXPECT_FALSE(defaults.steady);
    EXPECT_EQ(defaults.device, DeviceProfile::Kind::Android);
    EXPECT_EQ(defaults.size, DesktopOptions::DEFAULT_SIZE);
}

TEST(TheCommandLine, SaysWhatIsWrongInOneLine) {
    // Each entry breaks one rule: an unknown option, a value outside the known ones, a size
    // without a height, a width of zero, a count that is negative or no number, an option without
    // its value, and a bare word.
    const std::vector<std::vector<std::string>> wrongs = {
        {"--bogus"},        {"--device", "windows"}, {"--size", "12"}, {"--size", "0x10"},
        {"--frames", "-3"}, {"--frames", "many"},    {"--data-dir"},   {"stray"},
    };
    for (const auto& wrong : wrongs) {
        const auto outcome = read(wrong);
        const auto* exit = std::get_if<CommandLineExit>(&outcome);
        // A null pointer means that the arguments were accepted. The test has to stop then, since
        // the next lines read through the pointer.
        ASSERT_TRUE(exit) << wrong[0];
        EXPECT_NE(exit->status, 0) << wrong[0];
        EXPECT_EQ(exit->text.find('\n'), std::string::npos) << exit->text;
        EXPECT_TRUE(exit->text.starts_with("vovuzazuz: ")) << exit->text;
    }
}

/// Runs the program with its standard error caught, and gives the status and the lines.
std::pair<int, std::vector<std::string>> runProgram(const std::string& environment,
                                                    const std::string& arguments) {
    // The order of the redirections matters: standard error is first pointed at the pipe, and only
    // then is standard output thrown away. The other way round both would end in /dev/null. The
    // variables stand before the program name, so they hold for this one command.
    const std::string command =
        "ALSOFT_DRIVERS=null " + environment + " " + PROGRAM + " " + arguments + " 2>&1 >/dev/null";
    FILE* output = ::popen(command.c_str(), "r");
    std::vector<std::string> lines;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), output)) {
        lines.emplace_back(buffer.data());
    }
    const int status = ::pclose(output);
    // `pclose` gives a wait status, not the exit code, so the code has to be taken out of it.
    // Without a normal exit there is none, and -1 still counts as a failure for callers that
    // compare with 0.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, lines};
}

TEST(TheProgram, EndsWithOneLineWhenItCannotStart) {
    const std::pair<const char*, const char*> starts[] = {
        {"", "--no-such-flag"},
        {"", "--data-dir /proc/vovuzazuz"},
        {"SDL_VIDEODRIVER=no-such-driver", "--data-dir /tmp/vovuzazuz-program-test"},
    };
    for (const auto& [environment, arguments] : starts) {
        const auto [status, lines] = runProgram(environment, arguments);
        EXPECT_NE(status, 0) << arguments;
        ASSERT_EQ(lines.size(), 1u) << arguments;
        EXPECT_TRUE(lines[0].starts_with("vovuzazuz: ")) << lines[0];
    }
    std::filesystem::remove_all("/tmp/vovuzazuz-program-test");
}

TEST(TheProgram, StartsTheGameAtItsStartScreen) {
    const std::string folder = "/tmp/vovuzazuz-screenshot-test";
    // A store or picture from an earlier run would let the checks below pass without this run
    // having written anything.
    std::filesystem::remove_all(folder);
    const std::string picture = folder + "/shot.png";
    // A tall window: the device turns portrait, and the start picture still fills it.
    const auto [status, lines] =
        runProgram("SDL_VIDEODRIVER=offscreen",
                   "--data-dir " + folder + " --size 400x700 --frames 30 --screenshot " + picture);
    ASSERT_EQ(status, 0) << (lines.empty() ? "" : lines[0]);

    const auto read = FileStorage(folder).read("shot.png");
    ASSERT_TRUE(read);
    const auto decoded = SdlImages::decodeNow(read.value());
    ASSERT_TRUE(decoded);
    const engine::Bitmap& shot = decoded.value();
    ASSERT_EQ(shot.width, 400);
    ASSERT_EQ(shot.height, 700);
    // The sky at the top and the hill at the bottom (right of the settings button), with no
    // black band at either edge.
    const std::uint8_t* sky = shot.at(200, 2);
    // A black band would give values near 0 here, while a light sky is high in both outer colour
    // bytes. For the hill the middle byte, green, has to be the largest of the three.
    EXPECT_GT(sky[0], 200);
    EXPECT_GT(sky[2], 200);
    const std::uint8_t* hill = shot.at(390, 690);
    EXPECT_GT(hill[1], hill[0]);
    EXPECT_GT(hill[1], hill[2]);
    // The embedded server made the player a guest, whom the game keeps in its store.
    const auto kept = FileStorage(folder).read("com.vorbex.VovuzAzuzSO");
    ASSERT_TRUE(kept);
    const auto store = engine::Amf3::read(kept.value());
    ASSERT_TRUE(store);
    // The store keeps its players under `users`, and `activeUser` holds the key of the current
    // one, so the lookup goes through that key.
    const engine::Value& player = (*store)["users"][(*store)["activeUser"].asText()]["userData"];
    EXPECT_TRUE(player["username"].asText().starts_with("guest_")) << player["username"].asText();
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace hosts
