#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class DisplayObject;
class DisplayObjectContainer;
} // namespace engine

namespace fendle {

/// Browsers let a page go full screen only inside the handler of the player's own press, so the
/// full-screen button is not switched by its action but by the stage's pointer-down: when the
/// press lands on the button of a shown owner, the game goes full screen or leaves it. Says
/// whether it switched.
bool switchFullScreenOnPress(const engine::DisplayObject& owner,
                             engine::DisplayObjectContainer* button, engine::Point at);

} // namespace fendle
