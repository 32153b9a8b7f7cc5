#pragma once

#include <string>
#include <string_view>

#include "core/ui/Button.h"
#include "core/ui/LinearProgress.h"
#include "core/ui/Screen.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"
#include "fendle/view/bars/SettingsBar.h"
#include "fendle/view/screens/ScreenArt.h"

namespace fendle {

/// The first screen of the game: the start picture and a loading bar with its percentage while
/// the loading chain runs, and at its end the way on to the map or, on a first run, to level 1.
/// On mobile a player who is online but not connected to Facebook is first offered Play, a
/// Facebook login and the settings bar in the corner.
///
/// It loads its own art when it shows without it, at most three times in one showing, and then
/// gives up with the fatal "alert_serverError_assets". Under the policy that releases art, it
/// throws away its children and art when hidden.
class StartScreen : public core::Screen {
public:
    static inline std::string LOADING_FONT = "Merge Pro Bold";
    static constexpr std::string_view STARTUP_ATLAS = "startup";
    static constexpr std::string_view ASSETS_ERROR = "alert_serverError_assets";
    /// Loads of the start art tried in one showing before the screen gives up.
    static constexpr int MAX_LOADING_ATTEMPTS = 3;
    static constexpr double PERCENT_WIDTH = 460;
    static constexpr double PERCENT_HEIGHT = 32;
    static constexpr double PERCENT_SIZE = 24;
    /// The loading bar's bottom edge above the stage's.
    static constexpr double BAR_MARGIN = 24;
    /// Half the room between the Play and the Facebook button.
    static constexpr double BUTTONS_GAP = 10;
    static constexpr double METER_X = 22;
    static constexpr double METER_Y = 6;

    void show(const engine::Value& startParameters = {}) override;
    void hide() override;

    /// Sets the bar and the percentage to the fraction; nothing before the screen is built.
    void updateProgress(double fraction);
    /// Offers Play and the Facebook login (mobile only).
    void showButtons();
    /// Leaves for the map or, on a first run, for level 1.
    void moveToMap();

    bool isCreated() const { return created; }
    int loadingAttempts() const { return _art.attempts(); }
    engine::TextField* txtLoadingPercent() const { return _txtLoadingPercent.get(); }
    core::LinearProgress* loadingProgress() const { return _loadingProgress.get(); }
    core::Button* startGameButton() const { return _startGameButton.get(); }
    core::Button* facebookButton() const { return _facebookButton.get(); }
    SettingsBar* settingsBar() const { return _settingsBar.get(); }

protected:
    void onDispose() override;

private:
    bool hasArt() const;
    void loadArt();
    void createChildren();
    void onResize();
    void makeButtons();
    void onPlay();
    void onFacebook();
    void onLogout();
    void onLocaleChange();
    void disposeChildren();

    ScreenArt _art{*this, [this] { show(initObj); }};
    bool _justLaunched = true;
    engine::Ref<engine::Image> _background;
    engine::Ref<core::LinearProgress> _loadingProgress;
    engine::Ref<engine::TextField> _txtLoadingPercent;
    engine::Ref<core::Button> _startGameButton;
    engine::Ref<core::Button> _facebookButton;
    engine::Ref<engine::Image> _currencySymbol;
    engine::Ref<SettingsBar> _settingsBar;
};

} // namespace fendle
