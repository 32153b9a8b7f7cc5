/*
 * Touch phases become button states, and a press that ends while the button is still down becomes
 * a click. There is no separate pressed flag: the down state itself records the press, so leaving
 * it in the Moved phase cancels the click. Plain and toggle buttons take separate paths from
 * onTouch and meet again in complete, which runs the action and then dispatches TRIGGERED. The
 * highlight pulse is independent of touches but yields to any state other than UP_STATE.
 */
#include "core/managers/SoundPlayer.h"
#include "core/ui/Button.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/ScrollContainer.h"
#include "engine/scene/Stage.h"

namespace core {

using engine::Touch;
using engine::TouchPhase;

namespace {

constexpr double HIGHLIGHT_BRIGHTNESS = 0.2;
constexpr double HIGHLIGHT_LEG = 0.2;
/// The pointer that goes on hovering after a release; fingers have other numbers.
constexpr int MOUSE = 0;

} // namespace

void Button::onTouch(const engine::TouchEvent& event) {
    // The raw handler is called even for a disabled button. The check after it must stay there,
    // since the handler may itself disable or dispose of the button.
    if (_rawTouch) {
        _rawTouch(event, *this);
    }
    if (!_isEnabled || isDisposed()) {
        return;
    }
    const Touch* touch = event.getTouch(this);
    if (!touch) {
        // The pointer has left the button.
        changeState(_isToggle && _isSelected ? SELECTED_UP_STATE : UP_STATE);
        return;
    }
    if (_isToggle) {
        onToggleTouch(*touch);
    } else {
        onPlainTouch(*touch);
    }
}

void Button::onPlainTouch(const Touch& touch) {
    switch (touch.phase) {
    case TouchPhase::Hover:
        if (_currentState != OVER_STATE) {
            changeState(OVER_STATE);
        }
        break;
    case TouchPhase::Began:
        // A repeated Began while already down neither changes the state nor plays the sound again.
        if (_currentState != DOWN_STATE) {
            changeState(DOWN_STATE);
            playClick();
        }
        break;
    case TouchPhase::Moved:
        // Once up, coming back to the button does not restore the press, and the later Ended does
        // nothing.
        if (_currentState == DOWN_STATE && wanderedOff(touch)) {
            changeState(UP_STATE);
        }
        break;
    case TouchPhase::Ended:
        if (_currentState == DOWN_STATE) {
            // Only the mouse goes on hovering after a release, so a finger leaves the button up.
            // The state is set before complete, whose action may dispose of the button.
            changeState(releasedOnButton(touch) && touch.id == MOUSE ? OVER_STATE : UP_STATE);
            complete(touch);
        }
        break;
    case TouchPhase::Stationary:
        break;
    }
}

void Button::onToggleTouch(const Touch& touch) {
    const bool down = isDown();
    switch (touch.phase) {
    case TouchPhase::Hover: {
        const std::string_view over = _isSelected ? SELECTED_OVER_STATE : OVER_STATE;
        if (_currentState != over) {
            changeState(over);
        }
        break;
    }
    case TouchPhase::Began:
        changeState(_isSelected ? SELECTED_DOWN_STATE : DOWN_STATE);
        playClick();
        break;
    case TouchPhase::Moved:
        if (down && wanderedOff(touch)) {
            changeState(_isSelected ? SELECTED_UP_STATE : UP_STATE);
        }
        break;
    case TouchPhase::Ended:
        if (down) {
            // Flipped before complete, so the action already finds the new selection.
            setIsSelected(!_isSelected);
            complete(touch);
        }
        break;
    case TouchPhase::Stationary:
        break;
    }
}

bool Button::isDown() const {
    return _currentState == DOWN_STATE || _currentState == SELECTED_DOWN_STATE;
}

bool Button::wanderedOff(const Touch& touch) const {
    // A list that scrolls under the finger takes the press over.
    if (engine::ScrollContainer::claims(this)) {
        return true;
    }
    // Checked after the scroll claim, so a button that stays down on roll-out still gives way to a
    // scrolling list.
    if (_keepDownOnRollOut) {
        return false;
    }
    // Bounds are taken in the root's space to compare with the global position. The margin lets a
    // finger drift a little past the edge without losing the press.
    const engine::Rectangle reach = getBounds(root()).inflated(MAX_DRAG_DIST);
    return !reach.contains(touch.globalPosition);
}

bool Button::releasedOnButton(const Touch& touch) const {
    auto* self = const_cast<Button*>(this);
    // Tests the button itself, without the drag margin: a release inside the margin still
    // completes the click, but the button goes up and not over.
    return self->hitTest(globalToLocal(touch.globalPosition)) != nullptr;
}

void Button::complete(const Touch& touch) {
    // The release that ends a list's drag is the list's, even on a press kept down.
    if (engine::ScrollContainer::claims(touch.target.get())) {
        changeState(_isToggle && _isSelected ? SELECTED_UP_STATE : UP_STATE);
        return;
    }
    // The action may drop the last outside reference to this button; this one keeps it alive for
    // the check and the dispatch below.
    const engine::Ref<Button> keep = this;
    _action(_actionParams);
    if (!isDisposed()) {
        dispatch(engine::Event::TRIGGERED);
    }
}

void Button::playClick() {
    if (_soundManager && !_sound.empty()) {
        _soundManager->play(_sound, _volume);
    }
}

void Button::highlight(int times) {
    // Shared ownership keeps the number alive after this method returns, for the getter, the
    // setter and the update callback.
    auto brightness = std::make_shared<double>(0);
    _highlight = engine::Tween::to(this, HIGHLIGHT_LEG);
    _highlight
        ->property(engine::TweenProperty::named(
                       "highlight", [brightness] { return *brightness; },
                       [brightness](double value) { *brightness = value; }),
                   HIGHLIGHT_BRIGHTNESS)
        .mirror(2 * times - 1)
        .onUpdate([this, brightness] { onHighlightStep(*brightness); });
}

void Button::onHighlightStep(double brightness) {
    // Hover and press states keep their own filter while the pulse runs on underneath.
    if (_currentState == UP_STATE) {
        setBrightness(brightness);
    }
}

} // namespace core
