#pragma once

#include <array>

#include "core/ui/LinearProgress.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/TextField.h"
#include "fendle/view/components/ScoreThreshold.h"

namespace fendle {

/// The score meter: the score, a meter that reaches each of the first two stars exactly at its
/// score and ends at the third's, and the three stars, lit with a sound and a burst as they are
/// earned.
class StarsBar : public engine::Sprite {
public:
    static constexpr std::string_view STAR_SOUND = "starAchive";
    static constexpr double BURST_TIME = 2;

    /// Empties the meter and the stars for the level about to start.
    void init(int level);

    /// The meter's fill for a score, from 0 to 1.
    double fillFor(int score) const;
    int currentStars() const { return _currentStars; }
    core::LinearProgress* progress() const { return _progress.get(); }
    ScoreThreshold* threshold(int star) const {
        return _thresholds[static_cast<std::size_t>(star - 1)].get();
    }
    engine::TextField* txtScore() const { return _txtScore.get(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void onScoreUpdate();
    double markerFraction(int star) const;
    void playBurst(ScoreThreshold& marker);

    int _currentStars = 0;
    engine::Ref<engine::Image> _support;
    engine::Ref<core::LinearProgress> _progress;
    std::array<engine::Ref<ScoreThreshold>, 3> _thresholds;
    engine::Ref<engine::TextField> _lblScore;
    engine::Ref<engine::TextField> _txtScore;
    std::array<int, 3> _scores{};
    engine::Ref<engine::ParticleSystem> _particles;
};

} // namespace fendle
