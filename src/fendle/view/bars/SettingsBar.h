#pragma once

#include <vector>

#include "core/ui/Button.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/Quad.h"

namespace fendle {

/// The settings menu in a corner of the screen: one toggle that fans a column of buttons out of
/// itself (language, leave the level, full screen, music, sound, contact us) over a half-dark
/// catcher, and folds them back. Which buttons exist is fixed when the bar is built, by the build
/// and by whether it was built inside the game screen. Its timing counts display frames.
///
/// On the web its full-screen button follows the host: leaving full screen with the browser's
/// own keys shows on the button too.
class SettingsBar : public engine::Sprite {
public:
    static inline bool ENABLE_LOCALES = true;
    static inline bool ENABLE_FULL_SCREEN = false;
    static inline bool ENABLE_HELP = false;

    /// Frames before the catcher fades in, and of its fade.
    static constexpr int CATCHER_WAIT = 5;
    static constexpr int CATCHER_FADE = 5;
    static constexpr int OPEN_WAIT = 5;
    static constexpr int MOVE_FRAMES = 8;
    static constexpr int SETTLE_FRAMES = 4;
    static constexpr double FOLDED_SCALE = 0.5;
    static constexpr double GROWN_SCALE = 1.15;

    core::Button* settingsButton() const { return _settingsButton.get(); }
    core::Button* exitButton() const { return _exitButton.get(); }
    core::Button* localeButton() const { return _localeButton.get(); }
    core::Button* musicButton() const { return _musicButton.get(); }
    core::Button* soundButton() const { return _soundButton.get(); }
    core::Button* fullScreenButton() const { return _fullScreenButton.get(); }
    const std::vector<engine::Ref<core::Button>>& buttons() const { return _buttons; }
    bool isOpen() const { return _settingsButton->isSelected(); }
    engine::Quad* disabler() const { return _disabler.get(); }

    /// Folds the fan, also when it is folded already.
    void fold();

protected:
    void onCreate() override;
    void onDispose() override;

private:
    engine::Ref<core::Button> addFanButton(std::string_view texture, std::string_view key,
                                           std::string_view tip,
                                           const std::function<void()>& action);
    engine::Ref<core::Button> addFanToggle(std::string_view up, std::string_view selected,
                                           std::string_view key, std::string_view tip,
                                           const std::function<void()>& action);
    void placeFanButton(core::Button& button, std::string_view key, std::string_view tip);
    void makeFullScreenButton();
    void onStagePointerDown(engine::Point at);
    engine::Point settingsCentre() const;
    void foldAtOnce();
    void onSettings();
    void open();
    void runFold();
    /// Moves the button to the point while scaling, over the frames, after the wait.
    void moveInFrames(core::Button& button, int wait, engine::Point to, int frames, double scale,
                      const std::function<void()>& then);
    void refreshToggles();
    void onLocaleChange();

    engine::Ref<core::Button> _settingsButton;
    engine::Ref<core::Button> _fullScreenButton;
    engine::Ref<core::Button> _localeButton;
    engine::Ref<engine::Image> _localeFlag;
    engine::Ref<core::Button> _soundButton;
    engine::Ref<core::Button> _musicButton;
    engine::Ref<core::Button> _exitButton;
    engine::Ref<core::Button> _contactUsButton;
    std::vector<engine::Ref<core::Button>> _buttons;
    engine::Ref<engine::Quad> _disabler;
    /// Counts the openings and folds, so that the steps of an earlier one stand down.
    int _motion = 0;
};

} // namespace fendle
