/*
 * Keeps a list of toggle buttons in step so that one choice replaces another. The constructor, the
 * setters and a button's own trigger all lead to `select`, which unselects the others, locks the
 * chosen button against touches and calls back. Buttons are held weakly, so an entry can turn null
 * while it still takes up a place in the list.
 */
#include "core/ui/RadioGroup.h"

#include <algorithm>

namespace core {

RadioGroup::RadioGroup(const std::vector<Button*>& buttons, engine::Callback<> onChange,
                       int selectedIndex) {
    for (Button* button : buttons) {
        addButton(button);
    }
    // The index counts the buttons as they were passed in, including those that `addButton` passed
    // over.
    if (selectedIndex >= 0 && selectedIndex < static_cast<int>(buttons.size())) {
        select(buttons[static_cast<std::size_t>(selectedIndex)]);
    }
    // Set last, so that the first choice does not call back.
    _onChange = std::move(onChange);
}

void RadioGroup::addButton(Button* button) {
    // Refusing a duplicate also keeps a button from being listened to twice.
    if (!button || !button->isToggle() ||
        std::find(_buttons.begin(), _buttons.end(), button) != _buttons.end()) {
        return;
    }
    _buttons.emplace_back(button);
    listen(button, engine::Event::TRIGGERED, [this, button] { select(button); });
}

void RadioGroup::removeButton(Button* button) {
    const auto found = std::find(_buttons.begin(), _buttons.end(), button);
    if (found == _buttons.end()) {
        return;
    }
    unlisten(button, engine::Event::TRIGGERED);
    _buttons.erase(found);
}

void RadioGroup::removeButtonAt(int index) {
    if (Button* button = getButtonAt(index)) {
        removeButton(button);
    }
}

Button* RadioGroup::getButtonAt(int index) const {
    return index >= 0 && index < numButtons() ? _buttons[static_cast<std::size_t>(index)].get()
                                              : nullptr;
}

// Looked up at each call, so the index drops by one when an earlier button is removed, and is -1
// once the selected button itself has left the group.
int RadioGroup::selectedIndex() const {
    const auto found = std::find(_buttons.begin(), _buttons.end(), _selected.get());
    return _selected && found != _buttons.end() ? static_cast<int>(found - _buttons.begin()) : -1;
}

void RadioGroup::setSelectedIndex(int index) {
    if (Button* button = getButtonAt(index)) {
        select(button);
    }
}

void RadioGroup::select(Button* chosen) {
    if (!chosen) {
        return;
    }
    // Choosing the current button again only restores its selected state, without a callback.
    if (chosen == _selected.get()) {
        chosen->setIsSelected(true);
        return;
    }
    // The callback runs inside this loop and may add or remove buttons, so the loop goes over a
    // copy.
    for (const engine::Weak<Button>& each : std::vector(_buttons)) {
        Button* button = each;
        if (!button || !button->isEnabled()) {
            continue;
        }
        if (button != chosen) {
            button->setIsSelected(false);
            button->setTouchable(true);
            continue;
        }
        button->setIsSelected(true);
        button->setTouchable(false);
        // Stored before the callback, which can then read the new choice from the group.
        _selected = button;
        _onChange();
    }
}

} // namespace core
