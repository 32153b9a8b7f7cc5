#pragma once

#include "core/ui/Button.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "fendle/model/vos/FriendVO.h"

namespace fendle {

/// The avatar of one friend, or of the player, on the world map: a frame with the photo and, on a
/// friend's, a button that sends a life, which gives way to a full-lives sign while no life can
/// be sent to that friend.
class MapFriend : public engine::Sprite {
public:
    explicit MapFriend(FriendVO friendVO);

    const FriendVO& friendVO() const { return _friendVO; }
    /// The folded place in the friends layer, set by the level button.
    engine::Point targetPos;

    bool isMyself() const;
    core::Button* sendLifeButton() const { return _sendLifeButton.get(); }
    engine::Image* maxLivesButton() const { return _maxLivesButton.get(); }
    engine::Image* picture() const { return _picture.get(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void createFriendButtons();
    void onSendLife();
    void onLivesSent();
    void showCanSend(bool canSend);
    void assignToolTips();

    FriendVO _friendVO;
    engine::Ref<engine::Image> _container;
    engine::Ref<engine::Image> _picture;
    engine::Ref<core::Button> _sendLifeButton;
    engine::Ref<engine::Image> _maxLivesButton;
};

} // namespace fendle
