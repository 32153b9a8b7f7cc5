#pragma once

#include <optional>

#include "engine/base/Result.h"
#include "engine/host/Bytes.h"

namespace hosts {

struct PictureSize {
    int width = 0;
    int height = 0;
};

/// The size that a PNG, JPEG, GIF or WebP file declares, read from its header alone, so that a
/// picture can be refused before its pixels are decoded; nothing for any other content.
std::optional<PictureSize> declaredPictureSize(const engine::Bytes& encoded);

/// The largest page of an atlas is 4096 pixels wide; twice that leaves room for any photo.
constexpr int MAX_PICTURE_SIDE = 8192;

/// Pictures come from the network too: a decoder asks this before it decodes a pixel. Gives why a
/// picture is refused (not one of the formats above, or larger than the game shows), or nothing.
std::optional<engine::Failure> refusePicture(const engine::Bytes& encoded);

} // namespace hosts
