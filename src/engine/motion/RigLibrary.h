#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/Keyframes.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;
    double x = 0;
    double y = 0;
    double rotation = 0; ///< Radians.
    double scaleX = 1;
    double scaleY = 1;
};

/// What a slot shows: a texture placed in its bone's space, or another rig playing an animation.
struct AttachmentData {
    std::string texture;
    std::string rig;
    std::string animation;
    double x = 0;
    double y = 0;
    double rotation = 0; ///< Radians.
    double scaleX = 1;
    double scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment; ///< Shown at rest; empty for nothing.
    double alpha = 1;
    std::map<std::string, AttachmentData, std::less<>> attachments;
};

/// How a bone moves: offsets from its rest place and turn, factors of its rest scale. Key times
/// are in seconds.
struct BoneTrack {
    std::vector<NumberKey> x;
    std::vector<NumberKey> y;
    std::vector<NumberKey> rotation; ///< Radians.
    std::vector<NumberKey> scaleX;
    std::vector<NumberKey> scaleY;
};

struct SlotTrack {
    std::vector<NumberKey> alpha;
    std::vector<SwitchKey<std::string>> attachment; ///< An empty name shows nothing.
    std::vector<SwitchKey<bool>> visible;
};

struct RigAnimation {
    double duration = 0; ///< Seconds.
    std::map<int, BoneTrack> bones;
    std::map<int, SlotTrack> slots;
    /// Slot indices from the back to the front.
    std::vector<SwitchKey<std::vector<int>>> drawOrder;
    std::vector<SwitchKey<std::string>> events;
};

/// One rig: its bones (every parent before its children), its slots in their rest drawing order,
/// and its animations by name.
struct RigData {
    static constexpr double DEFAULT_FRAME_RATE = 30;

    std::string name;
    /// The frames of a second that its keys count in.
    double frameRate = DEFAULT_FRAME_RATE;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::map<std::string, RigAnimation, std::less<>> animations;

    const RigAnimation* animation(std::string_view animationName) const;
};

/// A set of rigs read from one JSON document, in which a slot may hold another rig of the set.
struct RigLibrary {
    std::string name;
    std::map<std::string, RigData, std::less<>> rigs;

    const RigData* rig(std::string_view rigName) const;

    /// Reads a set, or gives nothing and says why in `error`.
    static std::optional<RigLibrary> read(std::string_view json, std::string* error = nullptr);
};

} // namespace engine
