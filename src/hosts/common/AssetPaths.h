#pragma once

#include <string>
#include <string_view>

namespace hosts {

/// The place of an asset inside the package: "./assets/a/b.png?rev=3" and "/assets/a/b.png" are
/// both "a/b.png". Empty when the path would leave the package.
std::string assetPathInPackage(std::string_view path);

} // namespace hosts
