#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

/// What an atlas's XML description says: which picture, at which scale, and where each named
/// texture lies in it, in pixels of the picture.
///
///     <TextureAtlas imagePath="common.png" scale="2">
///       <SubTexture name="panels/okButton" x="0" y="0" width="10" height="10"
///                   frameX="-1" frameY="-1" frameWidth="12" frameHeight="12"/>
///     </TextureAtlas>
///
/// The frame, given whole or not at all, places trimmed art in its untrimmed size: frameX and
/// frameY are minus the margins cut off on the left and top. `scale`, pixels to a logical unit,
/// is 1 when not given.
struct AtlasDescription {
    struct Region {
        std::string name;
        Rectangle bounds;
        std::optional<Rectangle> frame;
    };

    std::string imagePath;
    double scale = 1;
    std::vector<Region> regions;
};

/// A description, or why the text is not one.
struct AtlasReading {
    std::optional<AtlasDescription> atlas;
    std::string error;
};

/// Reads an atlas description from its bytes. Anything that is not well-formed, lacks the root
/// element or a region's name or size, holds a number that is not one, a negative size or a
/// name twice, is refused with a reason; nothing is thrown.
AtlasReading readAtlasDescription(std::span<const std::uint8_t> bytes);

} // namespace engine
