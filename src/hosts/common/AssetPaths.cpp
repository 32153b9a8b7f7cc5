/*
 * Reduces an asset's address to a path relative to the package folder, by trimming a view from
 * both ends and copying what is left.
 */
#include "hosts/common/AssetPaths.h"

namespace hosts {
namespace {

constexpr std::string_view PACKAGE_FOLDER = "assets/";

} // namespace

std::string assetPathInPackage(std::string_view path) {
    // The query goes first, so that its slashes and dots play no part below. Without a '?', find
    // gives npos and the whole path stays.
    path = path.substr(0, path.find('?'));
    if (path.starts_with("./")) {
        // Takes just the dot; the loop below takes the slash.
        path.remove_prefix(1);
    }
    while (path.starts_with("/")) {
        path.remove_prefix(1);
    }
    if (path.starts_with(PACKAGE_FOLDER)) {
        path.remove_prefix(PACKAGE_FOLDER.size());
    }
    // A step up could reach any file of the machine.
    const bool climbs = path == ".." || path.starts_with("../") || path.ends_with("/..") ||
                        path.find("/../") != std::string_view::npos;
    return climbs ? std::string() : std::string(path);
}

} // namespace hosts
