#pragma once

#include "core/vos/DeclaredFields.h"
#include "engine/base/Event.h"

namespace core {

/// The base of the game's events: a type, and the payload fields that a subclass declares once,
/// after the class. The game fills an event by field, so that a misspelt name does not compile:
///
///     struct OpenPanelEvent : GenericEvent {
///         static constexpr engine::EventType<OpenPanelEvent> OPEN_PANEL{"openPanel"};
///         engine::Value initObj;
///         bool centerOnScreen = true;
///     };
///     BOOST_DESCRIBE_STRUCT(OpenPanelEvent, (GenericEvent), (initObj, centerOnScreen))
///
///     dispatcher->dispatch(OpenPanelEvent::OPEN_PANEL, {.initObj = panel});
///
/// Data from outside fills one through `from`. The type, the bubbling flag and the targets are
/// the dispatch's own and never come from data.
struct GenericEvent : engine::Event {
    /// An event at its initial values, then given each member of the data that it declares.
    template <engine::HasFields Payload>
    static Payload from(const engine::Value& data) {
        Payload made{};
        copyDeclared(made, data);
        return made;
    }
};
BOOST_DESCRIBE_STRUCT(GenericEvent, (), ())

} // namespace core
