/*
 * Shows toggles for sound, music and optionally full screen, plus an optional help button, and
 * keeps them in step with the state held elsewhere. A tap on sound or music only dispatches a
 * request; the shown state is read back from the sounds map when the panel is built and at screen
 * changes. Full screen takes another path: a press seen on the stage makes the switch, and the
 * host's report updates the toggle. Listeners are set up before the buttons exist, and touches are
 * cut off as soon as closing starts.
 */
#include "fendle/view/panels/SettingsPanel.h"

#include "core/events/PanelEvent.h"
#include "core/events/ScreenEvent.h"
#include "core/events/SoundEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "engine/scene/Stage.h"
#include "engine/scene/StageEvent.h"
#include "fendle/Context.h"
#include "fendle/controller/SoundsMap.h"
#include "fendle/view/components/PanelParts.h"
#include "fendle/view/components/ShopParts.h"

namespace fendle {
namespace {

using engine::Value;

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

} // namespace

SettingsPanel::SettingsPanel() {
    lockBackground = true;
    centerOnScreen = true;
}

void SettingsPanel::onCreate() {
    Panel::onCreate();
    listen(Context::dispatcher(), core::ScreenEvent::CHANGE_SCREEN, [this] { updateButtons(); });
    listen(this, core::PanelEvent::ON_OPEN_TRANSITION_COMPLETE,
           [this] { setEnabledButtons(true); });
    listen(this, core::PanelEvent::ON_CLOSE_TRANSITION_START, [this] { setEnabledButtons(false); });
    // The same two conditions guard the button in createChildren(). The switch has to be set
    // before the panel is created, since turning it on between the two steps would give a button
    // with no press listener behind it.
    if (ENABLE_FULL_SCREEN && !Context::isMobile()) {
        // A browser lets a page go full screen only while it handles the player's own press.
        if (engine::Stage* stage = Context::root().stage()) {
            listen(stage, engine::StageEvent::POINTER_DOWN,
                   [this](const engine::StageEvent& event) { onStagePointerDown(event.position); });
        }
        Context::watchFullscreen({this, [this](bool fullscreen) {
                                      // The host may report a change before the children are made,
                                      // or when no full-screen button is built.
                                      if (_fullScreenButton) {
                                          _fullScreenButton->setIsSelected(fullscreen);
                                      }
                                  }});
    }
}

void SettingsPanel::createChildren() {
    const std::string branch = PanelParts::branch("SettingsPanel");
    ShopParts::card(*this, "panels/settingsPanel", branch + ".support");
    _soundButton = toggle("panels/soundOffButton", "panels/soundOnButton", branch + ".soundButton",
                          "tooltip_sound", [] {
                              Context::dispatcher()->dispatch(core::SoundEvent::TOGGLE_SOUNDS);
                              afterTap();
                          });
    _musicButton = toggle("panels/musicOffButton", "panels/musicOnButton", branch + ".musicButton",
                          "tooltip_music", [] {
                              Context::dispatcher()->dispatch(core::SoundEvent::TOGGLE_MUSIC);
                              afterTap();
                          });
    if (ENABLE_HELP) {
        // The help button does no more than afterTap(): on mobile it raises SELECT, and on the web
        // a tap has no effect.
        _helpButton =
            core::Button::createButton(texture("panels/helpButton"), {this, [] { afterTap(); }});
        core::LayoutManager::apply(_helpButton.get(), Value(branch + ".helpButton"));
        Context::popUpManager().assignToolTip(PanelParts::lang("tooltip_help"), _helpButton.get());
        addChild(_helpButton);
    }
    if (ENABLE_FULL_SCREEN && !Context::isMobile()) {
        // The switch is made as the press begins; the toggle's own tap only shows the state.
        _fullScreenButton = toggle("panels/maximizeButton", "panels/minimizeButton",
                                   branch + ".fullScreenButton", "tooltip_fullscreen", [this] {
                                       _fullScreenButton->setIsSelected(Context::fullscreen());
                                   });
    }
    // Runs once the toggles exist, so that they open showing the current state instead of their
    // initial one.
    updateButtons();
    Panel::createChildren();
}

// Makes one two-state button, places it by its layout path, gives it a tool tip and adds it to the
// panel. The action is moved into the button's callback and lives as long as that does, so
// whatever it captures must last as long too.
engine::Ref<core::Button> SettingsPanel::toggle(std::string_view off, std::string_view on,
                                                const std::string& path, std::string_view tip,
                                                std::function<void()> action) {
    auto button = core::Button::createToggleButton(
        texture(off), texture(on), {this, [action = std::move(action)] { action(); }});
    core::LayoutManager::apply(button.get(), Value(path));
    Context::popUpManager().assignToolTip(PanelParts::lang(tip), button.get());
    addChild(button);
    return button;
}

void SettingsPanel::onStagePointerDown(engine::Point at) {
    // A press is ignored unless the button is on a stage and the panel itself is visible with some
    // opacity, because the stage reports presses wherever they land.
    engine::Stage* stage = _fullScreenButton ? _fullScreenButton->stage() : nullptr;
    if (stage == nullptr || !visible() || alpha() <= 0) {
        return;
    }
    const engine::DisplayObject* hit = stage->hitTest(at);
    // The hit may be the button or something inside it, such as its picture. Testing the topmost
    // object also means that a press on anything covering the button does not switch the mode.
    if (hit != nullptr && (hit == _fullScreenButton.get() || _fullScreenButton->contains(hit))) {
        Context::setFullscreen(!Context::fullscreen());
    }
}

void SettingsPanel::afterTap() {
    if (Context::isMobile()) {
        Context::dispatcher()->dispatch(SELECT);
    }
}

void SettingsPanel::updateButtons() {
    if (_fullScreenButton) {
        _fullScreenButton->setVisible(true);
        _fullScreenButton->setIsSelected(Context::fullscreen());
    }
    // Without a sounds map there is no state to read, so both toggles keep what they show; the
    // full-screen toggle above is updated regardless.
    if (!Context::container().has<SoundsMap>()) {
        return;
    }
    _soundButton->setIsSelected(Context::soundsMap().soundsActive());
    _musicButton->setIsSelected(Context::soundsMap().musicActive());
}

void SettingsPanel::setEnabledButtons(bool enabled) {
    // The help and full-screen buttons are null when their switches are off, and all four are
    // before createChildren().
    for (core::Button* button :
         {_soundButton.get(), _musicButton.get(), _helpButton.get(), _fullScreenButton.get()}) {
        if (button != nullptr) {
            button->setTouchable(enabled);
        }
    }
}

} // namespace fendle
