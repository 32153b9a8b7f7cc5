#pragma once

#include <memory>
#include <string_view>

#include "core/ui/Alert.h"
#include "engine/base/Callback.h"

namespace engine {
class Animation;
class RigView;
} // namespace engine

namespace fendle {

/// The banner that opens every level: it states the goal beside the mode's icon while the
/// mascot jumps onto it, sways under the landing and closes itself after `DELAY` seconds. The
/// callback given to `open` runs once the banner is gone, which lets the level's start go on.
class LevelGoalAlert : public core::Alert {
public:
    static constexpr std::string_view ID = "levelGoalAlert";
    static constexpr double DELAY = 2.5;
    static constexpr double LANDING = 0.6;
    static constexpr double JUMP_AWAY = 2;

    /// Raises the open-alert event with {levelNo, onClose}; the callback is kept until the
    /// banner that it opens takes it.
    static void open(int levelNo, engine::Callback<> onClose);

    std::string titleText() const;
    /// The mascot's display, in the alert's parent; none when its rig or art is missing.
    engine::RigView* mascot() const { return _mascot.get(); }

protected:
    void createChildren() override;
    void onClose() override;
    void onDispose() override;

private:
    void makeMascot();
    void land();
    void jumpAway();
    void takeCallback();

    int _levelNo = 0;
    engine::Callback<> _onGone;
    engine::Ref<engine::RigView> _mascot;
    std::shared_ptr<engine::Animation> _sway;
};

} // namespace fendle
