#pragma once

#include <string>
#include <vector>

#include "core/vos/GenericVO.h"

namespace fendle {

/// One guided step of the tutorial: the moment that shows it, its text, the holes that light
/// the board or the controls, the holes that let touches through, and what else the overlay
/// shows. Holes, the text box and the arrow stay as the game data gives them; the overlay
/// resolves them when it shows.
struct TutorialVO : core::GenericVO<TutorialVO> {
    std::string id;
    /// "simpleClick" or "forcedClick".
    std::string type;
    /// The key of its text.
    std::string text;
    std::vector<std::string> textParams;
    std::string trigger;
    /// A level number or a text.
    engine::Value triggerValue = nullptr;
    engine::Value panel = nullptr;
    engine::Value bubbles = nullptr;
    engine::Value touchBubbles = nullptr;
    engine::Point bubblesOffset;
    double bubblesScale = engine::NOT_A_NUMBER;
    std::string bubbleOrigin;
    /// Two flags, for landscape and portrait: the holes are measured from the right and bottom.
    engine::Value stickToOppositeEdge = nullptr;
    /// The holes are given in board cells.
    bool boardBubble = false;
    /// The overlay does not darken the screen.
    bool invisibleBubble = false;
    engine::Value animation = nullptr;
    std::string icon;
    engine::Value arrow = nullptr;
    bool skipButton = false;
    bool viewed = false;
    /// The parameters of the booster lesson that the step belongs to.
    engine::Value params = nullptr;
    /// The shortest chain the board takes while the step shows; 0 for the usual.
    int requiredMatches = 0;
    /// The shape of holes given as lists.
    std::string bubblesType;
};
BOOST_DESCRIBE_STRUCT(TutorialVO, (),
                      (id, type, text, textParams, trigger, triggerValue, panel, bubbles,
                       touchBubbles, bubblesOffset, bubblesScale, bubbleOrigin, stickToOppositeEdge,
                       boardBubble, invisibleBubble, animation, icon, arrow, skipButton, viewed,
                       params, requiredMatches, bubblesType))

} // namespace fendle
