/*
 * Keeps listeners in one list and delivers events to them, first on the dispatching object, then
 * on its ancestors if the event bubbles. Removal only empties the callback; the entry stays until
 * a full list is about to grow outside a dispatch.
 */
#include "engine/base/EventDispatcher.h"

#include <algorithm>

namespace engine {

void EventDispatcher::add(Listener listener) {
    // With 8 entries at capacity 8, 3 of them ended, 5 stay and the new one fits without
    // reallocation.
    if (_listeners.size() == _listeners.capacity()) {
        dropEndedListeners();
    }
    _listeners.push_back(std::move(listener));
}

void EventDispatcher::remove(Key key, const Owner* owner) {
    for (Listener& listener : _listeners) {
        if (listener.key == key && (!owner || listener.owner == owner)) {
            listener.callback = nullptr;
        }
    }
}

void EventDispatcher::removeEventListeners() {
    for (Listener& listener : _listeners) {
        listener.callback = nullptr;
    }
}

bool EventDispatcher::has(Key key) const {
    return std::any_of(_listeners.begin(), _listeners.end(), [key](const Listener& listener) {
        return listener.key == key && listener.callback;
    });
}

void EventDispatcher::send(Key key, std::string_view type, bool bubbles, Event& event) {
    event.type = type;
    event.bubbles = bubbles;
    event.target = this;
    event.propagationStopped = false;

    std::vector<EventDispatcher*> ancestors;
    for (auto* next = bubbles ? eventParent() : nullptr; next; next = next->eventParent()) {
        ancestors.push_back(next);
    }

    notify(key, event);
    for (EventDispatcher* ancestor : ancestors) {
        // Checked only between objects, so the other listeners on the object that stopped the
        // event still hear it.
        if (event.propagationStopped) {
            break;
        }
        ancestor->notify(key, event);
    }
}

void EventDispatcher::notify(Key key, Event& event) {
    // The list keeps its positions while it is walked, even if a handler throws.
    struct Walk {
        int& depth;
        ~Walk() { --depth; }
    } walk{++_dispatchDepth};

    // Entries added by a handler land past this count, and an index stays valid if they make the
    // list reallocate.
    const std::size_t count = _listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_listeners[i].key == key) {
            event.currentTarget = this;
            _listeners[i].callback(event);
        }
    }
}

void EventDispatcher::dropEndedListeners() {
    // A nested dispatch may end while an outer one is still walking, so only depth 0 allows
    // positions to shift.
    if (_dispatchDepth == 0) {
        std::erase_if(_listeners, [](const Listener& listener) { return !listener.callback; });
    }
}

} // namespace engine
