/*
 * Tests the datapack program from outside: the fixture writes a JSON file, runs the program
 * through the shell, and the tests unpack the result with the engine's own zlib and AMF3 readers.
 * The first test instead reads the pack in GAME_DATA_BIN and compares it with its JSON source.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "engine/data/Amf3.h"
#include "engine/data/Json.h"
#include "engine/data/Zlib.h"

namespace {

using engine::Bytes;
using engine::Value;

Bytes readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::string readText(const std::filesystem::path& path) {
    const Bytes bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

/// What the game does with a .bin file: inflate it, then read one AMF3 value.
engine::Result<Value> unpack(const Bytes& packed) {
    const auto inflated = engine::Zlib::inflate(packed);
    if (!inflated) {
        return inflated.failure();
    }
    return engine::Amf3::read(*inflated);
}

/// A folder of its own for each test, gone afterwards.
struct DataPack : testing::Test {
    void SetUp() override {
        // The test's name keeps the tests of this fixture out of each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("datapack-" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    /// Packs a JSON text; gives the program's exit status.
    int pack(const std::string& json) {
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before the program starts.
        std::ofstream(folder / "in.json", std::ios::binary) << json;
        const std::string command = std::string(DATAPACK) + " " + (folder / "in.json").string() +
                                    " " + output().string() + " 2>/dev/null";
        // The result is a wait status, not the exit code itself, so it is taken apart below; -1
        // stands for a shell that did not exit normally.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path output() const { return folder / "out.bin"; }

    std::filesystem::path folder;
};

TEST_F(DataPack, TheBuildsGameDataReadsBackAsItsJson) {
    const auto json = engine::Json::read(readText(GAME_DATA_JSON));
    ASSERT_TRUE(json) << json.failure().message;
    const auto packed = unpack(readBytes(GAME_DATA_BIN));
    ASSERT_TRUE(packed) << packed.failure().message;
    EXPECT_TRUE(*packed == *json);
    EXPECT_TRUE(packed->isObject());
    EXPECT_TRUE(packed->has("LEVELS"));
}

// AMF3 integers run from -268435456 to 268435455, so the list holds both ends and the first number
// past each, where the encoding changes to doubles.
TEST_F(DataPack, KeepsEveryKindOfValueThroughTheEncoding) {
    // Whole numbers beyond 29 bits go as doubles; texts and objects that repeat go by reference.
    const std::string json = R"({
        "texts": ["", "plain", "Größe ★ 日本", "plain", "line\nbreak"],
        "numbers": [0, -1, 268435455, 268435456, -268435456, -268435457, 4294967296, 0.5, -1e300],
        "others": [true, false, null, [], {}],
        "nested": {"a": {"b": {"c": [1, [2, [3]]]}}, "again": {"a": {"b": {"c": [1, [2, [3]]]}}}}
    })";
    ASSERT_EQ(pack(json), 0);
    const auto packed = unpack(readBytes(output()));
    ASSERT_TRUE(packed) << packed.failure().message;
    EXPECT_TRUE(*packed == *engine::Json::read(json));
}

TEST_F(DataPack, RefusesWhatIsNotOneObjectAndLeavesNoFile) {
    // The first and the last two are not one JSON value; the second and third are, but not
    // objects. The program turns both kinds down before it opens its output.
    for (const char* wrong : {"", "[1, 2]", "\"text\"", "{\"open\": ", "{} {}"}) {
        SCOPED_TRACE(wrong);
        EXPECT_NE(pack(wrong), 0);
        EXPECT_FALSE(std::filesystem::exists(output()));
    }
}

} // namespace
