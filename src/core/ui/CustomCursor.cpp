/*
 * Each target with a custom cursor has one entry in a static list, and all targets share the same
 * touch handler. A hover moves the picture into the cursor layer, or into the target when there is
 * no layer, and any other phase takes it away. An entry holds its target weakly and its picture
 * strongly, so expired targets are purged before the list is walked.
 */
#include "core/ui/CustomCursor.h"

#include <algorithm>

#include "engine/scene/Stage.h"

namespace core {

using engine::DisplayObject;
using engine::DisplayObjectContainer;
using engine::Point;

void CustomCursor::setCustomCursor(DisplayObjectContainer* target, DisplayObject* cursor,
                                   std::optional<Point> offset, bool hidePointer) {
    if (!target || !cursor) {
        return;
    }
    // Keeps the list at one entry per target; the search in removeCustomCursor stops at the first
    // match.
    removeCustomCursor(target);
    // The picture lies under the pointer and would otherwise catch the touches meant for the
    // target.
    cursor->setTouchable(false);
    entries().push_back({target, cursor, offset, hidePointer});
    watcher().listen(target, engine::TouchEvent::TOUCH,
                     [](const engine::TouchEvent& event) { onTouch(event); });
}

void CustomCursor::removeCustomCursor(DisplayObjectContainer* target) {
    auto& all = entries();
    const auto found = std::find_if(
        all.begin(), all.end(), [target](const Entry& entry) { return entry.target == target; });
    if (found == all.end()) {
        return;
    }
    // Must come before the erase: it uses the entry to take the picture down and give the pointer
    // back.
    hide(*found);
    watcher().unlisten(target, engine::TouchEvent::TOUCH);
    all.erase(found);
}

void CustomCursor::onTouch(const engine::TouchEvent& event) {
    // Forget the targets that have gone, and their pictures with them.
    std::erase_if(entries(), [](const Entry& entry) { return !entry.target; });
    for (const Entry& entry : entries()) {
        if (const engine::Touch* touch = event.getTouch(entry.target)) {
            // Remembered so that a later event touching none of the targets can hide the picture
            // of the one just left.
            _lastLooked = entry.target.get();
            if (touch->phase == engine::TouchPhase::Hover) {
                show(entry, touch->getLocation(*entry.target));
            } else {
                hide(entry);
            }
            // The first entry with a touch settles the event, so for nested targets the order in
            // which they were set decides.
            return;
        }
    }
    for (const Entry& entry : entries()) {
        if (entry.target == _lastLooked.get()) {
            hide(entry);
        }
    }
}

void CustomCursor::show(const Entry& entry, Point local) {
    DisplayObjectContainer* layer = CURSORS_LAYER.get();
    Point at = local;
    if (layer) {
        // The point goes from the target's space through global space into the layer's. Without a
        // layer it is already in the right space.
        at = layer->globalToLocal(entry.target->localToGlobal(local));
    } else {
        layer = entry.target;
    }
    // Hovers repeat as the pointer moves; the picture is added only if it is not yet in this
    // layer.
    if (entry.cursor->parent() != layer) {
        layer->addChild(entry.cursor);
    }
    const Point offset = entry.offset.value_or(Point{});
    entry.cursor->setPosition(at.x + offset.x, at.y + offset.y);
    if (entry.hidePointer) {
        if (engine::Stage* stage = entry.target->stage()) {
            stage->setPointerHidden(true);
        }
    }
}

void CustomCursor::hide(const Entry& entry) {
    entry.cursor->removeFromParent();
    // The target may have expired; the picture is still removed, but there is no stage to reach
    // through it.
    if (entry.hidePointer && entry.target) {
        if (engine::Stage* stage = entry.target->stage()) {
            stage->setPointerHidden(false);
        }
    }
}

std::vector<CustomCursor::Entry>& CustomCursor::entries() {
    // Built on first use, so it does not depend on the order in which static objects of different
    // source files are initialised.
    static std::vector<Entry> all;
    return all;
}

engine::Scope& CustomCursor::watcher() {
    static engine::Scope scope;
    return scope;
}

} // namespace core
