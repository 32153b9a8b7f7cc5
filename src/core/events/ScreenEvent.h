#pragma once

#include <string>

#include "core/events/GenericEvent.h"
#include "engine/data/Value.h"

namespace core {

class Screen;

/// The requests and notices that concern screens.
///
/// `screen` names a live display object, so it is not among the fields that data fills.
struct ScreenEvent : GenericEvent {
    /// After the screens manager showed a screen, on its parent when that is a dispatcher.
    static constexpr engine::EventType<ScreenEvent> ON_SHOW{"onShow"};
    /// After it hid one, likewise.
    static constexpr engine::EventType<ScreenEvent> ON_HIDE{"onHide"};
    /// Asks for a screen, with `screenName`, `initObj` and `fading`, on the application's root.
    static constexpr engine::EventType<ScreenEvent> CHANGE_SCREEN{"changeScreen"};
    /// Raised by a screen on itself when it asks to be closed; it does not bubble.
    static constexpr engine::EventType<ScreenEvent> POP_SCREEN{"popScreen"};
    /// The logical stage has a new size, or lost textures are back; on the application's root.
    static constexpr engine::EventType<ScreenEvent> RESIZE{"resize"};

    /// The screen's start parameters.
    engine::Value initObj;
    std::string screenName;
    bool fading = false;
    Screen* screen = nullptr;
};
BOOST_DESCRIBE_STRUCT(ScreenEvent, (GenericEvent), (initObj, screenName, fading))

} // namespace core
