#pragma once

#include "core/events/GenericEvent.h"

namespace fendle {

/// The daily-bonus slot machine's spins, and the closing of its panel.
struct SlotsEvent : core::GenericEvent {
    using Type = engine::EventType<SlotsEvent>;
    static constexpr Type SPIN_STARTED{"spinStarted"};
    static constexpr Type SPIN_ENDED{"spinEnded"};
    static constexpr Type DAILY_BONUS_CLOSED{"dailyBonusClosed"};
};
BOOST_DESCRIBE_STRUCT(SlotsEvent, (core::GenericEvent), ())

} // namespace fendle
