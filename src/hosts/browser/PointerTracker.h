#pragma once

#include <vector>

#include "engine/host/Input.h"

namespace hosts {

/// Turns the browser's mouse and touch events into the pointers that the program hears.
///
/// The mouse is pointer 0: it hovers while no button is down, and a drag that leaves the canvas
/// goes on until the button comes up, wherever that is. Fingers get the smallest free number from
/// 1 on, kept from touching down to lifting off, whatever the browser's own identifiers are.
class PointerTracker {
public:
    using Inputs = std::vector<engine::PointerInput>;

    Inputs mouseDown(engine::Point position);
    /// `inside` tells whether the mouse is over the canvas.
    Inputs mouseMove(engine::Point position, bool inside);
    Inputs mouseUp(engine::Point position, bool inside);
    Inputs mouseLeave(engine::Point position);

    Inputs touchStart(long identifier, engine::Point position);
    Inputs touchMove(long identifier, engine::Point position);
    /// Lifting off and a cancelled touch alike.
    Inputs touchEnd(long identifier, engine::Point position);

private:
    struct Finger {
        long identifier;
        int id;
    };

    const Finger* finger(long identifier) const;

    bool _isMouseDown = false;
    std::vector<Finger> _fingers;
};

} // namespace hosts
