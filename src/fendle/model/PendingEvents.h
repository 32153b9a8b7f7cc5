#pragma once

#include <string_view>

#include "engine/data/Value.h"

namespace engine {
class EventDispatcher;
}

namespace fendle {

/// The events that a finished level leaves for the screen that follows, which releases them one
/// at a time. Each travels as plain data in the screen's start parameters, so that the list
/// crosses the screen change like any other start value; `release` raises one as the event it
/// stands for.
///
/// An entry is an object with `kind` ("openPanel", "map" or "triggerTutorial") and `type` (the
/// panel's id or the map event's type), and the fields of its event: `initObj` and
/// `centerOnScreen` for a panel, `trigger` and `triggerValue` for the tutorial.
class PendingEvents {
public:
    static constexpr std::string_view OPEN_PANEL_KIND = "openPanel";
    static constexpr std::string_view MAP_KIND = "map";
    static constexpr std::string_view TUTORIAL_KIND = "triggerTutorial";

    static engine::Value openPanel(std::string_view panelId, engine::Value initObj,
                                   bool centerOnScreen = true);
    static engine::Value mapEvent(std::string_view type);
    static engine::Value tutorialTrigger(std::string_view trigger, engine::Value triggerValue);

    /// Raises the entry on the dispatcher; an entry of no known kind raises nothing.
    static void release(const engine::Value& entry, engine::EventDispatcher& dispatcher);
};

} // namespace fendle
