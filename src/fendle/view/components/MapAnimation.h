#pragma once

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/RigView.h"
#include "engine/time/Clock.h"
#include "fendle/model/vos/MapAnimationVO.h"

namespace fendle {

/// One moving decoration of the world map: a rig placed by its row, looping without end or in
/// runs of loops with random pauses between them. A rig that is not loaded leaves it empty.
class MapAnimation : public engine::Sprite {
public:
    static constexpr int FPS = 24;
    static constexpr std::string_view ATLAS = "mapAnim";
    static constexpr std::string_view ANIMATION = "start";

    explicit MapAnimation(MapAnimationVO vo);

    engine::RigView* rig() const { return _rig.get(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void place();
    void startPause();
    void onLoop();

    MapAnimationVO _vo;
    engine::Ref<engine::RigView> _rig;
    int _loopsLeft = 0;
    engine::Scheduled _pause;
};

} // namespace fendle
