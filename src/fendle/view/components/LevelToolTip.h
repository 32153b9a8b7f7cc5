#pragma once

#include "core/ui/Group.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"
#include "fendle/view/components/LevelFriend.h"
#include "fendle/view/components/LevelThumbnail.h"

namespace fendle {

/// The card that stands over a level of the web's map while the pointer rests on it: the
/// level's mode and number, the player's stars, a thumbnail of its board, and the scores of the
/// player and of the friend who leads the level, the higher one marked. It takes no touches, so
/// the pointer stays on the level beneath it.
///
/// Its level button makes it once and fills it at every hover; each fill is complete, so moving
/// from one level to another shows nothing of the first.
class LevelToolTip : public engine::Sprite {
public:
    /// The card goes below a level that stands closer than this to the top, beyond its height.
    static constexpr double TOP_MARGIN = 50;
    /// The card moves inward near the stage's left and right edges.
    static constexpr double SIDE_MARGIN = 20;
    static constexpr double SIDE_SHIFT = 40;
    /// The pointer's tip overlaps the card's edge by this much.
    static constexpr double POINTER_OVERLAP = 2;

    LevelToolTip();

    /// Fills the card for the level and places it by the level button's origin on the stage.
    void update(int level, engine::Point stagePosition);
    /// Takes the card off the display; it is kept for the next hover.
    void close();

    engine::Image* gameMode() const { return _gameMode.get(); }
    engine::TextField* txtLevelNo() const { return _txtLevelNo.get(); }
    const std::vector<engine::Ref<engine::Image>>& stars() const { return _stars; }
    LevelThumbnail* levelThumbnail() const { return _levelThumbnail.get(); }
    LevelFriend* myLevelScore() const { return _myLevelScore.get(); }
    LevelFriend* opponentScore() const { return _opponentScore.get(); }
    engine::Image* pointer() const { return _pointer.get(); }

protected:
    void onDispose() override;

private:
    void updateMode(int level);
    void updateStars(int level);
    void updateScores(int level);
    void place(engine::Point stagePosition);

    engine::Ref<engine::Image> _support;
    engine::Ref<engine::Image> _pointer;
    engine::Ref<engine::Image> _gameMode;
    engine::Ref<engine::TextField> _txtLevelNo;
    engine::Ref<core::Group> _starsGroup;
    std::vector<engine::Ref<engine::Image>> _stars;
    engine::Ref<LevelThumbnail> _levelThumbnail;
    engine::Ref<LevelFriend> _myLevelScore;
    engine::Ref<LevelFriend> _opponentScore;
};

} // namespace fendle
