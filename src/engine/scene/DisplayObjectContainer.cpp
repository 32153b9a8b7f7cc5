/*
 * Children form an ordered list of owning references, each child pointing back with a plain
 * pointer, and adding, removing and disposing keep the two in step. Events about the stage go out
 * only after the tree has changed, so handlers see the new state and may change it again. Drawing
 * walks the list forwards and hit testing backwards, so that the child on top is asked first.
 */
#include "engine/scene/DisplayObjectContainer.h"

#include <algorithm>

#include "engine/render/Painter.h"

namespace engine {
namespace {

void collect(DisplayObject* object, std::vector<Ref<DisplayObject>>& objects) {
    objects.emplace_back(object);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(object)) {
        for (int i = 0; i < container->numChildren(); ++i) {
            collect(container->getChildAt(i), objects);
        }
    }
}

} // namespace

DisplayObject* DisplayObjectContainer::addChildAt(DisplayObject* child, int index) {
    if (!child || child->isDisposed() || isDisposed()) {
        return child;
    }
    // A container also contains itself, so this refuses both itself and its ancestors; a loop in
    // the tree would leave the walks up the parents without an end.
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(child);
        container && container->contains(this)) {
        return child;
    }
    if (child->_parent == this) {
        setChildIndex(child, index);
        return child;
    }
    // The old parent's reference may be the last one, and it goes in the next step.
    const Ref<DisplayObject> keep = child;
    child->removeFromParent();
    // Clamped only after the removal, whose handlers may have changed the number of children here.
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, keep);
    child->_parent = this;
    if (stage()) {
        tellStage(child, Event::ADDED_TO_STAGE, true);
    }
    return child;
}

DisplayObject* DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    const int index = getChildIndex(child);
    return index < 0 ? child : removeChildAt(index, dispose);
}

DisplayObject* DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    DisplayObject* child = getChildAt(index);
    if (!child) {
        return nullptr;
    }
    const Ref<DisplayObject> keep = child;
    // Asked before the parent pointer is cleared, since afterwards the child no longer tells where
    // it was.
    const bool wasOnStage = stage() != nullptr;
    _children.erase(_children.begin() + index);
    child->_parent = nullptr;
    if (wasOnStage) {
        tellStage(child, Event::REMOVED_FROM_STAGE, false);
    }
    // Disposed of last, because a disposed object would not hear that it left the stage.
    if (dispose) {
        child->dispose();
    }
    return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
    begin = std::max(begin, 0);
    if (end < 0 || end > numChildren()) {
        end = numChildren();
    }
    // The children behind slide down, so the same index is removed each time: 1 to 3 takes out
    // index 1 twice. The size is checked again on every round, as handlers may remove children
    // too.
    for (int count = end - begin; count > 0 && begin < numChildren(); --count) {
        removeChildAt(begin, dispose);
    }
}

void DisplayObjectContainer::tellStage(DisplayObject* top, const EventType<Event>& type,
                                       bool onStage) {
    // Handlers may move or dispose of any of them, so each is asked again before it hears.
    std::vector<Ref<DisplayObject>> objects;
    // The whole subtree is listed before the first event, and the references keep its objects
    // alive. A child that a handler adds is not in this list; its own addChildAt tells it.
    collect(top, objects);
    for (const Ref<DisplayObject>& object : objects) {
        if (!object->isDisposed() && (object->stage() != nullptr) == onStage) {
            object->dispatch(type);
        }
    }
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    return index >= 0 && index < numChildren() ? _children[static_cast<std::size_t>(index)].get()
                                               : nullptr;
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const {
    const auto found = std::find_if(_children.begin(), _children.end(),
                                    [name](const auto& child) { return child->name() == name; });
    return found == _children.end() ? nullptr : found->get();
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    const auto found = std::find_if(_children.begin(), _children.end(),
                                    [child](const auto& each) { return each.get() == child; });
    return found == _children.end() ? -1 : static_cast<int>(found - _children.begin());
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    const int current = getChildIndex(child);
    if (current < 0) {
        return;
    }
    Ref<DisplayObject> moved = std::move(_children[static_cast<std::size_t>(current)]);
    _children.erase(_children.begin() + current);
    // The index counts without the moved child, so it is where the child ends up: moving A to 2 in
    // A B C D gives B C A D. An index equal to the old count becomes the last place.
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, std::move(moved));
}

void DisplayObjectContainer::swapChildren(DisplayObject* first, DisplayObject* second) {
    swapChildrenAt(getChildIndex(first), getChildIndex(second));
}

void DisplayObjectContainer::swapChildrenAt(int first, int second) {
    // A stranger has index -1, for which getChildAt gives null, so swapping with one changes
    // nothing.
    if (getChildAt(first) && getChildAt(second)) {
        std::swap(_children[static_cast<std::size_t>(first)],
                  _children[static_cast<std::size_t>(second)]);
    }
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (; object; object = object->parent()) {
        if (object == this) {
            return true;
        }
    }
    return false;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    const Matrix matrix = getTransformationMatrix(targetSpace);
    Rectangle bounds;
    if (_children.empty()) {
        const Point origin = matrix.apply(Point{});
        bounds = {origin.x, origin.y, 0, 0};
    } else {
        // Starts from a real child's box so that the default rectangle at the origin has no part
        // in the union. Each child measures itself in the target space, which stays tighter under
        // rotation than boxing a box. Invisible children count as well.
        bounds = _children.front()->getBounds(targetSpace);
        for (const auto& child : _children) {
            bounds = bounds.united(child->getBounds(targetSpace));
        }
    }
    if (_clipRect) {
        bounds = bounds.intersected(matrix.apply(*_clipRect));
    }
    return bounds;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    if (!visible() || !touchable() || (_clipRect && !_clipRect->contains(local))) {
        return nullptr;
    }
    if (_hitsWholeBounds) {
        return getBounds(this).contains(local) ? this : nullptr;
    }
    for (auto child = _children.rbegin(); child != _children.rend(); ++child) {
        const Matrix matrix = (*child)->transformationMatrix();
        // A child squeezed to no width or height covers no point, as it draws none.
        if (matrix.a * matrix.d - matrix.b * matrix.c == 0) {
            continue;
        }
        // The determinant is not zero here, so the inverse exists.
        const Point inChild = matrix.inverted().apply(local);
        if (DisplayObject* hit = (*child)->hitTest(inChild)) {
            return hit;
        }
    }
    // A point that misses every child misses the container too, so the touch can reach what lies
    // behind it.
    return nullptr;
}

void DisplayObjectContainer::render(Painter& painter) const {
    // The clip needs no push of its own: paintWith pushes a state before it gets here and pops it
    // afterwards, also on the early return.
    if (_clipRect) {
        painter.clipTo(*_clipRect);
        if (painter.isClippedAway()) {
            return;
        }
    }
    for (const auto& child : _children) {
        child->paint(painter);
    }
}

void DisplayObjectContainer::onDispose() {
    // Let go of them all at once, rather than one by one from the front.
    const std::vector<Ref<DisplayObject>> children = std::move(_children);
    _children.clear();
    // All are detached before the first is disposed of, so that none of them searches this
    // container for itself. On this path they hear no REMOVED_FROM_STAGE; removeChildAt sends it
    // to them before it disposes.
    for (const Ref<DisplayObject>& child : children) {
        child->_parent = nullptr;
    }
    for (const Ref<DisplayObject>& child : children) {
        child->dispose();
    }
    DisplayObject::onDispose();
}

} // namespace engine
