/*
 * Turns raw mouse and touch events into a consistent series of pointer inputs, returning an empty
 * list for events that should have no effect. The mouse has the fixed id 0 and one pressed flag;
 * fingers are kept in a list that pairs the browser's identifier with a small id of the program's
 * own.
 */
#include "hosts/browser/PointerTracker.h"

#include <algorithm>

namespace hosts {
namespace {

constexpr int MOUSE = 0;

using Phase = engine::PointerInput::Phase;

} // namespace

PointerTracker::Inputs PointerTracker::mouseDown(engine::Point position) {
    // A second press while one is held begins nothing new, so each `Began` gets one `Ended`.
    if (_isMouseDown) {
        return {};
    }
    _isMouseDown = true;
    return {{MOUSE, Phase::Began, position}};
}

PointerTracker::Inputs PointerTracker::mouseMove(engine::Point position, bool inside) {
    // A drag goes on outside the canvas, so `inside` matters only when no button is down.
    if (_isMouseDown) {
        return {{MOUSE, Phase::Moved, position}};
    }
    if (inside) {
        return {{MOUSE, Phase::Hover, position}};
    }
    return {};
}

PointerTracker::Inputs PointerTracker::mouseUp(engine::Point position, bool inside) {
    if (!_isMouseDown) {
        return {};
    }
    _isMouseDown = false;
    if (inside) {
        return {{MOUSE, Phase::Ended, position}};
    }
    // The leave was held back while the drag went on.
    return {{MOUSE, Phase::Ended, position}, {MOUSE, Phase::Left, position}};
}

PointerTracker::Inputs PointerTracker::mouseLeave(engine::Point position) {
    if (_isMouseDown) {
        return {};
    }
    return {{MOUSE, Phase::Left, position}};
}

// Points into `_fingers`, so the result holds only until that list changes; null when the finger
// is not down.
const PointerTracker::Finger* PointerTracker::finger(long identifier) const {
    const auto found = std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& each) {
        return each.identifier == identifier;
    });
    return found == _fingers.end() ? nullptr : &*found;
}

PointerTracker::Inputs PointerTracker::touchStart(long identifier, engine::Point position) {
    if (finger(identifier)) {
        return {};
    }
    // Takes the lowest free id: with 1 and 2 down, lifting 1 gives the next finger 1 again, not 3.
    // Starting above the mouse's id keeps the two apart.
    int id = MOUSE + 1;
    while (std::any_of(_fingers.begin(), _fingers.end(),
                       [&](const Finger& each) { return each.id == id; })) {
        ++id;
    }
    _fingers.push_back({identifier, id});
    return {{id, Phase::Began, position}};
}

PointerTracker::Inputs PointerTracker::touchMove(long identifier, engine::Point position) {
    const Finger* moved = finger(identifier);
    // A finger whose start was not seen here has no id, so its moves are dropped.
    if (!moved) {
        return {};
    }
    return {{moved->id, Phase::Moved, position}};
}

PointerTracker::Inputs PointerTracker::touchEnd(long identifier, engine::Point position) {
    const Finger* lifted = finger(identifier);
    if (!lifted) {
        return {};
    }
    // Copied before the erase, which leaves `lifted` pointing at a removed or shifted entry.
    const int id = lifted->id;
    std::erase_if(_fingers, [&](const Finger& each) { return each.identifier == identifier; });
    return {{id, Phase::Ended, position}};
}

} // namespace hosts
