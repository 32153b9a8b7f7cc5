#pragma once

#include <string_view>
#include <vector>

#include "core/ui/Button.h"
#include "engine/scene/TextField.h"
#include "fendle/view/components/FriendItem.h"
#include "fendle/view/panels/FriendsPanel.h"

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
class SendLivesPanel : public FriendsPanel {
public:
    static constexpr std::string_view ID = "sendLivesPanel";
    static constexpr double DAILY_BONUS_DELAY = 0.1;

    /// Whether a finished level should offer the panel.
    static bool shouldDisplay();

    core::Button* sendButton() const { return _confirmButton.get(); }
    bool showsNoFriends() const { return _txtNoFriends->visible(); }

protected:
    void createChildren() override;
    void onClosing() override;

private:
    void makeList(const std::string& branch);
    void makeButtons(const std::string& branch);
    void makeItems();
    void refresh();
    void onSend();

    engine::Ref<engine::TextField> _txtNoFriends;
};

} // namespace fendle
