#pragma once

#include <vector>

#include "core/ui/Button.h"
#include "engine/base/Actor.h"

namespace core {

/// Binds toggle buttons so that one of them is selected, and calls back when the choice changes:
/// the tabs of a panel, the languages of the languages panel.
///
/// The selected button is made untouchable, so the player cannot take the choice back; the other
/// enabled buttons are unselected and touchable. Disabled buttons are left as they are, and a
/// disabled button is never chosen. It is not a display object; the buttons belong to the view.
class RadioGroup : public engine::Actor {
public:
    /// Selects the button at the index, when it is within the list, without calling back.
    explicit RadioGroup(const std::vector<Button*>& buttons = {},
                        engine::Callback<> onChange = nullptr, int selectedIndex = -1);

    /// Takes a toggle button that is not in the group yet.
    void addButton(Button* button);
    /// The selection stays as it was, even when it was this button.
    void removeButton(Button* button);
    void removeButtonAt(int index);
    Button* getButtonAt(int index) const;
    int numButtons() const { return static_cast<int>(_buttons.size()); }

    Button* selectedButton() const { return _selected; }
    void setSelectedButton(Button* button) { select(button); }
    /// -1 when none is selected.
    int selectedIndex() const;
    /// Out of range does nothing.
    void setSelectedIndex(int index);

private:
    void select(Button* chosen);

    std::vector<engine::Weak<Button>> _buttons;
    engine::Callback<> _onChange;
    engine::Weak<Button> _selected;
};

} // namespace core
