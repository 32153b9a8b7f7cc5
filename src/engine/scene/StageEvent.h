#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Geometry.h"
#include "engine/host/Input.h"

namespace engine {

/// The stage's events that do not come from touches.
struct StageEvent : Event {
    /// The drawable changed; `pixels` and `density` tell how. Listeners may set a new stage size.
    static constexpr EventType<StageEvent> RESIZE{"resize"};
    /// The program came to the front (`active`) or went to the back.
    static constexpr EventType<StageEvent> ACTIVATE{"activate"};
    /// The GPU's context was lost and made anew; pictures come back by themselves, and
    /// whatever was drawn once may be drawn again.
    static constexpr EventType<StageEvent> GRAPHICS_RESTORED{"graphicsRestored"};
    /// A press began at `position`, in stage units, before any object hears of it. It comes
    /// while the host still handles the player's own press, so what a host allows only then
    /// (such as full screen in a browser) may be asked for here.
    static constexpr EventType<StageEvent> POINTER_DOWN{"pointerDown"};

    Point pixels;
    Point position;
    double density = 1;
    bool active = true;
};

/// A key or typed text, sent to the stage for whichever control has the focus.
struct KeyboardEvent : Event {
    static constexpr EventType<KeyboardEvent> KEY{"key"};
    static constexpr EventType<KeyboardEvent> TEXT{"text"};

    KeyInput key;
    std::string text;
};

} // namespace engine
