/*
 * Turns touches on a friend row into check box changes, and gives the panels bulk operations over
 * the rows they show. A row builds its parts through the subclass's build, then listens for
 * touches; a short press flips the box, raises a change event and plays a sound. The bulk helpers
 * hold no state and ask each row through its virtual isSelected, so a subclass's own answer
 * counts.
 */
#include "fendle/view/components/FriendItem.h"

#include <algorithm>
#include <cmath>

#include "core/managers/SoundsManager.h"
#include "core/utils/ArrayUtil.h"
#include "engine/base/Numbers.h"
#include "fendle/Context.h"
#include "fendle/view/components/CheckBox.h"
#include "fendle/view/components/FriendPhoto.h"
#include "fendle/view/components/PanelParts.h"

namespace fendle {

void FriendItem::onCreate() {
    Sprite::onCreate();
    build();
    listen(this, engine::TouchEvent::TOUCH,
           [this](const engine::TouchEvent& event) { onTouch(event); });
}

bool FriendItem::isSelected() const {
    // A row without a check box reads as unselected.
    return _checkBox && _checkBox->isSelected();
}

void FriendItem::setIsSelected(bool selected) {
    if (_checkBox) {
        _checkBox->setIsSelected(selected);
    }
}

void FriendItem::makePhoto(const std::string& rectanglePath) {
    _photo = FriendPhoto::add(*this, FriendPhoto::into(rectanglePath), _friend.photoPath);
}

void FriendItem::makeCheckBox(std::string_view unchecked, std::string_view checked,
                              const std::string& path) {
    _checkBox = CheckBox::create(unchecked, checked, path);
    addChild(_checkBox);
}

void FriendItem::onTouch(const engine::TouchEvent& event) {
    if (_disabled) {
        return;
    }
    if (const engine::Touch* began = event.getTouch(this, engine::TouchPhase::Began)) {
        _touchStart = began->getLocation(*this);
        // Remembers that the press began on this row while it was enabled; an end without such a
        // beginning is ignored.
        _touching = true;
        return;
    }
    const engine::Touch* ended = event.getTouch(this, engine::TouchPhase::Ended);
    if (ended == nullptr || !_touching) {
        return;
    }
    _touching = false;
    const engine::Point end = ended->getLocation(*this);
    // The fraction is dropped before the comparison: a move of 16.9 units becomes 16 and still
    // toggles, while 17 does not.
    const int distance = engine::toInt(std::hypot(end.x - _touchStart.x, end.y - _touchStart.y));
    if (distance <= TOUCH_THRESHOLD) {
        toggle();
    }
}

void FriendItem::toggle() {
    // Flips the box's own state, not the row's isSelected, which a subclass may answer
    // differently. The state is set before the event goes out, so listeners already read the new
    // value.
    setIsSelected(!_checkBox->isSelected());
    dispatch(engine::Event::CHANGE);
    Context::soundsManager().playSound(toggleSound());
}

bool FriendRows::allSelected(const std::vector<FriendItem*>& shown) {
    return std::all_of(shown.begin(), shown.end(),
                       [](const FriendItem* row) { return row->isSelected(); });
}

bool FriendRows::anyChosen(const std::vector<FriendItem*>& shown) {
    return std::any_of(shown.begin(), shown.end(),
                       [](const FriendItem* row) { return row->isSelected() && !row->disabled(); });
}

void FriendRows::selectAll(const std::vector<FriendItem*>& shown, bool selected) {
    for (FriendItem* row : shown) {
        // Sets the state directly and bypasses toggle, so a bulk change raises no event from the
        // rows and plays no row sound.
        row->setIsSelected(selected);
    }
}

std::vector<std::string> FriendRows::chosenIds(const std::vector<FriendItem*>& shown) {
    std::vector<std::string> ids;
    for (const FriendItem* row : shown) {
        if (row->isSelected() && !row->disabled()) {
            ids.push_back(row->userId());
        }
    }
    return ids;
}

std::vector<FriendItem*> FriendRows::shuffled(std::vector<FriendItem*> rows) {
    // The shuffle works on a list of engine values, so the rows' positions are shuffled in place
    // of the pointers. With three rows, shuffled places 2, 0, 1 return the third, first and second
    // row.
    engine::Value places = engine::Value::list({});
    for (std::size_t index = 0; index < rows.size(); ++index) {
        places.push(static_cast<int>(index));
    }
    std::vector<FriendItem*> order;
    const engine::Value shuffledPlaces = core::ArrayUtil::shuffle(places);
    for (const engine::Value& place : shuffledPlaces.items()) {
        order.push_back(rows[static_cast<std::size_t>(place.asInt())]);
    }
    return order;
}

void InviteFriendItem::build() {
    const std::string branch = std::string("InviteFriendItem");
    PanelParts::image(*this, "panels/friendItem", branch + ".support");
    makePhoto(branch + ".photo");
    PanelParts::text(*this, branch + ".txtName", username());
    makeCheckBox("emptyCheckMark", "panels/checkMark", branch + ".selectedButton");
}

} // namespace fendle
