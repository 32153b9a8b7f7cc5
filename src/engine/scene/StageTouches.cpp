/*
 * Turns the host's pointer input into touches on the stage and tells the display objects about
 * them. `pointer` converts the position, finds the touch by its id and hands it on by phase. A
 * press is aimed by a hit test, and its moves and its end go to that same target. `_touches` holds
 * what hovers or is held, while `_hovered` remembers by id which object must hear when the pointer
 * goes elsewhere. Handlers run inside these calls, so the stored state is settled before a touch
 * event goes out.
 */
#include <algorithm>

#include "engine/scene/Stage.h"

namespace engine {
namespace {

using Phase = PointerInput::Phase;

bool isDown(const Touch& touch) {
    return touch.phase != TouchPhase::Hover && touch.phase != TouchPhase::Ended;
}

} // namespace

void Stage::pointer(const PointerInput& input) {
    const Point at = toStage(input.position);
    if (input.id == 0) {
        _mouse = input.phase == Phase::Left ? std::nullopt : std::optional(at);
    }
    Touch* touch = findTouch(input.id);
    switch (input.phase) {
    case Phase::Hover:
        if (!touch) {
            touch = &_touches.emplace_back(Touch{.id = input.id, .globalPosition = at});
        }
        if (!isDown(*touch)) {
            hover(*touch, at);
        }
        break;
    case Phase::Began:
        // Listeners run before `begin`, which looks the touch up again, so the pointer found above
        // is not used after them.
        dispatch(StageEvent::POINTER_DOWN, {.position = at});
        begin(input, at);
        break;
    case Phase::Moved:
        if (touch && isDown(*touch)) {
            move(*touch, at);
        }
        break;
    case Phase::Ended:
        if (touch && isDown(*touch)) {
            end(*touch, at);
        }
        break;
    case Phase::Left:
        leave(input.id);
        break;
    }
}

Touch* Stage::findTouch(int id) {
    const auto found = std::find_if(_touches.begin(), _touches.end(),
                                    [id](const Touch& touch) { return touch.id == id; });
    return found == _touches.end() ? nullptr : &*found;
}

void Stage::hover(Touch& touch, Point at) {
    touch.previousGlobalPosition = touch.globalPosition;
    touch.globalPosition = at;
    touch.phase = TouchPhase::Hover;
    const Ref<DisplayObject> target = hitTest(at);
    touch.target = target.get();
    // A copy, since handlers of the first event below may change `_touches` before the second is
    // sent.
    const Touch changed = touch;

    auto hovered = std::find_if(_hovered.begin(), _hovered.end(),
                                [&](const auto& entry) { return entry.first == changed.id; });
    if (hovered == _hovered.end()) {
        hovered = _hovered.insert(_hovered.end(), {changed.id, {}});
    }
    const Ref<DisplayObject> left = hovered->second.get();
    hovered->second = target.get();
    // The object left behind gets a touch whose target is already the new one, so `getTouch` finds
    // nothing for it unless the new target lies inside it.
    if (left && left != target) {
        send(left, changed);
    }
    send(target, changed);
}

void Stage::begin(const PointerInput& input, Point at) {
    Touch* touch = findTouch(input.id);
    if (!touch) {
        touch = &_touches.emplace_back(Touch{.id = input.id, .globalPosition = at});
    }
    touch->phase = TouchPhase::Began;
    // A press starts with no movement, even if the mouse last hovered elsewhere.
    touch->previousGlobalPosition = at;
    touch->globalPosition = at;
    const Ref<DisplayObject> target = hitTest(at);
    touch->target = target.get();
    send(target, *touch);
}

void Stage::move(Touch& touch, Point at) {
    touch.phase = TouchPhase::Moved;
    touch.previousGlobalPosition = touch.globalPosition;
    touch.globalPosition = at;
    const Ref<DisplayObject> target = touch.target.get();
    send(target, touch);
}

void Stage::end(Touch& touch, Point at) {
    touch.phase = TouchPhase::Ended;
    touch.previousGlobalPosition = touch.globalPosition;
    touch.globalPosition = at;
    // Copied because the erase below removes the element that `touch` refers to.
    const Touch ended = touch;
    // The touch is over before anybody hears of it, so that a handler sees it for the last time.
    std::erase_if(_touches, [&](const Touch& each) { return each.id == ended.id; });
    for (auto& [id, hovered] : _hovered) {
        // After a drag from A that ends over B, A is remembered, so the next hover over B tells A
        // that the pointer has gone.
        if (id == ended.id) {
            hovered = ended.target.get();
        }
    }
    const Ref<DisplayObject> target = ended.target.get();
    send(target, ended);
}

void Stage::leave(int id) {
    // A held touch stays, so that its later moves and its end still reach its target.
    std::erase_if(_touches, [id](const Touch& touch) { return touch.id == id && !isDown(touch); });
    const auto hovered = std::find_if(_hovered.begin(), _hovered.end(),
                                      [id](const auto& entry) { return entry.first == id; });
    if (hovered == _hovered.end()) {
        return;
    }
    const Ref<DisplayObject> left = hovered->second.get();
    _hovered.erase(hovered);
    if (left) {
        left->bubble(TouchEvent::TOUCH, {.touches = _touches});
    }
}

void Stage::send(DisplayObject* target, const Touch& changed) {
    if (!target || target->isDisposed()) {
        return;
    }
    std::vector<Touch> touches{changed};
    // The changed touch comes first. Other held ones follow as stationary copies, with their phase
    // in `_touches` unchanged, and hovering ones are left out.
    for (const Touch& other : _touches) {
        if (other.id != changed.id && isDown(other)) {
            touches.push_back(other);
            touches.back().phase = TouchPhase::Stationary;
        }
    }
    target->bubble(TouchEvent::TOUCH, {.touches = std::move(touches)});
}

} // namespace engine
