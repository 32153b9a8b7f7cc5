#pragma once

#include <memory>

#include "core/ui/Button.h"
#include "engine/motion/Timeline.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/MovieClip.h"
#include "engine/scene/RigView.h"
#include "engine/scene/SliceImage.h"
#include "engine/scene/TextField.h"
#include "engine/time/Clock.h"
#include "fendle/model/vos/FriendVO.h"

namespace fendle {

/// The small card through which a friend offers the player a bomb during a level.
///
/// It waits below its place until the moves left reach its number during play, then rises into
/// place. Accepting sends the card's bomb to the game screen, which flies it onto the board; the
/// card then asks for a gift back, and fades away once that is sent, after a while, or when the
/// level's ending begins.
class OfferBomb : public engine::Sprite {
public:
    static constexpr std::string_view GLOW_FRAMES = "gems/bomb-glow_";
    static constexpr double GLOW_FPS = 24;
    /// The distance below its place at which the card waits, at the least.
    static constexpr double WAITING_DROP = 300;
    static constexpr int SLIDE_WAIT_FRAMES = 30;
    static constexpr int RISE_FRAMES = 15;
    static constexpr int SETTLE_FRAMES = 7;
    static constexpr double OVERSHOOT = 10;
    static constexpr double FADE_TIME = 1;

    OfferBomb(FriendVO friendVO, int movesLeftNo);

    void setupListeners(bool add = true);
    /// Puts the card, hidden, WAITING_DROP below its place, and lower still where that leaves a
    /// part of it on the stage, so that nothing of it shows before it rises. It needs its parent.
    void waitBelow(engine::Point place);
    /// Cancels the reminder, switches both buttons off and fades the card out.
    void hide();

    int movesLeftNo() const { return _movesLeftNo; }
    engine::MovieClip* glow() const { return _glow.get(); }
    engine::TextField* txtTitle() const { return _txtTitle.get(); }
    engine::TextField* txtMessage() const { return _txtMessage.get(); }
    core::Button* acceptButton() const { return _acceptButton.get(); }
    core::Button* sendButton() const { return _sendButton.get(); }
    engine::Image* picture() const { return _picture.get(); }
    bool isTimerRunning() const { return _sendTimeout.isPending(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    /// The card under the offer, when the layout gives it a place.
    void createCard();
    void createMascot();
    void onMovesLeftChange();
    void slideIn();
    void onAccept();
    void onSend();

    engine::Ref<engine::SliceImage> _card;
    engine::Ref<engine::Image> _support;
    engine::Ref<engine::MovieClip> _glow;
    engine::Ref<engine::TextField> _txtTitle;
    engine::Ref<engine::TextField> _txtMessage;
    engine::Ref<engine::RigView> _glorp;
    engine::Ref<core::Button> _acceptButton;
    engine::Ref<core::Button> _sendButton;
    engine::Ref<engine::Image> _picture;
    FriendVO _friendVO;
    int _movesLeftNo = 0;
    engine::Scheduled _sendTimeout;
    engine::Scheduled _slideWait;
    std::shared_ptr<engine::Timeline> _slide;
    std::shared_ptr<engine::Tween> _fade;
};

} // namespace fendle
