#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/MovieClip.h"
#include "engine/scene/RigView.h"
#include "engine/scene/Texture.h"

namespace fendle {

/// Where the board's pieces find their art and their sounds. Art is looked up by name when it is
/// needed, and whatever is missing, the managers included, gives nothing: a look without its art
/// is skipped and play goes on the same.
class GemArt {
public:
    GemArt() = delete;

    /// The atlas whose images the pieces' rigs are drawn with.
    static constexpr std::string_view RIG_ATLAS = "gameAnim";

    /// The textures of the frame set: every texture named "gems/" + the name + "_...".
    static std::vector<engine::Texture> frames(std::string_view name);
    /// Every texture whose name begins with the prefix, in name order.
    static std::vector<engine::Texture> texturesStartingWith(std::string_view prefix);
    static engine::Texture texture(std::string_view name);

    /// A stopped clip of the frame set at the frame rate, or none when the set is empty.
    static engine::Ref<engine::MovieClip> clip(std::string_view name, double framesPerSecond);
    static engine::Ref<engine::MovieClip> clipOf(std::vector<engine::Texture> frames,
                                                 double framesPerSecond);

    static bool hasRig(std::string_view name);
    static engine::Ref<engine::RigView> createRig(std::string_view name,
                                                  std::string_view atlas = RIG_ATLAS);
    static void disposeRig(engine::RigView* rig);

    static void playSound(std::string_view name);
};

} // namespace fendle
