#pragma once

#include <string_view>
#include <vector>

#include "core/ui/Button.h"
#include "core/ui/Panel.h"
#include "engine/scene/Image.h"
#include "fendle/model/LevelResult.h"
#include "fendle/view/components/PanelParts.h"

namespace engine {
class ParticleSystem;
}

namespace fendle {

class Goals;
class HighScores;

/// Closes every level: whether it was won, the best stars on it popping in with a burst, the
/// score, the two goals with their marks, the friends' best scores, and one way on: share or
/// continue after a win, try again after a failure.
///
/// Placed as the level-start panel is: over the whole stage on mobile, laid out anew when the
/// device turns, centred on the web.
class LevelEndPanel : public core::Panel {
public:
    static constexpr std::string_view ID = "levelEndPanel";
    /// Also shows the coins that the new stars paid; no build turns it on.
    static inline bool ENABLE_COINS_FOR_STARS = false;
    static constexpr double FIRST_STAR_DELAY = 0.5;
    static constexpr double STAR_STEP = 0.5;
    static constexpr double STAR_POP_SECONDS = 0.5;
    static constexpr double BURST_SECONDS = 0.8;

    const LevelResult& result() const { return _result; }
    core::Button* actionButton() const { return _actionButton.get(); }
    core::Button* closeButtonView() const { return _closeButton.get(); }
    const std::vector<engine::Ref<engine::Image>>& fullStars() const { return _fullStars; }
    Goals* goals() const;
    std::string titleText() const;
    std::string scoreText() const;

protected:
    void createChildren() override;
    void onResize() override;
    void onClose() override;
    void onDispose() override;

private:
    /// Builds the content for the stage's present shape.
    void layOut();
    void disposeBursts();
    void makeBackAndScores(const std::string& branch, int offset);
    void makeTitle(const std::string& branch);
    void makeStars();
    void popStar(engine::Image& star, const engine::Image& place, int index);
    void makeScoreAndPrize(const std::string& branch);
    void makeActionButton(const std::string& branch);
    void onShare();
    void onTryAgain();

    LevelResult _result;
    bool _won = false;
    engine::Ref<HighScores> _highScores;
    engine::Ref<Goals> _goals;
    engine::Ref<core::Button> _closeButton;
    engine::Ref<core::Button> _actionButton;
    engine::Ref<engine::TextField> _txtTitle;
    engine::Ref<engine::TextField> _txtScore;
    /// The stage offset that the panel's y holds.
    int _offset = 0;
    PanelParts::StageShape _shape;
    std::vector<engine::Ref<engine::Image>> _fullStars;
    std::vector<engine::Ref<engine::ParticleSystem>> _bursts;
};

} // namespace fendle
