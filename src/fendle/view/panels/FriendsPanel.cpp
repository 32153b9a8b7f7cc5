/*
 * Keeps a list of friend rows and ties their selection to the select-all and confirm buttons. The
 * panel owns every row in _items, while _shown holds plain pointers to those now in the list. Any
 * change of a row or of the shown set leads to updateButtons.
 */
#include "fendle/view/panels/FriendsPanel.h"

namespace fendle {

void FriendsPanel::makeSelectAll(const std::string& branch) {
    _selectAllButton = FriendList::addSelectAll(
        *this, branch,
        {this, [this](const engine::Value&) { selectShown(_selectAllButton->isSelected()); }});
}

void FriendsPanel::setItems(std::vector<engine::Ref<FriendItem>> items) {
    // The old rows go first, which also empties the list; the new ones appear only once show is
    // called.
    disposeItems();
    _items = std::move(items);
    for (const auto& item : _items) {
        listen(item.get(), engine::Event::CHANGE, [this] { updateButtons(); });
    }
}

std::vector<FriendItem*> FriendsPanel::shuffledItems() const {
    std::vector<FriendItem*> rows;
    rows.reserve(_items.size());
    for (const auto& item : _items) {
        rows.push_back(item.get());
    }
    return FriendRows::shuffled(std::move(rows));
}

void FriendsPanel::show(std::vector<FriendItem*> rows) {
    _list->clear();
    _shown = std::move(rows);
    for (FriendItem* row : _shown) {
        _list->add(row);
    }
    updateButtons();
    _list->refresh();
}

void FriendsPanel::selectShown(bool selected) {
    _selectAllButton->setIsSelected(selected);
    FriendRows::selectAll(_shown, selected);
    updateButtons();
}

void FriendsPanel::updateButtons() {
    // Leaving out a single shown row clears select-all, while one chosen row is enough to confirm.
    _selectAllButton->setIsSelected(FriendRows::allSelected(_shown));
    _confirmButton->setIsEnabled(FriendRows::anyChosen(_shown));
}

void FriendsPanel::disposeItems() {
    // The list and _shown let go of the rows before these are disposed of, so neither is left
    // pointing at a dead row.
    if (_list) {
        _list->clear();
    }
    _shown.clear();
    for (const auto& item : _items) {
        item->dispose();
    }
    _items.clear();
}

void FriendsPanel::onDispose() {
    disposeItems();
    Panel::onDispose();
}

} // namespace fendle
