#pragma once

#include "engine/base/EventDispatcher.h"
#include "engine/time/Clock.h"

namespace engine {

/// An owner with short words for waiting on events and on the clock. Managers and models derive
/// from it, and so does every display object.
class Actor : public Owner {
public:
    template <class Payload, class Handler>
    void listen(EventDispatcher* source, const EventType<Payload>& type, Handler handler) {
        source->addEventListener(type, this, std::move(handler));
    }

    template <class Payload>
    void unlisten(EventDispatcher* source, const EventType<Payload>& type) {
        source->removeEventListeners(type, this);
    }

    template <class Function>
    Scheduled after(double seconds, Function function) {
        return Clock::current().after(seconds, {this, std::move(function)});
    }

    template <class Function>
    Scheduled every(double seconds, Function function) {
        return Clock::current().every(seconds, {this, std::move(function)});
    }

    template <class Function>
    Scheduled afterFrames(int frames, Function function) {
        return Clock::current().afterFrames(frames, {this, std::move(function)});
    }

    /// The function takes the seconds since the last frame, or nothing.
    template <class Function>
    Scheduled everyFrame(Function function) {
        return Clock::current().everyFrame({this, std::move(function)});
    }
};

/// Owns a group of waits that end together, such as the steps of one level. As a member it is not
/// ended by its holder's `dispose`, so a display object cancels its scopes in `onDispose`.
class Scope : public Actor {
public:
    void cancelAll() { renew(); }
};

} // namespace engine
