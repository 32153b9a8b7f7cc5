#pragma once

#include <optional>
#include <vector>

#include "engine/scene/DisplayObject.h"

namespace engine {

/// A display object that holds others, drawn in order, the last on top.
///
/// It holds its children by `Ref`; disposing of it disposes of them. Children may come and go
/// while an event is dispatched: a bubbling event keeps the path it started on. Objects that
/// come onto the stage, or leave it, hear `ADDED_TO_STAGE` and `REMOVED_FROM_STAGE`, each the
/// container first and then its children; they hear the second once they are off the stage.
///
/// A clip rectangle, in the container's own coordinates, limits what its children draw and
/// where they can be touched. It is drawn with the scissor: where the container is rotated or
/// skewed, the axis-aligned box around the clipped area clips instead.
class DisplayObjectContainer : public DisplayObject {
public:
    int numChildren() const { return static_cast<int>(_children.size()); }
    /// Adds on top, or moves to the top when it is already a child. Gives the child back.
    DisplayObject* addChild(DisplayObject* child) { return addChildAt(child, numChildren()); }
    /// An index past the end adds on top. Adding a disposed object, or an ancestor of this
    /// container, does nothing.
    DisplayObject* addChildAt(DisplayObject* child, int index);
    DisplayObject* removeChild(DisplayObject* child, bool dispose = false);
    DisplayObject* removeChildAt(int index, bool dispose = false);
    /// Removes the children from `begin` up to, not including, `end`; -1 is the end.
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);

    /// None when the index is out of range.
    DisplayObject* getChildAt(int index) const;
    DisplayObject* getChildByName(std::string_view name) const;
    /// -1 when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* first, DisplayObject* second);
    void swapChildrenAt(int first, int second);
    /// Whether the object is this container or lies anywhere inside it.
    bool contains(const DisplayObject* object) const;

    const std::optional<Rectangle>& clipRect() const { return _clipRect; }
    void setClipRect(std::optional<Rectangle> clip) { _clipRect = clip; }
    /// When set, the container itself takes every touch within its bounds, and its children
    /// none.
    bool hitsWholeBounds() const { return _hitsWholeBounds; }
    void setHitsWholeBounds(bool hits) { _hitsWholeBounds = hits; }
    /// A hint that the content will not change for a while. The batcher already draws static
    /// content in few calls, so it changes nothing today.
    void flatten() { _flattened = true; }
    void unflatten() { _flattened = false; }
    bool isFlattened() const { return _flattened; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) const override;

protected:
    void onDispose() override;

private:
    void tellStage(DisplayObject* top, const EventType<Event>& type, bool onStage);

    std::vector<Ref<DisplayObject>> _children;
    std::optional<Rectangle> _clipRect;
    bool _hitsWholeBounds = false;
    bool _flattened = false;
};

/// The plain container that views derive from.
class Sprite : public DisplayObjectContainer {};

} // namespace engine
