#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Matrix.h"
#include "engine/motion/RigLibrary.h"

namespace engine {

/// Where one attachment stands at a moment: the texture to draw, placed by `world` in the rig's
/// space, at an opacity. `depth` counts the rigs that it is nested in.
struct SlotPose {
    const SlotData* slot = nullptr;
    const AttachmentData* attachment = nullptr;
    Matrix world;
    double alpha = 1;
    int depth = 0;
};

enum class RigEventKind { Loop, Complete, Named };

struct RigEvent {
    RigEventKind kind;
    std::string_view name; ///< The event's name, or the animation's for a loop or completion.
    int depth = 0;
};

/// Plays the animations of one rig and gives its pose: every visible attachment in drawing order,
/// those of nested rigs in the place of the slot that holds them.
///
/// The library must outlive the player. A nested rig plays its own animation, looping, on the
/// same time as its holder. Events come out of `advance`: named ones when the time reaches them,
/// a loop event at each start over and a completion once at the end of an animation that does
/// not loop.
class RigPlayer {
public:
    RigPlayer(const RigLibrary& library, const RigData& rig);
    ~RigPlayer();
    RigPlayer(const RigPlayer&) = delete;
    RigPlayer& operator=(const RigPlayer&) = delete;

    /// Starts an animation from its beginning; gives false, and changes nothing, for a name that
    /// the rig does not have.
    bool play(std::string_view animationName, bool loops = true);
    void stop() { _playing = false; }
    bool isPlaying() const { return _playing; }
    const RigAnimation* animation() const { return _animation; }
    std::string_view animationName() const { return _animationName; }

    double time() const { return _time; }
    /// Jumps to a time of the animation without raising events.
    void setTime(double seconds);
    void advance(double seconds);
    void setOnEvent(std::function<void(const RigEvent&)> onEvent) { _onEvent = std::move(onEvent); }

    const std::vector<SlotPose>& pose();
    /// The bone's transform in the rig's space.
    const Matrix& boneWorld(int bone);
    const RigData& rig() const { return _rig; }
    /// The first rig nested in a slot on the named bone, as the current pose shows it; none
    /// when the bone's slots show only textures or nothing. It lasts until the holder plays
    /// again or the slot changes what it shows.
    RigPlayer* childOnBone(std::string_view boneName);

private:
    struct SlotState {
        std::string_view attachment;
        double alpha = 1;
        bool visible = true;
        std::unique_ptr<RigPlayer> nested;
    };

    void raiseEventsUpTo(double time);
    void raise(RigEventKind kind, std::string_view name, int depth) const;
    void advanceNested(double seconds);
    void evaluate();
    void evaluateBones();
    void evaluateSlots();
    void evaluateDrawOrder();
    void nestIn(SlotState& state, const AttachmentData& attachment);
    void appendPose(std::vector<SlotPose>& out, const Matrix& placement, double alpha, int depth);

    const RigLibrary& _library;
    const RigData& _rig;
    const RigAnimation* _animation = nullptr;
    std::string_view _animationName;
    bool _loops = true;
    bool _playing = false;
    double _time = 0;
    double _eventsThrough = -1; ///< Events up to this time have been raised.
    bool _evaluated = false;
    std::vector<Matrix> _boneWorld;
    std::vector<SlotState> _slots;
    std::vector<int> _drawOrder;
    std::vector<SlotPose> _pose;
    std::function<void(const RigEvent&)> _onEvent;
};

} // namespace engine
