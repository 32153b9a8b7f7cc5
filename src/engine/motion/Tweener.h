#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Current.h"
#include "engine/base/Owner.h"
#include "engine/time/Clock.h"

namespace engine {

class Animation;
class Tween;

/// Runs every tween, delayed call and timeline on the clock's frames.
///
/// A program or test makes one after its clock. Animations timed in seconds move on by the time
/// since the last frame (or since they were made, when that is later); those timed in frames move
/// on by one frame each frame.
class Tweener : public Owner, public Current<Tweener> {
public:
    Tweener();
    ~Tweener() override;

    /// Stops the target's tweens that are under way: those on their own whose delay is over, and
    /// those in timelines that have begun. A tween still waiting out its delay goes on.
    void stopTweensOf(const Owner* target);
    /// Whether a tween of the target is waiting or playing, and not held paused.
    bool isTweening(const Owner* target) const;
    /// How many animations are on the runner.
    std::size_t runningCount() const { return _running.size(); }

private:
    friend class Animation;
    friend class Tween;
    friend class Timeline;

    struct Run {
        std::shared_ptr<Animation> animation;
        std::int64_t since;
        bool ended = false;
    };

    void run(std::shared_ptr<Animation> animation);
    /// Takes an animation off the runner, as a timeline takes it in.
    void detach(Animation& animation);
    void remember(const std::shared_ptr<Tween>& tween);
    void takeOver(const Tween& newer, const std::vector<std::uint64_t>& propertyKeys);
    void runFrame(double seconds);
    void forgetEnded();

    Scheduled _frames;
    std::vector<Run> _running;
    std::vector<Run> _started; ///< Those that join at the end of the frame under way.
    std::vector<std::weak_ptr<Tween>> _tweens;
    bool _inFrame = false;
};

} // namespace engine
