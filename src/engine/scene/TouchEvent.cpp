/*
 * Finds the touches of an event that belong to an object, by climbing from each touch's target
 * through its parents. A touch without a target concerns nothing.
 */
#include "engine/scene/TouchEvent.h"

#include "engine/scene/DisplayObjectContainer.h"

namespace engine {

bool Touch::concerns(const DisplayObject* object) const {
    for (const DisplayObject* each = target.get(); each; each = each->parent()) {
        if (each == object) {
            return true;
        }
    }
    return false;
}

const Touch* TouchEvent::getTouch(const DisplayObject* target,
                                  std::optional<TouchPhase> phase) const {
    for (const Touch& touch : touches) {
        if ((!phase || touch.phase == *phase) && touch.concerns(target)) {
            // Points into this event's own `touches`, so it must not outlive the event.
            // `Stage::send` puts the changed touch first, so that one wins if it matches.
            return &touch;
        }
    }
    return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target,
                                                 std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> found;
    for (const Touch& touch : touches) {
        if ((!phase || touch.phase == *phase) && touch.concerns(target)) {
            found.push_back(&touch);
        }
    }
    return found;
}

} // namespace engine
