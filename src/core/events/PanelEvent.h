#pragma once

#include "core/events/GenericEvent.h"

namespace core {

class Panel;

/// The life cycle of a pop-up, from its making to its removal.
///
/// `panel` names a live display object, so it is not among the fields that data fills.
struct PanelEvent : GenericEvent {
    /// The pop-up, as `init` starts; bubbles.
    static constexpr engine::EventType<PanelEvent> ON_CREATE{"onPanelCreate"};
    /// The pop-up, once its content is built; bubbles. The pop-up manager opens it then.
    static constexpr engine::EventType<PanelEvent> ON_CONTENT_READY{"onContentReady"};
    /// The pop-up, when it is asked to close; bubbles. The pop-up manager closes it then.
    static constexpr engine::EventType<PanelEvent> ON_CLOSE{"onPanelClose"};
    /// The pop-up manager, on the pop-up, when the opening transition has ended.
    static constexpr engine::EventType<PanelEvent> ON_OPEN_TRANSITION_COMPLETE{
        "onOpenTransitionComplete"};
    /// The pop-up manager, on the pop-up, when a closing transition starts.
    static constexpr engine::EventType<PanelEvent> ON_CLOSE_TRANSITION_START{
        "onCloseTransitionStart"};
    /// The pop-up, while it is disposed of; bubbles.
    static constexpr engine::EventType<PanelEvent> ON_REMOVE{"onPanelRemove"};

    Panel* panel = nullptr;
};
BOOST_DESCRIBE_STRUCT(PanelEvent, (GenericEvent), ())

} // namespace core
