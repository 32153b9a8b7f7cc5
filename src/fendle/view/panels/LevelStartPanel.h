#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "engine/scene/Image.h"
#include "fendle/view/components/PanelParts.h"

namespace engine {
class Animation;
class Image;
} // namespace engine

namespace fendle {

class BoostersSelector;
class HighScores;

/// Stands between the map and a level: names the level, shows the player's best stars and the
/// goal on it, lets the player choose pre-level boosters, lists the friends' best scores, and
/// asks for the game screen with Play.
///
/// On mobile it covers the stage from its top-left corner and keeps its bottom strip and its
/// mascot on the stage's bottom edge whatever the screen's ratio, laying itself out anew when the
/// device turns; on the web it is centred.
class LevelStartPanel : public core::Panel {
public:
    static constexpr std::string_view ID = "levelStarPanel";
    static constexpr std::string_view TUTORIAL_ORIGIN = "levelStartPanel";

    int levelNo() const { return _levelNo; }
    core::Button* playButton() const { return _playButton.get(); }
    core::Button* closeButtonView() const { return _closeButton.get(); }
    BoostersSelector* boosters() const;
    HighScores* highScores() const;
    const std::vector<engine::Ref<engine::Image>>& stars() const { return _stars; }
    /// Runs the callback at once, before the panel begins to slide away, so that what it asks
    /// for (the level) is under way while the panel leaves.
    void close(engine::Callback<> onClosed = {}) override;

protected:
    void createChildren() override;
    void onResize() override;
    void onDispose() override;

private:
    /// Builds the content for the stage's present shape; `keepChoice` keeps the boosters chosen
    /// so far, even on a level whose booster lesson would start the choice afresh.
    void layOut(bool keepChoice);
    void stopLoops();
    void makeBackAndScores(const std::string& branch, int offset);
    void makeTitleAndStars(const std::string& branch);
    void makePlayButton(const std::string& branch);
    void makeGoal(const std::string& branch);
    void makeDecor(const std::string& branch, int offset);
    void breathe(core::Button& button);
    void sway(engine::DisplayObject& decor);
    void onOpened();
    void onPlay();

    int _levelNo = 0;
    /// The stage offset that the panel's y holds.
    int _offset = 0;
    PanelParts::StageShape _shape;
    engine::Ref<BoostersSelector> _boosters;
    engine::Ref<HighScores> _highScores;
    engine::Ref<core::Button> _playButton;
    engine::Ref<core::Button> _closeButton;
    std::vector<engine::Ref<engine::Image>> _stars;
    std::vector<std::shared_ptr<engine::Animation>> _loops;
};

} // namespace fendle
