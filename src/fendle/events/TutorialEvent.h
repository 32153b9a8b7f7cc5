#pragma once

#include <string>

#include "core/events/GenericEvent.h"

namespace fendle {

/// The moments that may show a tutorial step, the closing of the step on display, and the cells
/// of a chain that a step demonstrates.
struct TutorialEvent : core::GenericEvent {
    using Type = engine::EventType<TutorialEvent>;
    static constexpr Type TRIGGER_TUTORIAL{"triggerTutorial"};
    static constexpr Type CLOSE_TUTORIAL{"closeTutorial"};
    static constexpr Type SKIP_TUTORIAL{"skipTutorial"};
    static constexpr Type SELECT_GEM_TUTORIAL{"selectGemTutorial"};

    std::string trigger;
    /// A level number or a text.
    engine::Value triggerValue = nullptr;
    std::string tutorialId;
    int row = 0;
    int column = 0;
    bool isGemSelected = false;
};
BOOST_DESCRIBE_STRUCT(TutorialEvent, (core::GenericEvent),
                      (trigger, triggerValue, tutorialId, row, column, isGemSelected))

} // namespace fendle
