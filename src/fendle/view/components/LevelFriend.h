#pragma once

#include <optional>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"
#include "fendle/model/vos/FriendVO.h"

namespace fendle {

/// One score box of the level card: a friend's photo over their best score on the level.
class LevelFriend : public engine::Sprite {
public:
    LevelFriend();

    /// Fills the box for the friend and level, or hides it without a friend; gives the friend's
    /// best score on the level.
    int update(const std::optional<FriendVO>& friendVO, int level, bool isBest = false);

    /// Whether this box holds the higher of the card's two scores.
    bool isBest() const { return _isBest; }
    void setIsBest(bool best);

    engine::Image* photo() const { return _photo.get(); }
    engine::TextField* txtScore() const { return _txtScore.get(); }

private:
    engine::Ref<engine::Image> _container;
    engine::Ref<engine::Image> _photo;
    engine::Ref<engine::TextField> _txtScore;
    bool _isBest = false;
};

} // namespace fendle
