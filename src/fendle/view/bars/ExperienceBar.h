#pragma once

#include <optional>

#include "core/ui/LinearProgress.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"

namespace fendle {

/// Shows the player's experience level and points and, on the web, how far the points have come
/// from the start of the level toward the next one.
class ExperienceBar : public engine::Sprite {
public:
    void setupListeners(bool add = true);

    /// The points at which an experience level starts, counted from level 1 in the game data's
    /// table; nothing for a level the table does not hold.
    static std::optional<double> levelStart(int level);

    engine::TextField* txtLevel() const { return _txtLevel.get(); }
    engine::TextField* txtPoints() const { return _txtPoints.get(); }
    core::LinearProgress* xpProgress() const { return _xpProgress.get(); }
    /// The points still needed for the next level, as the tool tip tells them.
    int pointsToNextLevel() const;

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void showExperience();

    engine::Ref<engine::Image> _xpBar;
    engine::Ref<core::LinearProgress> _xpProgress;
    engine::Ref<engine::Image> _xpStar;
    engine::Ref<engine::TextField> _txtLevel;
    engine::Ref<engine::TextField> _txtPoints;
};

} // namespace fendle
