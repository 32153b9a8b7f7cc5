#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class EventDispatcher;

/// Names one kind of event and fixes the class of its payload:
///
///     static constexpr EventType<ScoreEvent> MATCH{"match"};
template <class Payload>
struct EventType {
    std::string_view name;
    std::uint64_t hash = 0xcbf29ce484222325;

    constexpr explicit EventType(std::string_view typeName) : name(typeName) {
        for (const char letter : name) {
            hash = (hash ^ static_cast<unsigned char>(letter)) * 0x100000001b3;
        }
    }

    constexpr bool operator==(const EventType& other) const { return hash == other.hash; }
};

/// What every event carries. A class of events derives from it and stays an aggregate, so that it
/// is filled by field: `dispatch(ScoreEvent::MATCH, {.color = 3})`.
struct Event {
    static constexpr EventType<Event> ADDED_TO_STAGE{"addedToStage"};
    static constexpr EventType<Event> REMOVED_FROM_STAGE{"removedFromStage"};
    static constexpr EventType<Event> TRIGGERED{"triggered"};
    static constexpr EventType<Event> CHANGE{"change"};
    static constexpr EventType<Event> COMPLETE{"complete"};

    // The dispatch fills these in.
    std::string_view type;
    bool bubbles = false;
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;

    template <class Payload>
    bool is(const EventType<Payload>& eventType) const {
        return type == eventType.name;
    }

    /// Keeps a bubbling event from rising above the object that is handling it.
    void stopPropagation() const { propagationStopped = true; }
    mutable bool propagationStopped = false;
};

} // namespace engine
