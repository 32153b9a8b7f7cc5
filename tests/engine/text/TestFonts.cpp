/*
 * Loads a weight of the rounded font from the npm package and keeps it, so each file is read once
 * per test program. The path is relative, so tests must run from the folder that holds
 * node_modules.
 */
#include "engine/text/TestFonts.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

namespace engine::test {

std::shared_ptr<const Font> roundedFont(const std::string& weight) {
    static std::map<std::string, std::shared_ptr<const Font>> loaded;
    if (const auto found = loaded.find(weight); found != loaded.end()) {
        return found->second;
    }
    const std::string path = "node_modules/@expo-google-fonts/m-plus-rounded-1c/" + weight +
                             "/MPLUSRounded1c_" + weight + ".ttf";
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    // Opening at the end makes `tellg` give the file's size. A missing file leaves no bytes, which
    // fails to load and ends in the message below.
    std::vector<std::uint8_t> bytes(file ? static_cast<std::size_t>(file.tellg()) : 0);
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto font = Font::load(std::move(bytes));
    if (!font) {
        std::fprintf(stderr, "The font %s is missing: run npm ci first.\n", path.c_str());
        std::abort();
    }
    return loaded[weight] = font;
}

} // namespace engine::test
