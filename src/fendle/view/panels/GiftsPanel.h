#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/Button.h"
#include "core/ui/Group.h"
#include "core/ui/Panel.h"
#include "core/ui/RadioGroup.h"
#include "engine/scene/TextField.h"
#include "fendle/model/vos/HelperVO.h"
#include "fendle/model/vos/MessageVO.h"
#include "fendle/view/components/FriendList.h"
#include "fendle/view/components/GiftsNotification.h"
#include "fendle/view/panels/BoosterToolTip.h"

namespace fendle {

/// One gift that the player can send: its picture, its name and a send button.
class GiftItem : public engine::Sprite {
public:
    explicit GiftItem(const HelperVO& helper);

    const std::string& name() const { return _name; }
    core::Button* sendButton() const { return _sendButton.get(); }

private:
    void onSend();

    std::string _name;
    engine::Ref<core::Button> _sendButton;
};

/// One gift received from a friend, with the one button that fits its state: accept it, send
/// it back once accepted, wait for its cool-down, or nothing while no more can be taken.
class MessageItem : public engine::Sprite {
public:
    enum class State { SendBack, MaxReached, CoolDown, Accept };

    explicit MessageItem(MessageVO message);

    const MessageVO& message() const { return _message; }
    State state() const { return _state; }
    core::Button* actionButton() const { return _actionButton.get(); }
    /// Shows the button of the first state that holds.
    void updateButton();

protected:
    void onDispose() override;

private:
    State currentState() const;
    bool canSendBack() const;
    void onAction();

    MessageVO _message;
    State _state = State::Accept;
    engine::Ref<core::Button> _actionButton;
};

/// The booster card of the gifts panel, on its own back.
class GiftsToolTip : public BoosterToolTip {
protected:
    void createChildren() override;
};

/// Where the player exchanges gifts with friends: the gifts to send (the boosters that the game
/// data allows as gifts, and lives) on one tab, the gifts received on the other, each accepted
/// first and then sent back. Nothing shows below the tabs while the player is not connected to
/// the social network; on mobile a sign-in button stands there instead.
class GiftsPanel : public core::Panel {
public:
    static constexpr std::string_view ID = "giftsPanel";

    bool isReceivedTab() const;
    void selectReceivedTab(bool received);
    const std::vector<engine::Ref<GiftItem>>& giftItems() const { return _giftItems; }
    const std::vector<engine::Ref<MessageItem>>& messageItems() const { return _messageItems; }
    core::Button* sendTab() const { return _sendTab.get(); }
    core::Button* receivedTab() const { return _receivedTab.get(); }
    core::Button* askButton() const { return _askButton.get(); }
    core::Button* facebookButton() const { return _facebookButton.get(); }
    GiftsNotification* badge() const { return _badge.get(); }
    FriendList* messageList() const { return _list.get(); }
    engine::DisplayObject* giftsRow() const { return _giftsRow.get(); }
    engine::TextField* noMessagesText() const { return _txtNoMessages.get(); }
    GiftsToolTip* toolTip() const { return _toolTip.get(); }

protected:
    void createChildren() override;
    void onDispose() override;

private:
    void makeTabs(const std::string& branch);
    void makeConnectPrompt(const std::string& branch);
    void makeGifts(const std::string& branch);
    void makeMessages(const std::string& branch);
    void watchHover(GiftItem& item);
    void refreshMessages();
    void applyTabRule();
    void applyReceivedRule();
    bool hasMessages() const;
    void onFacebook();

    std::unique_ptr<core::RadioGroup> _tabs;
    engine::Ref<core::Button> _sendTab;
    engine::Ref<core::Button> _receivedTab;
    engine::Ref<GiftsNotification> _badge;
    engine::Ref<core::Button> _facebookButton;
    engine::Ref<engine::TextField> _txtConnect;
    engine::Ref<core::Group> _giftsRow;
    std::vector<engine::Ref<GiftItem>> _giftItems;
    std::vector<engine::Ref<engine::DisplayObject>> _decorations;
    engine::Ref<FriendList> _list;
    std::vector<engine::Ref<MessageItem>> _messageItems;
    engine::Ref<engine::TextField> _txtNoMessages;
    engine::Ref<core::Button> _askButton;
    engine::Ref<GiftsToolTip> _toolTip;
};

} // namespace fendle
