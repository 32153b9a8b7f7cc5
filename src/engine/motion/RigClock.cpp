/*
 * Drives the added rigs from a frame callback that runs from construction to destruction. Removal
 * only blanks an entry, and advance() erases blank and ownerless entries after its walk, so that
 * events may add and remove rigs meanwhile.
 */
#include "engine/motion/RigClock.h"

#include <algorithm>

#include "engine/motion/RigPlayer.h"

namespace engine {

RigClock::RigClock() {
    _frames = Clock::current().everyFrame({this, [this](double seconds) { advance(seconds); }});
}

RigClock::~RigClock() {
    _frames.cancel();
}

void RigClock::add(const Owner* owner, RigPlayer& player) {
    if (!contains(player)) {
        _rigs.push_back({owner->lifetime(), &player});
    }
}

void RigClock::remove(const RigPlayer& player) {
    for (Entry& entry : _rigs) {
        if (entry.player == &player) {
            // Erasing here would shift the entries under a running advance().
            entry.player = nullptr;
        }
    }
}

bool RigClock::contains(const RigPlayer& player) const {
    return std::any_of(_rigs.begin(), _rigs.end(), [&](const Entry& entry) {
        return entry.player == &player && entry.lifetime.isAlive();
    });
}

void RigClock::advance(double seconds) {
    // Rigs added by an event wait for the next frame.
    const std::size_t count = _rigs.size();
    // Walks by index because an added rig can reallocate _rigs.
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = _rigs[i];
        if (entry.player && entry.lifetime.isAlive()) {
            entry.player->advance(seconds);
        }
    }
    std::erase_if(_rigs,
                  [](const Entry& entry) { return !entry.player || !entry.lifetime.isAlive(); });
}

} // namespace engine
