#pragma once

#include <string>
#include <vector>

#include "engine/text/FontFiles.h"

namespace core {

/// The game's fonts: the files that the content build ships, and the names by which the text
/// styles of the data ask for them. "Merge Pro" is the family; "Merge Pro Bold" names its heavy
/// cut on its own, so a style that asks for it is bold whatever its `bold` says.
struct GameFonts {
    GameFonts() = delete;

    static inline std::string FOLDER = "/assets/fonts/";
    static constexpr const char* FAMILY = "Merge Pro";
    static constexpr const char* BOLD_FAMILY = "Merge Pro Bold";

    /// The regular cut first, so that it is the default family.
    static std::vector<engine::FontFile> files();
};

} // namespace core
