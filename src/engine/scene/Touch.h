#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/scene/DisplayObject.h"

namespace engine {

enum class TouchPhase {
    Hover, ///< The mouse is over the target with no button down.
    Began,
    Moved,
    Stationary, ///< Another touch changed; this one did not.
    Ended,
};

/// One finger, or the mouse, as the stage saw it last. Positions are in stage coordinates.
/// A touch that began stays with the target it began on until it ends.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Hover;
    Point globalPosition;
    Point previousGlobalPosition;
    Weak<DisplayObject> target;

    Point getLocation(const DisplayObject& space) const {
        return space.globalToLocal(globalPosition);
    }
    Point getPreviousLocation(const DisplayObject& space) const {
        return space.globalToLocal(previousGlobalPosition);
    }
    /// How far it moved since the last event, in the coordinates of `space`.
    Point getMovement(const DisplayObject& space) const {
        return getLocation(space) - getPreviousLocation(space);
    }
    /// Whether its target is `object` or lies inside it.
    bool concerns(const DisplayObject* object) const;
};

} // namespace engine
