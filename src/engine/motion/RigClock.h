#pragma once

#include <vector>

#include "engine/base/Owner.h"
#include "engine/time/Clock.h"

namespace engine {

class RigPlayer;

/// The one clock of the game's rigs: at every frame it moves every rig added to it on by the real
/// time since the frame before, so rigs keep real time whatever the frame rate. They go on while
/// the scene's own frame animations are stopped, and after a pause of the frames the next frame
/// covers the whole pause.
///
/// A rig is added on behalf of an owner, which holds it, and leaves with that owner or when it is
/// removed, also from inside a rig's event.
class RigClock : public Owner {
public:
    RigClock();
    ~RigClock() override;
    RigClock(const RigClock&) = delete;
    RigClock& operator=(const RigClock&) = delete;

    void add(const Owner* owner, RigPlayer& player);
    void remove(const RigPlayer& player);
    bool contains(const RigPlayer& player) const;

    void advance(double seconds);

private:
    struct Entry {
        Lifetime lifetime;
        RigPlayer* player;
    };

    std::vector<Entry> _rigs;
    Scheduled _frames;
};

} // namespace engine
