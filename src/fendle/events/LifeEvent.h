#pragma once

#include "core/events/GenericEvent.h"

namespace fendle {

/// Changes of the player's lives, and the ticks of their clock.
struct LifeEvent : core::GenericEvent {
    using Type = engine::EventType<LifeEvent>;
    static constexpr Type LIVES_CHANGE{"livesChange"};
    static constexpr Type LIVES_TICK{"livesTick"};
};
BOOST_DESCRIBE_STRUCT(LifeEvent, (core::GenericEvent), ())

} // namespace fendle
