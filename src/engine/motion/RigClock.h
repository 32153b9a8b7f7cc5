#pragma once

#include <vector>

#include "engine/base/Owner.h"
#include "engine/time/Clock.h"

namespace engine {

class RigPlayer;

/// The one clock of the game's rigs: it moves every rig added to it on by the time of each
/// animation frame, so that they stand still together while the scene is stopped.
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
