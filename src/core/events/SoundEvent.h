#pragma once

#include "core/events/GenericEvent.h"

namespace core {

/// A request to switch the music or the sound effects on or off, raised on the application root.
struct SoundEvent : GenericEvent {
    static constexpr engine::EventType<SoundEvent> TOGGLE_MUSIC{"toggleMusic"};
    static constexpr engine::EventType<SoundEvent> TOGGLE_SOUNDS{"toggleSounds"};
};
BOOST_DESCRIBE_STRUCT(SoundEvent, (GenericEvent), ())

} // namespace core
