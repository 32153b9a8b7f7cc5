/*
 * Checks the mobile board art against the game data: the rigs in the JSON must hold the animations
 * that are listed here, find their pictures in the atlases, and the atlases must keep to their
 * size limits. Rigs come from the "boardAnim" set of GAME_DATA_JSON, and atlas descriptions from
 * the graphics folder beside that file. Each test loads what it needs afresh, so the tests share
 * no state and run in any order.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/data/Json.h"
#include "engine/motion/RigLibrary.h"
#include "engine/scene/AtlasDescription.h"

namespace {

using engine::Value;

constexpr double MOBILE_CELL = 90;
constexpr double LARGEST_SHEET = 2048;

std::string readText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::filesystem::path graphics() {
    return std::filesystem::path(GAME_DATA_JSON).parent_path() / "graphics" / "mobile";
}

engine::AtlasDescription atlas(const std::string& name) {
    const std::string text = readText(graphics() / (name + ".xml"));
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    engine::AtlasReading reading = engine::readAtlasDescription(bytes);
    EXPECT_TRUE(reading.atlas) << name << ": " << reading.error;
    // A description that cannot be read has failed the test by now; the empty atlas only lets the
    // caller run on and report the rest.
    return reading.atlas.value_or(engine::AtlasDescription{});
}

/// The board's rigs as the game registers them from its game data.
engine::RigLibrary boardRigs() {
    const auto data = engine::Json::read(readText(GAME_DATA_JSON));
    EXPECT_TRUE(data);
    const Value& sets = (*data)["ANIMATIONS"];
    for (std::size_t index = 0; index < sets.size(); ++index) {
        if (sets[index]["name"].asText() == "boardAnim") {
            std::string error;
            // The library reads JSON text, so the one set is written back to text first. The first
            // set with the name wins.
            auto library = engine::RigLibrary::read(*engine::Json::write(sets[index]), &error);
            EXPECT_TRUE(library) << error;
            return library.value_or(engine::RigLibrary{});
        }
    }
    ADD_FAILURE() << "no board rigs in the game data";
    return {};
}

TEST(BoardArt, RigsHoldEveryAnimationThatTheBoardPlays) {
    const engine::RigLibrary rigs = boardRigs();
    const std::map<std::string, std::vector<std::string>> played = {
        {"bossAnim",
         {"idle1", "idle2", "idle3", "idle4", "hit1", "hit2", "hit3", "hit4", "transition1",
          "transition2", "transition3", "die"}},
        {"hammerHit", {"hit"}},
        {"detonatorHit", {"hit"}},
        {"wandHit", {"hit"}},
        {"movesBombExplosion", {"explode"}},
    };
    for (const auto& [rigName, animations] : played) {
        const engine::RigData* rig = rigs.rig(rigName);
        // A missing rig ends the test, as the loop below goes through the pointer. A missing
        // animation does not, so one run names all that a rig lacks.
        ASSERT_NE(rig, nullptr) << rigName;
        for (const std::string& animation : animations) {
            EXPECT_NE(rig->animation(animation), nullptr) << rigName << " " << animation;
        }
    }
}

TEST(BoardArt, RigsFindTheirPicturesInTheAtlasTheyAreBuiltWith) {
    const engine::RigLibrary rigs = boardRigs();
    for (const auto& [rigName, rig] : rigs.rigs) {
        // The boss has an atlas to itself, and the other rigs share one. A rig whose pictures lie
        // elsewhere needs its own case here.
        const engine::AtlasDescription pictures =
            atlas(rigName == "bossAnim" ? "game22" : "gameAnim");
        for (const engine::SlotData& slot : rig.slots) {
            for (const auto& entry : slot.attachments) {
                const std::string& texture = entry.second.texture;
                const bool found =
                    std::any_of(pictures.regions.begin(), pictures.regions.end(),
                                [&texture](const auto& region) { return region.name == texture; });
                EXPECT_TRUE(found) << rigName << " needs " << texture;
            }
        }
    }
}

TEST(BoardArt, MobilePiecesFitTheLargerCellAndEveryAtlasItsSheet) {
    for (const char* name : {"game", "game1", "game7", "game11", "game13", "game15", "game21"}) {
        const engine::AtlasDescription pictures = atlas(name);
        double width = 0;
        double height = 0;
        for (const auto& region : pictures.regions) {
            // The far edge counts, not the size alone: a region at x 2000 that is 60 wide reaches
            // 2060 and breaks the limit of 2048.
            width = std::max(width, region.bounds.x + region.bounds.width);
            height = std::max(height, region.bounds.y + region.bounds.height);
        }
        EXPECT_LE(width, LARGEST_SHEET) << name;
        EXPECT_LE(height, LARGEST_SHEET) << name;
    }
    const engine::AtlasDescription plain = atlas("game1");
    for (const auto& region : plain.regions) {
        if (region.name.find("-sleep_00") == std::string::npos) {
            continue;
        }
        // Bounds are in sheet pixels, and dividing by the atlas scale brings them to the cell's
        // units. At scale 2 a longer side of 160 gives 80, which lies between the limits of 63 and
        // 90.
        const double side = std::max(region.bounds.width, region.bounds.height) / plain.scale;
        // A resting piece fills most of its cell, and none reaches past it.
        EXPECT_GT(side, MOBILE_CELL * 0.7) << region.name;
        EXPECT_LE(side, MOBILE_CELL) << region.name;
    }
}

} // namespace
