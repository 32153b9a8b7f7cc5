#pragma once

#include <optional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Touch.h"

namespace engine {

/// A change of touches, which bubbles up from the target of each changed touch. It holds every
/// touch of the moment, so that a handler sees all fingers. A target that the hovering mouse
/// has left hears an event without a touch that concerns it.
struct TouchEvent : Event {
    static constexpr EventType<TouchEvent> TOUCH{"touch"};

    std::vector<Touch> touches;

    /// The first touch on the target or inside it, in the phase when one is given.
    const Touch* getTouch(const DisplayObject* target,
                          std::optional<TouchPhase> phase = std::nullopt) const;
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = std::nullopt) const;
    bool interactsWith(const DisplayObject* target) const { return getTouch(target) != nullptr; }
};

} // namespace engine
