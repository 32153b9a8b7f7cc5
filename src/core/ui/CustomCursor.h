#pragma once

#include <optional>
#include <vector>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/TouchEvent.h"

namespace core {

/// Shows a picture at the pointer while the pointer hovers a target: the booster the player is
/// about to use over the board.
///
/// The picture follows a hovering mouse only; a press hides it until the next hover, and touch
/// screens, which have no hover, never show it. Setting a new picture for a target first takes
/// the old one away, so at most one follows the pointer over it.
class CustomCursor {
public:
    CustomCursor() = delete;

    /// Where the pictures are shown, above everything; without one, inside their target.
    static inline engine::Weak<engine::DisplayObjectContainer> CURSORS_LAYER;

    /// The offset moves the picture from the pointer; `hidePointer` hides the host's pointer
    /// while the picture shows.
    static void setCustomCursor(engine::DisplayObjectContainer* target,
                                engine::DisplayObject* cursor,
                                std::optional<engine::Point> offset = std::nullopt,
                                bool hidePointer = false);
    static void removeCustomCursor(engine::DisplayObjectContainer* target);

private:
    struct Entry {
        engine::Weak<engine::DisplayObjectContainer> target;
        engine::Ref<engine::DisplayObject> cursor;
        std::optional<engine::Point> offset;
        bool hidePointer = false;
    };

    static void onTouch(const engine::TouchEvent& event);
    static void show(const Entry& entry, engine::Point local);
    static void hide(const Entry& entry);
    static std::vector<Entry>& entries();
    static engine::Scope& watcher();
    static inline engine::Weak<engine::DisplayObjectContainer> _lastLooked;
};

} // namespace core
