#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Require.h"
#include "engine/data/Amf3.h"
#include "engine/data/Zlib.h"
#include "fendle/controller/GameDataFile.h"
#include "fendle/model/LevelsModel.h"

using namespace engine;

namespace {

/// The level catalogue reads its sections from the game data as it comes; a refusal is fine, a
/// crash or a level outside the board is not.
void readCatalogue(const Value& gameData) {
    fendle::LevelsModel levels;
    if (!levels.loadLevels(gameData["LEVELS"]) || !levels.loadLocks(gameData["LOCKS"]) ||
        !levels.loadChests(gameData["CHESTS"])) {
        return;
    }
    for (const auto& level : levels.levels()) {
        if (!level) {
            continue;
        }
        require(level->layout.size() <= fendle::LevelsModel::MAX_ROW,
                "a level that was read fits the board");
        for (const auto& row : level->layout) {
            require(row.size() <= fendle::LevelsModel::MAX_COLUMN,
                    "a level that was read fits the board");
        }
    }
}

/// The binary form cannot hold a member without a name, and leaves it out.
bool holdsNamelessMember(const Value& value) {
    for (const auto& [name, member] : value.members()) {
        if (name.empty() || holdsNamelessMember(member)) {
            return true;
        }
    }
    for (const Value& item : value.items()) {
        if (holdsNamelessMember(item)) {
            return true;
        }
    }
    return false;
}

} // namespace

// A game-data file of any bytes, in either of its forms, is refused or read whole. The text form
// reaches the catalogue's readers quickly; the binary form is the same object packed, so each
// text that decodes is also packed and must decode again to the same data.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (const auto packed = fendle::GameDataFile::decodeBinary(bytes); packed) {
        readCatalogue(*packed);
        dismantle(*packed);
    }
    const auto text = fendle::GameDataFile::decodeText({reinterpret_cast<const char*>(data), size});
    if (!text) {
        return 0;
    }
    readCatalogue(*text);
    if (holdsNamelessMember(*text)) {
        return 0;
    }
    const auto amf = Amf3::write(*text);
    require(amf.isOk(), "decoded game data can be packed");
    const auto again = fendle::GameDataFile::decodeBinary(Zlib::deflate(*amf));
    require(again.isOk() && *again == *text, "packed game data decodes to the same");
    return 0;
}
