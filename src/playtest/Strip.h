#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "playtest/Showroom.h"

namespace playtest {

/// A full-frame clip as a strip of frames, for looking at how it moves: the clip is shown over a
/// level as the level's end shows it, and every `every`th frame, and the last, is laid side by
/// side, `columns` to a row, each frame at a third of the stage's size.
struct StripOptions {
    std::filesystem::path assets;
    std::string clip;
    std::filesystem::path output;
    Layout layout = Layout::Landscape;
    int every = 6;
    int columns = 6;
};

/// False, with the reason on `progress`, when the clip never loaded or the strip was not written.
bool writeStrip(const StripOptions& options, std::ostream& progress);

} // namespace playtest
