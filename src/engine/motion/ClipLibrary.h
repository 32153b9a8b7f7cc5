#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/motion/Keyframes.h"

namespace engine {

enum class ClipLayerKind { Shape, Image, Text, Button, Clip };

/// The numbers of a layer that keys move. Rotation is in radians, tint channels from 0 to 1.
enum class ClipProperty { X, Y, ScaleX, ScaleY, Rotation, Alpha, Red, Green, Blue };
inline constexpr std::size_t CLIP_PROPERTY_COUNT = 9;

/// One layer of a clip: a thing to show, shown from its first frame to its last, and moved by
/// keys whose times are frames.
struct ClipLayer {
    std::string name;
    ClipLayerKind kind = ClipLayerKind::Shape;
    int firstFrame = 0;
    int lastFrame = -1; ///< Negative for up to the clip's end.
    /// Values before the first key of each property.
    std::array<double, CLIP_PROPERTY_COUNT> rest{0, 0, 1, 1, 0, 1, 1, 1, 1};
    std::array<std::vector<NumberKey>, CLIP_PROPERTY_COUNT> keys;

    // What it shows: the size of a shape, a text box or a button's hit area; a shape's colour.
    double width = 0;
    double height = 0;
    Color color = 0;
    bool ellipse = false;
    std::string texture;
    /// A text layer shows the game's text for its slot, and this text while there is none.
    std::string text;
    std::string textSlot;
    std::string font;
    double fontSize = 0;
    std::string align;
    /// A clip layer plays this clip of the library, from its first frame unless it is stopped.
    std::string clip;
    bool playing = true;
};

struct ClipData {
    std::string name;
    double width = 0;
    double height = 0;
    double frameRate = 0;
    int frameCount = 0;
    bool loops = true;
    std::vector<ClipLayer> layers; ///< From the back to the front.
    std::map<std::string, int, std::less<>> labels;
    std::vector<int> stops; ///< Frames at which playing stops.

    std::optional<int> labelFrame(std::string_view label) const;
    bool stopsAt(int frame) const;
};

/// The clips of one JSON document: a full-stage clip and the clips that its layers play.
struct ClipLibrary {
    std::map<std::string, ClipData, std::less<>> clips;
    std::string main; ///< The name of the clip that the document is shown by.

    const ClipData* clip(std::string_view name) const;
    const ClipData* mainClip() const { return clip(main); }

    /// Reads a document, or gives nothing and says why in `error`.
    static std::optional<ClipLibrary> read(std::string_view json, std::string* error = nullptr);
};

} // namespace engine
