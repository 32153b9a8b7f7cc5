#pragma once

#include <string>
#include <vector>

#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "fendle/view/components/FriendItem.h"
#include "fendle/view/components/FriendList.h"

namespace fendle {

/// What the friend picker and the send-lives panel share: every row of theirs, shown or not,
/// the list that shows the rows of the last choice, and the select-all toggle and the confirm
/// button, which follow the rows shown.
///
/// The select-all toggle shows selected exactly when every row shown reads as selected (also
/// when none is shown); the confirm button is enabled exactly when a row shown may be sent to.
class FriendsPanel : public core::Panel {
public:
    const std::vector<engine::Ref<FriendItem>>& items() const { return _items; }
    /// The rows the last choice showed, in the order shown.
    const std::vector<FriendItem*>& shownItems() const { return _shown; }
    core::Button* selectAllButton() const { return _selectAllButton.get(); }

protected:
    /// The toggle at "BRANCH.selectAllButton".
    void makeSelectAll(const std::string& branch);
    /// Every row, in the model's order; the old ones are disposed of.
    void setItems(std::vector<engine::Ref<FriendItem>> items);
    /// All the rows, in a fresh random order.
    std::vector<FriendItem*> shuffledItems() const;
    /// Shows these rows in the list, in this order, and sets the buttons by them.
    void show(std::vector<FriendItem*> rows);
    /// Gives the state to the toggle and to every row shown.
    void selectShown(bool selected);
    void updateButtons();
    void onDispose() override;

    engine::Ref<FriendList> _list;
    engine::Ref<core::Button> _confirmButton;

private:
    void disposeItems();

    std::vector<engine::Ref<FriendItem>> _items;
    std::vector<FriendItem*> _shown;
    engine::Ref<core::Button> _selectAllButton;
};

} // namespace fendle
