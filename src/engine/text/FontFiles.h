#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Owner.h"
#include "engine/base/Result.h"

namespace engine {

class Files;
class FontLibrary;

/// A font file of the package, and the names and the weight under which the data finds it.
struct FontFile {
    std::string path;
    std::vector<std::string> names;
    int weight = 400;
};

/// Reads the font files from the package and registers them in the library, in the order given
/// (so the first is the default family), once all have been read. A file that is missing or not
/// a font is left out, and `done` hears of the first such failure; the others are registered all
/// the same. Nothing happens after the owner is gone.
void loadFonts(const Owner& owner, Files& files, FontLibrary& library, std::vector<FontFile> fonts,
               std::function<void(const Status&)> done);

} // namespace engine
