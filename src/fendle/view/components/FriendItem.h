#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ui/Button.h"
#include "engine/base/Geometry.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TouchEvent.h"
#include "fendle/model/vos/FriendVO.h"

namespace fendle {

/// A row of a friend list: a friend's picture, name and check box.
///
/// A touch toggles the box only when it ends at most `TOUCH_THRESHOLD` units from where it
/// began, measured in the row's own units and cut to a whole number, so that a drag that scrolls
/// the list toggles nothing. Each toggle by the player raises `Event::CHANGE` and plays the
/// row's sound. A disabled row ignores touches.
class FriendItem : public engine::Sprite {
public:
    static constexpr int TOUCH_THRESHOLD = 16;

    explicit FriendItem(FriendVO friendVO) : _friend(std::move(friendVO)) {}

    const FriendVO& friendVO() const { return _friend; }
    const std::string& username() const { return _friend.username; }
    const std::string& userId() const { return _friend.userId; }
    core::Button* checkBox() const { return _checkBox.get(); }

    /// The box's state; a disabled row may say otherwise.
    virtual bool isSelected() const;
    virtual void setIsSelected(bool selected);
    bool disabled() const { return _disabled; }
    virtual void setDisabled(bool disabled) { _disabled = disabled; }

protected:
    void onCreate() override;
    /// Draws the row; called once, when the row is whole.
    virtual void build() = 0;
    virtual std::string_view toggleSound() const = 0;

    /// The placeholder picture fitted into the rectangle, then the friend's own photo at the
    /// same size, once it has come.
    void makePhoto(const std::string& rectanglePath);
    void makeCheckBox(std::string_view unchecked, std::string_view checked,
                      const std::string& path);

private:
    void onTouch(const engine::TouchEvent& event);
    void toggle();

    FriendVO _friend;
    engine::Ref<core::Button> _checkBox;
    engine::Ref<engine::Image> _photo;
    engine::Point _touchStart;
    bool _touching = false;
    bool _disabled = false;
};

/// What the friends' panels ask of the rows they show.
struct FriendRows {
    FriendRows() = delete;

    /// Every row reads as selected; true for none.
    static bool allSelected(const std::vector<FriendItem*>& shown);
    /// Some row that may receive is selected.
    static bool anyChosen(const std::vector<FriendItem*>& shown);
    /// Gives the state to every row; disabled rows keep theirs.
    static void selectAll(const std::vector<FriendItem*>& shown, bool selected);
    /// The ids of the selected rows that may receive, in the order shown.
    static std::vector<std::string> chosenIds(const std::vector<FriendItem*>& shown);
    /// The rows in a fresh random order.
    static std::vector<FriendItem*> shuffled(std::vector<FriendItem*> rows);
};

/// A friend of the friend picker: background, photo, name and check box.
class InviteFriendItem : public FriendItem {
public:
    using FriendItem::FriendItem;

protected:
    void build() override;
    std::string_view toggleSound() const override { return "selection"; }
};

} // namespace fendle
