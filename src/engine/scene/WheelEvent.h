#pragma once

#include "engine/base/Event.h"
#include "engine/base/Geometry.h"

namespace engine {

/// A turn of the mouse wheel over the stage, bubbling from the object under the pointer.
struct WheelEvent : Event {
    static constexpr EventType<WheelEvent> WHEEL{"wheel"};

    /// In stage coordinates.
    Point globalPosition;
    /// Positive away from the player.
    double notches = 0;
};

} // namespace engine
