/*
 * Builds plain-data entries for panels, map events and tutorial triggers, and turns such an entry
 * back into a dispatched event. The `kind` that a builder writes picks the branch in `release`, so
 * a new kind needs both a builder and a branch.
 */
#include "fendle/model/PendingEvents.h"

#include <string>

#include "engine/base/EventDispatcher.h"
#include "fendle/events/MapEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/TutorialEvent.h"

namespace fendle {

engine::Value PendingEvents::openPanel(std::string_view panelId, engine::Value initObj,
                                       bool centerOnScreen) {
    return engine::Value::object({{"kind", OPEN_PANEL_KIND},
                                  {"type", panelId},
                                  {"initObj", std::move(initObj)},
                                  {"centerOnScreen", centerOnScreen}});
}

engine::Value PendingEvents::mapEvent(std::string_view type) {
    return engine::Value::object({{"kind", MAP_KIND}, {"type", type}});
}

engine::Value PendingEvents::tutorialTrigger(std::string_view trigger, engine::Value triggerValue) {
    // For this kind `release` raises the TRIGGER_TUTORIAL constant itself, so the stored type does
    // not decide which event goes out.
    return engine::Value::object({{"kind", TUTORIAL_KIND},
                                  {"type", TutorialEvent::TRIGGER_TUTORIAL.name},
                                  {"trigger", trigger},
                                  {"triggerValue", std::move(triggerValue)}});
}

void PendingEvents::release(const engine::Value& entry, engine::EventDispatcher& dispatcher) {
    const std::string kind = entry["kind"].asText();
    // The dispatch reads the type's name while it runs, so the text lives until it returns.
    const std::string type = entry["type"].asText();
    // Panel and map events get their type from the stored text, which is not checked here: an
    // unknown name is dispatched all the same. Only the kind is matched against known values.
    if (kind == OPEN_PANEL_KIND) {
        dispatcher.dispatch(
            OpenPanelEvent::Type{type},
            {.initObj = entry["initObj"], .centerOnScreen = entry["centerOnScreen"].asBool()});
    } else if (kind == MAP_KIND) {
        dispatcher.dispatch(MapEvent::Type{type});
    } else if (kind == TUTORIAL_KIND) {
        dispatcher.dispatch(
            TutorialEvent::TRIGGER_TUTORIAL,
            {.trigger = entry["trigger"].asText(), .triggerValue = entry["triggerValue"]});
    }
}

} // namespace fendle
