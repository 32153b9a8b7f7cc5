#pragma once

#include <string>

#include "core/ui/Button.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"

namespace fendle {

/// Shows the player's whole lives and the time to the next one, or, while unlimited lives run,
/// the time they have left. It follows the lives model's change and tick events and never
/// changes the lives itself; its add button (on the web) or a tap anywhere on it (on mobile)
/// opens the lives shop.
class LivesBar : public engine::Sprite {
public:
    static constexpr std::string_view NORMAL_STATE = "normal";
    static constexpr std::string_view INFINITE_LIVES_STATE = "infiniteLives";
    /// The countdown while every life slot is full.
    static constexpr std::string_view FULL_LIVES_TIME = "--:--";

    void setupListeners(bool add = true);

    const std::string& state() const { return _state; }
    engine::TextField* txtLives() const { return _txtLives.get(); }
    engine::TextField* txtTimeLeft() const { return _txtTimeLeft.get(); }
    engine::TextField* txtInfiniteLivesTimeLeft() const { return _txtInfiniteLivesTimeLeft.get(); }
    core::Button* addLivesButton() const { return _addLivesButton.get(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void createNormalState();
    void createInfiniteState();
    void onLivesChange();
    void onLivesTick();
    void setState(std::string_view state);
    void openShop();

    std::string _state;
    engine::Ref<engine::Sprite> _normalState;
    engine::Ref<engine::Image> _livesBar;
    engine::Ref<engine::TextField> _txtLives;
    engine::Ref<engine::TextField> _txtTimeLeft;
    engine::Ref<engine::TextField> _lblNextLife;
    engine::Ref<core::Button> _addLivesButton;
    engine::Ref<engine::Sprite> _infiniteState;
    engine::Ref<engine::Image> _infiniteLivesBar;
    engine::Ref<engine::Image> _infiniteLivesSymbol;
    engine::Ref<engine::TextField> _txtInfiniteLivesTimeLeft;
    engine::Ref<engine::TextField> _lblInfiniteLives;
};

} // namespace fendle
