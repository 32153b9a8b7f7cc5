// Turns the game-data JSON into the file that the game loads when loading is optimised: one AMF3
// object, zlib-compressed. A fault names the file and why, and leaves no output behind.
//
//     datapack mobileData.json mobileData.bin

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/Result.h"
#include "engine/data/Amf3.h"
#include "engine/data/Json.h"
#include "engine/data/Zlib.h"

namespace {

using engine::Bytes;
using engine::Failure;
using engine::Result;

Result<std::string> readText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Failure{.kind = Failure::Kind::Missing, .message = "cannot be opened"};
    }
    return std::string(std::istreambuf_iterator<char>(file), {});
}

Result<Bytes> pack(const std::string& text) {
    const Result<engine::Value> data = engine::Json::read(text);
    if (!data) {
        return data.failure();
    }
    if (!data->isObject()) {
        return Failure::damaged("the game data is not one object");
    }
    const Result<Bytes> encoded = engine::Amf3::write(*data);
    if (!encoded) {
        return encoded.failure();
    }
    return engine::Zlib::deflate(*encoded);
}

/// Writes beside the destination first, so that a reader never finds half a file.
bool writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    return !error;
}

int fail(const std::filesystem::path& path, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", path.string().c_str(), why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: datapack GAME_DATA.json GAME_DATA.bin\n");
        return 2;
    }
    const std::filesystem::path source = argv[1];
    const std::filesystem::path destination = argv[2];
    const Result<std::string> text = readText(source);
    if (!text) {
        return fail(source, text.failure().message);
    }
    const Result<Bytes> packed = pack(*text);
    if (!packed) {
        return fail(source, packed.failure().message);
    }
    if (!writeBytes(destination, *packed)) {
        return fail(destination, "cannot be written");
    }
    return 0;
}
