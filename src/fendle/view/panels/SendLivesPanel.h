#pragma once

#include <string_view>
#include <vector>

#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "engine/scene/TextField.h"
#include "fendle/view/components/FriendItem.h"
#include "fendle/view/components/FriendList.h"

namespace fendle {

/// A game friend of the send-lives panel. One who cannot receive a life now is disabled for
/// good: it ignores touches, reads as selected and is never sent to; on the web it says why.
class SendLifeItem : public FriendItem {
public:
    using FriendItem::FriendItem;

    bool isSelected() const override;
    void setIsSelected(bool selected) override;
    void setDisabled(bool disabled) override;

protected:
    void build() override;
    std::string_view toggleSound() const override { return "buttonSound"; }
    void onDispose() override;

private:
    engine::Ref<engine::Image> _support;
    engine::Ref<engine::Image> _life;
};

/// Lets the player give one life each to chosen friends who play. A life costs the player
/// nothing and starts that friend's cool-down. The friends who can receive one are listed first,
/// at most `SEND_LIVES_MAX_FRIENDS` of them and never more than `CallsMap::MAX_FRIENDS`.
///
/// Every close, sent or not, goes on with the map's automatic pop-ups 100 ms later.
class SendLivesPanel : public core::Panel {
public:
    static constexpr std::string_view ID = "sendLivesPanel";
    static constexpr double DAILY_BONUS_DELAY = 0.1;

    /// Whether a finished level should offer the panel.
    static bool shouldDisplay();

    const std::vector<engine::Ref<SendLifeItem>>& items() const { return _items; }
    std::vector<FriendItem*> shownItems() const { return _shown; }
    core::Button* sendButton() const { return _sendButton.get(); }
    core::Button* selectAllButton() const { return _selectAllButton.get(); }
    bool showsNoFriends() const { return _txtNoFriends->visible(); }
    void closePanel();

protected:
    void createChildren() override;
    void onDispose() override;

private:
    void makeList(const std::string& branch);
    void makeButtons(const std::string& branch);
    void makeItems();
    void refresh();
    void updateButtons();
    void onSelectAll();
    void onSend();

    std::vector<engine::Ref<SendLifeItem>> _items;
    std::vector<FriendItem*> _shown;
    engine::Ref<FriendList> _list;
    engine::Ref<engine::TextField> _txtNoFriends;
    engine::Ref<core::Button> _sendButton;
    engine::Ref<core::Button> _selectAllButton;
};

} // namespace fendle
