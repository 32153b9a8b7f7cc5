/*
 * Flips full-screen mode when a press lands on the button, and answers false without switching
 * when the button is absent or off the stage, or its owner is hidden or fully transparent.
 */
#include "fendle/view/components/FullScreenPress.h"

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Stage.h"
#include "fendle/Context.h"

namespace fendle {

bool switchFullScreenOnPress(const engine::DisplayObject& owner,
                             engine::DisplayObjectContainer* button, engine::Point at) {
    engine::Stage* stage = button != nullptr ? button->stage() : nullptr;
    if (stage == nullptr || !owner.visible() || owner.alpha() <= 0) {
        return false;
    }
    const engine::DisplayObject* hit = stage->hitTest(at);
    // The hit may be the button itself or a child such as its label.
    if (hit == nullptr || (hit != button && !button->contains(hit))) {
        return false;
    }
    Context::setFullscreen(!Context::fullscreen());
    return true;
}

} // namespace fendle
