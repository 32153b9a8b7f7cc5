#pragma once

#include "core/events/GenericEvent.h"
#include "fendle/events/ScoreEvent.h"

namespace fendle {

class Gem;

/// What the pieces tell their board, and the touches and pointer moves that the board hears.
struct BoardEvent : core::GenericEvent {
    using Type = engine::EventType<BoardEvent>;
    static constexpr Type GEM_SETTLED{"gemSettled"};
    static constexpr Type GEM_POP{"gemPop"};
    static constexpr Type GEM_EXPLODE{"gemExplode"};
    static constexpr Type BOSS_POP{"bossPop"};
    static constexpr Type STABLE_BOARD{"stableBoard"};
    static constexpr Type POINTER_MOVED{"pointerMoved"};
    static constexpr Type BLOCKER_TOUCH{"blockerTouch"};
    static constexpr Type COMPACT_GEMS{"compactGems"};
    static constexpr Type GEM_DESTROYED{"gemDestroyed"};
    static constexpr Type REMOVE_GEMS{"removeGems"};
    /// One type with the score event's, so that a listener of either hears both.
    static constexpr ScoreEvent::Type REMOVE_COLLECTABLE = ScoreEvent::REMOVE_COLLECTABLE;
    static constexpr Type START_ENGINE{"startEngine"};
    static constexpr Type WRAPPED_BLOW{"wrappedBlow"};
    static constexpr Type X_BLOW{"xBlow"};
    static constexpr Type STRIPED_BLOW{"stripedBlow"};
    static constexpr Type STRIPED_EXTENDED_BLOW{"stripedExtendedBlow"};
    static constexpr Type COLOR_BLOW{"colorBlow"};
    static constexpr Type DOUBLE_COLOR_BLOW{"doubleColorBlow"};
    static constexpr Type COLOR_WRAPPED_BLOW{"colorWrappedBlow"};

    /// The piece that reports; it outlives the dispatch, and data never names one.
    Gem* gem = nullptr;
};
BOOST_DESCRIBE_STRUCT(BoardEvent, (core::GenericEvent), ())

} // namespace fendle
