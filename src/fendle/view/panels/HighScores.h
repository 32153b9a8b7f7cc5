#pragma once

#include <string>
#include <vector>

#include "core/ui/Button.h"
#include "engine/base/Callback.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "fendle/model/vos/FriendVO.h"

namespace engine {
class Image;
class TextField;
} // namespace engine

namespace fendle {

/// One row of the friends' best scores on a level: the friend's place, photo, name and score,
/// and a way to send the friend a life, or to invite a friend who does not play yet.
class HighScoresItem : public engine::Sprite {
public:
    HighScoresItem(int position, FriendVO friendRecord, int levelNo);

    const FriendVO& friendRecord() const { return _friend; }
    std::string scoreText() const;
    /// Empty for a row without a score.
    std::string rankText() const;
    core::Button* sendLifeButton() const { return _sendLifeButton.get(); }
    engine::Image* coolDownMark() const { return _coolDownMark.get(); }
    core::Button* inviteButton() const { return _inviteButton.get(); }

protected:
    void onDispose() override;

private:
    void makePhoto();
    void makeSendLife();
    void showSendLife();
    void sendLife();
    void invite();

    int _position;
    FriendVO _friend;
    int _levelNo;
    engine::Ref<engine::Image> _photo;
    engine::Ref<engine::TextField> _txtScore;
    engine::Ref<engine::TextField> _txtRank;
    engine::Ref<core::Button> _sendLifeButton;
    engine::Ref<engine::Image> _coolDownMark;
    engine::Ref<core::Button> _inviteButton;
};

/// The friends' best scores on one level, as the level-start and level-end panels show them: a
/// strip along the bottom of the stage on mobile, a column in the panel's side bar on the web.
/// The friends who play come first, best first, and friends who do not play yet fill the rows
/// left. On mobile, without a Facebook connection, a connect button stands in its place.
class HighScores : public engine::Sprite {
public:
    static constexpr std::size_t MAX_ITEMS_ON_WEB = 6;
    static constexpr std::size_t MAX_ITEMS_ON_MOBILE = 6;

    explicit HighScores(int levelNo);

    /// What closes the panel that holds the list, after the connect button.
    void setCloser(engine::Callback<> closer) { _closer = std::move(closer); }
    const std::vector<engine::Ref<HighScoresItem>>& items() const { return _items; }
    core::Button* facebookButton() const { return _facebookButton.get(); }

private:
    void makeBack();
    void makeRows();
    std::vector<FriendVO> entries() const;
    void makeWebButtons();
    void makeConnect();

    int _levelNo;
    engine::Ref<engine::DisplayObjectContainer> _group;
    std::vector<engine::Ref<HighScoresItem>> _items;
    engine::Ref<core::Button> _facebookButton;
    engine::Callback<> _closer;
};

} // namespace fendle
