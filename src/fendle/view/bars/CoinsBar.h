#pragma once

#include <memory>

#include "core/ui/Button.h"
#include "core/ui/LinearProgress.h"
#include "engine/motion/Tween.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"

namespace fendle {

/// Shows the player's coins and, where the game data awards coins for active play, the meter
/// and the countdown to the next one, with a coin that flies into the bar when it is awarded.
/// It follows the account's events and never changes the account itself; its add button (on
/// the web) or a tap anywhere on it (on mobile) opens the coins shop.
class CoinsBar : public engine::Sprite {
public:
    static constexpr std::string_view FREE_COIN_SOUND = "freeCoin";
    /// The countdown's look while the active-play clock stands still.
    static constexpr double STOPPED_TIMER_ALPHA = 0.5;

    void setupListeners(bool add = true);

    engine::TextField* txtCoins() const { return _txtCoins.get(); }
    core::Button* addCoinsButton() const { return _addCoinsButton.get(); }
    core::LinearProgress* freeCoinBar() const { return _freeCoinBar.get(); }
    engine::TextField* txtFreeCoinTimer() const { return _txtFreeCoinTimer.get(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    static bool awardsActiveTime();
    static int activeTimeDuration();
    void createFreeCoin();
    void showCoins();
    void onActiveTimeTick();
    void onActiveTimeAward();
    void onFullScreen();
    void openShop();

    engine::Ref<engine::Image> _coinsBar;
    engine::Ref<engine::TextField> _txtCoins;
    engine::Ref<core::Button> _addCoinsButton;
    engine::Ref<core::LinearProgress> _freeCoinBar;
    engine::Ref<engine::TextField> _txtFreeCoinTimer;
    std::vector<std::shared_ptr<engine::Tween>> _flights;
};

} // namespace fendle
