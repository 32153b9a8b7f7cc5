#pragma once

#include <span>
#include <string_view>

#include "engine/base/Result.h"
#include "engine/data/Value.h"

namespace fendle {

/// The one file that holds all the game data: levels, texts, layout, tuning and catalogues.
///
/// It comes in two forms: one zlib stream whose inflated bytes are a single AMF3 object, or the
/// same object as JSON text. A file decodes only into an object that holds the sections that
/// every start needs, so that a damaged or truncated file is told apart before any reader sees
/// it.
class GameDataFile {
public:
    /// The sections without which no start can go on.
    static constexpr std::string_view REQUIRED_SECTIONS[] = {"LOCALES", "LAYOUT", "CONFIG",
                                                             "LEVELS"};

    static engine::Result<engine::Value> decodeBinary(std::span<const std::uint8_t> bytes);
    static engine::Result<engine::Value> decodeText(std::string_view text);
    /// Whether decoded data is an object with every required section.
    static bool isComplete(const engine::Value& gameData);

private:
    static engine::Result<engine::Value> checked(engine::Result<engine::Value> decoded);
};

} // namespace fendle
