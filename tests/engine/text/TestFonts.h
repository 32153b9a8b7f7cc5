#pragma once

#include <memory>
#include <string>

#include "engine/text/Font.h"

namespace engine::test {

/// The game's rounded font, from the npm package that the tests run next to. The weights are the
/// folder names of the package: "500Medium", "700Bold", "800ExtraBold".
std::shared_ptr<const Font> roundedFont(const std::string& weight = "500Medium");

} // namespace engine::test
