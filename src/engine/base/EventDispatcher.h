#pragma once

#include <type_traits>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Event.h"

namespace engine {

/// Tells listeners of events, in the order in which they were added.
///
/// Listeners may come and go during a dispatch: one that is added does not hear the event under
/// way, and one that is removed, or whose owner has ended, is not called again.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    /// The handler takes `const Payload&` or nothing. Most code says `Actor::listen` instead.
    template <class Payload, class Handler>
    void addEventListener(const EventType<Payload>& type, const Owner* owner, Handler handler) {
        auto typed = [handler = std::move(handler)](const Event& event) mutable {
            if constexpr (std::is_invocable_v<Handler&, const Payload&>) {
                handler(static_cast<const Payload&>(event));
            } else {
                handler();
            }
        };
        add({keyOf(type), owner, {owner, std::move(typed)}});
    }

    /// Removes an owner's listeners of a type, or everybody's when no owner is given.
    template <class Payload>
    void removeEventListeners(const EventType<Payload>& type, const Owner* owner = nullptr) {
        remove(keyOf(type), owner);
    }
    void removeEventListeners();

    template <class Payload>
    bool hasEventListener(const EventType<Payload>& type) const {
        return has(keyOf(type));
    }

    template <class Payload>
    void dispatch(const EventType<Payload>& type, std::type_identity_t<Payload> event = {}) {
        send(keyOf(type), type.name, false, event);
    }

    /// Dispatches here and then on each ancestor, as they stood when the event was raised.
    template <class Payload>
    void bubble(const EventType<Payload>& type, std::type_identity_t<Payload> event = {}) {
        send(keyOf(type), type.name, true, event);
    }

protected:
    /// Where a bubbling event goes next.
    virtual EventDispatcher* eventParent() const { return nullptr; }

private:
    /// Two classes of event may use one type name, so the class is part of the key.
    struct Key {
        std::uint64_t name;
        const void* payload;
        bool operator==(const Key&) const = default;
    };

    struct Listener {
        Key key;
        const Owner* owner;
        Callback<const Event&> callback;
    };

    template <class Payload>
    static Key keyOf(const EventType<Payload>& type) {
        static char payloadTag;
        return {type.hash, &payloadTag};
    }

    void add(Listener listener);
    void remove(Key key, const Owner* owner);
    bool has(Key key) const;
    void send(Key key, std::string_view type, bool bubbles, Event& event);
    void notify(Key key, Event& event);
    void dropEndedListeners();

    std::vector<Listener> _listeners;
    int _dispatchDepth = 0;
};

} // namespace engine
