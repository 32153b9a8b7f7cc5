#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Geometry.h"
#include "hosts/common/DeviceProfile.h"

namespace hosts {

/// What the program was asked to do on its command line.
struct DesktopOptions {
    static constexpr engine::Point DEFAULT_SIZE{1024, 768};

    /// Empty for the system's usual place.
    std::string dataDir;
    /// Empty for the package beside the program.
    std::string assetsDir;
    DeviceProfile::Kind device = DeviceProfile::Kind::Android;
    engine::Point size = DEFAULT_SIZE;
    std::string server;
    /// Draw so many frames and stop; 0 runs until the window closes.
    int frames = 0;
    /// Where to save a picture of the last frame.
    std::string screenshot;
    /// The clock moves one frame's time with each frame drawn, however long drawing takes, so
    /// that a number of frames always gives the same picture.
    bool steady = false;
};

/// The program's text for `--help`, or the one line that tells what is wrong.
struct CommandLineExit {
    std::string text;
    int status = 0;
};

/// Reads the arguments, the program's name first.
std::variant<DesktopOptions, CommandLineExit> readCommandLine(
    const std::vector<std::string>& arguments);

} // namespace hosts
