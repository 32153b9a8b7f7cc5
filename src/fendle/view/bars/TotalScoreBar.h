#pragma once

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"

namespace fendle {

/// Shows the sum of the player's best scores over all levels.
class TotalScoreBar : public engine::Sprite {
public:
    void setupListeners(bool add = true);

    engine::TextField* txtTotalScore() const { return _txtTotalScore.get(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void showTotalScore();

    engine::Ref<engine::Image> _totalScoreBar;
    engine::Ref<engine::TextField> _txtTotalScore;
    engine::Ref<engine::TextField> _lblTotalScore;
};

} // namespace fendle
