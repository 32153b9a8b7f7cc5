#pragma once

#include <string_view>

#include "core/ui/Button.h"
#include "core/ui/Panel.h"

namespace fendle {

/// A small pop-up of toggles: the sound effects, the music and, behind switches, a help button
/// and on the web full screen. Its toggles follow the stored settings whenever a screen changes.
/// Nothing in the game opens it at present; the settings bar offers the same toggles. On the web
/// its full-screen toggle follows the host, also when the player leaves full screen by the
/// browser's own keys.
class SettingsPanel : public core::Panel {
public:
    static constexpr std::string_view ID = "settingsPanel";
    static inline bool ENABLE_HELP = false;
    static inline bool ENABLE_FULL_SCREEN = false;
    /// Raised on the root dispatcher after a toggle on mobile, so that an open fan folds.
    static constexpr engine::EventType<engine::Event> SELECT{"select"};

    SettingsPanel();

    /// Lets the buttons take touches, or not.
    void setEnabledButtons(bool enabled);
    void updateButtons();

    core::Button* soundButton() const { return _soundButton.get(); }
    core::Button* musicButton() const { return _musicButton.get(); }
    core::Button* helpButton() const { return _helpButton.get(); }
    core::Button* fullScreenButton() const { return _fullScreenButton.get(); }

protected:
    /// Listens from the start, before the children exist.
    void onCreate() override;
    void createChildren() override;

private:
    void onStagePointerDown(engine::Point at);
    engine::Ref<core::Button> toggle(std::string_view off, std::string_view on,
                                     const std::string& path, std::string_view tip,
                                     std::function<void()> action);
    static void afterTap();

    engine::Ref<core::Button> _soundButton;
    engine::Ref<core::Button> _musicButton;
    engine::Ref<core::Button> _helpButton;
    engine::Ref<core::Button> _fullScreenButton;
};

} // namespace fendle
