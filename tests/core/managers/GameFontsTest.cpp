/*
 * Loads the game's own font list through the engine's loader and checks which family names then
 * find a font. PackagedFonts maps asset paths to files on disk and answers through its scope, so
 * nothing arrives until the clock runs a frame. The fixture's load() starts the loading, runs the
 * frames and leaves the final status in outcome, which the tests check before they ask the library
 * for fonts.
 */
#include <fstream>
#include <map>

#include <gmock/gmock.h>

#include "core/managers/GameFonts.h"
#include "engine/base/Actor.h"
#include "engine/host/Files.h"
#include "engine/text/FontLibrary.h"
#include "engine/time/Clock.h"

namespace core {
namespace {

using engine::Bytes;
using engine::Failure;
using engine::Result;

/// The package's font files, as the content build cuts them from the installed font package;
/// answers a frame later.
class PackagedFonts : public engine::Files {
public:
    // A path without an entry in sources fails as Missing, with the path as its message. The
    // result is captured by value, as the delayed callback runs after this method has returned.
    void readAsset(const std::string& path, engine::Callback<const Result<Bytes>&> done) override {
        const auto found = sources.find(path);
        Result<Bytes> read = Failure{.kind = Failure::Kind::Missing, .message = path};
        if (found != sources.end()) {
            std::ifstream file(PACKAGE + found->second, std::ios::binary);
            read = Bytes(std::istreambuf_iterator<char>(file), {});
        }
        scope.after(0, [done, read] { done(read); });
    }
    Result<Bytes> readStored(const std::string&) override { return Failure{}; }
    engine::Status writeStored(const std::string&, const Bytes&) override { return Failure{}; }
    engine::Status removeStored(const std::string&) override { return Failure{}; }

    // Relative to the working directory, so the tests must run where node_modules lies.
    static constexpr const char* PACKAGE = "node_modules/@expo-google-fonts/m-plus-rounded-1c/";
    std::map<std::string, std::string> sources = {
        {"/assets/fonts/MergePro-Regular.ttf", "500Medium/MPLUSRounded1c_500Medium.ttf"},
        {"/assets/fonts/MergePro-Bold.ttf", "800ExtraBold/MPLUSRounded1c_800ExtraBold.ttf"},
        {"/assets/fonts/NotAFont.ttf", "../package.json"},
    };
    engine::Scope scope;
};

struct TheGameFonts : testing::Test {
    void load(std::vector<engine::FontFile> files) {
        engine::loadFonts(caller, packaged, library, std::move(files),
                          [this](const engine::Status& status) { outcome = status; });
        // Running frames is what delivers the answers; outcome stays unset if three are too few.
        for (int frame = 0; frame < 3; ++frame) {
            clock.advanceTo(clock.now() + 10);
            clock.runFrame();
        }
    }

    engine::Clock clock;
    PackagedFonts packaged;
    engine::FontLibrary library;
    engine::Scope caller;
    std::optional<engine::Status> outcome;
};

TEST_F(TheGameFonts, RegisterUnderTheNamesThatTheDataUses) {
    load(GameFonts::files());
    ASSERT_TRUE(outcome && *outcome);
    const engine::Font* regular = library.find(GameFonts::FAMILY, false);
    const engine::Font* bold = library.find(GameFonts::FAMILY, true);
    ASSERT_NE(regular, nullptr);
    EXPECT_NE(regular, bold);
    EXPECT_EQ(library.find(GameFonts::BOLD_FAMILY, false), bold);
    EXPECT_EQ(library.find("Times New Roman", false), regular) << "the default family";
}

TEST_F(TheGameFonts, LeaveOutAFileThatIsMissingOrNoFont) {
    std::vector<engine::FontFile> files = GameFonts::files();
    // Put in front of the good files to show that loading goes on after a failure.
    files.insert(files.begin(), {{"/assets/fonts/NotAFont.ttf", {"Broken"}, 400},
                                 {"/assets/fonts/Gone.ttf", {"Gone"}, 400}});
    load(files);
    ASSERT_TRUE(outcome);
    // Two files fail in different ways, but one status is reported: Damaged for NotAFont.ttf, not
    // Missing for Gone.ttf.
    EXPECT_EQ(outcome->failure().kind, Failure::Kind::Damaged);
    // A name that was not registered falls back to the default family, so both calls give the same
    // font.
    EXPECT_EQ(library.find("Broken", false), library.find(GameFonts::FAMILY, false));
    EXPECT_NE(library.find(GameFonts::FAMILY, false), nullptr);
}

} // namespace
} // namespace core
