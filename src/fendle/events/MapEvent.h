#pragma once

#include "core/events/GenericEvent.h"

namespace fendle {

/// What the world map is asked to redraw, open or forget.
struct MapEvent : core::GenericEvent {
    using Type = engine::EventType<MapEvent>;
    static constexpr Type UPDATE_FLATTEN{"updateFlatten"};
    static constexpr Type CLEAR_PENDING_EVENTS{"clearPendingEvents"};
    static constexpr Type UPDATE_CLOUDS{"updateClouds"};
    static constexpr Type UNLOCK_LEVEL{"unlockLevel"};

    bool instantFlatten = false;
    bool showCurrentLevel = false;
};
BOOST_DESCRIBE_STRUCT(MapEvent, (core::GenericEvent), (instantFlatten, showCurrentLevel))

} // namespace fendle
