/*
 * Writes the host's current picture to a PNG file, and hands the web build's files to the chain as
 * assets, which the fixture's constructor does before it starts the web game.
 */
#include "fendle/view/panels/PanelFixture.h"

#include <fstream>
#include <iterator>

// Private to this file, so that other tests may write pictures their own way.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace fendle {

void PanelFixture::keepPicture(const std::string& id) {
    const std::filesystem::path folder = TEST_PICTURE_FOLDER;
    std::filesystem::create_directories(folder);
    const engine::Bitmap picture = chain.host().picture();
    // The layout's name keeps the builds' pictures apart: "dealsPanel" in portrait is written to
    // "dealsPanel.portrait.png".
    const std::string path = (folder / (id + "." + layoutName() + ".png")).string();
    stbi_write_png(path.c_str(), picture.width, picture.height, engine::Bitmap::BYTES_PER_PIXEL,
                   picture.pixels.data(), picture.width * engine::Bitmap::BYTES_PER_PIXEL);
}

void PanelFixture::takeWebContent() {
    const std::filesystem::path web =
        std::filesystem::path(TEST_ASSETS_FOLDER).parent_path().parent_path() / "site" / "assets";
    if (!std::filesystem::exists(web / "webData.json")) {
        return;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(web)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        // An asset's name is its path below the web folder, so that folder's webData.json is added
        // as "/assets/webData.json".
        chain.addAsset("/assets/" + std::filesystem::relative(entry.path(), web).string(), bytes);
    }
}

} // namespace fendle
