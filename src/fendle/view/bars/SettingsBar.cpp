/*
 * Runs a settings button from which a fan of smaller buttons opens and into which it folds again.
 * Each fan button stores its open position as its data when placed; opening tweens it there and
 * folding tweens it to the settings button's centre. Every open or fold raises _motion, and
 * delayed steps that carry an older number do nothing, so a quick change of direction leaves no
 * stale movement behind. While the fan is open, a quad behind the buttons catches presses
 * elsewhere and folds it. The sound toggles take their look from the sounds map, not from their
 * own taps.
 */
#include "fendle/view/bars/SettingsBar.h"

#include <cmath>

#include "core/events/ScreenEvent.h"
#include "core/events/SoundEvent.h"
#include "core/managers/AssetsManager.h"
#include "core/managers/LangManager.h"
#include "core/managers/LayoutManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/ScreensManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/Stage.h"
#include "engine/scene/StageEvent.h"
#include "fendle/Context.h"
#include "fendle/GameApp.h"
#include "fendle/controller/SoundsMap.h"
#include "fendle/events/OpenAlertEvent.h"
#include "fendle/events/OpenPanelEvent.h"
#include "fendle/events/UserEvent.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/UserModel.h"
#include "fendle/service/MobileCallsMap.h"
#include "fendle/view/panels/SettingsPanel.h"

namespace fendle {
namespace {

using engine::Value;

constexpr double CATCHER_ALPHA = 0.5;
constexpr double FLAG_LIFT = 1;

engine::Texture texture(std::string_view name) {
    return Context::assetsManager().getTexture(name);
}

// Checks that a tweener exists before asking for the current one, so that it can also be called
// when there is none.
void stopTweens(const engine::Owner* target) {
    if (engine::Tweener::exists()) {
        engine::Tweener::current().stopTweensOf(target);
    }
}

} // namespace

// The fan buttons are added before the settings button, so they are drawn beneath it when folded.
// The set of buttons depends on the platform and on whether the game screen is current at this
// moment; it is not rebuilt later.
void SettingsBar::onCreate() {
    Sprite::onCreate();
    const bool inLevel = Context::container().has<core::ScreensManager>() &&
                         Context::screensManager().currentScreenName() == GameApp::GAME_SCREEN;
    const bool mobile = Context::isMobile();
    // Outside a level the locale button appears on both platforms. Within a level it appears only
    // on mobile, and there it is disabled and grey.
    if (ENABLE_LOCALES && (!inLevel || mobile)) {
        _localeButton = addFanButton("panels/localeButton", "localeButton", "tooltip_locale", [] {
            OpenPanelEvent event;
            event.centerOnScreen = !Context::isMobile();
            Context::dispatcher()->dispatch(OpenPanelEvent::LOCALES_PANEL, event);
        });
        _localeFlag =
            engine::make<engine::Image>(texture("flags/" + Context::langManager().locale()));
        const double side =
            core::LayoutManager::ask("SettingsBar.localeButton.flagSize").asNumber();
        // A side that is not positive, or a flag without a texture, leaves the image at its own
        // size.
        if (side > 0 && _localeFlag->texture()) {
            _localeFlag->setSize(side, side);
        }
        // Centres the flag on whole units, then lifts it by FLAG_LIFT. In a button 50 wide, a flag
        // 25 wide goes to x 12, not 12.5.
        _localeFlag->setPosition(
            std::floor((_localeButton->width() - _localeFlag->width()) / 2),
            std::floor((_localeButton->height() - _localeFlag->height()) / 2) - FLAG_LIFT);
        _localeButton->container()->addChild(_localeFlag);
        core::Button::Effect greyed;
        greyed.saturation = -1;
        _localeButton->setEffect(core::Button::DISABLED_STATE, greyed);
        _localeButton->setIsEnabled(!(mobile && inLevel));
    }
    if (inLevel) {
        _exitButton = addFanButton("exitButton", "exitButton", "tooltip_exitGame", [] {
            // The game is paused before the alert is asked for, so play does not run on behind it.
            Context::gameModel().pauseGame();
            Context::dispatcher()->dispatch(OpenAlertEvent::EXIT_GAME_ALERT);
        });
    }
    if (ENABLE_FULL_SCREEN && !mobile) {
        makeFullScreenButton();
    }
    // The selected skin is the "on" picture, so selected means that the music is active; the sound
    // toggle below works the same way.
    _musicButton = addFanToggle(
        "panels/musicOffButton", "panels/musicOnButton", "musicButton", "tooltip_music",
        [] { Context::dispatcher()->dispatch(core::SoundEvent::TOGGLE_MUSIC); });
    _soundButton = addFanToggle(
        "panels/soundOffButton", "panels/soundOnButton", "soundButton", "tooltip_sound",
        [] { Context::dispatcher()->dispatch(core::SoundEvent::TOGGLE_SOUNDS); });
    if (mobile && !inLevel) {
        _contactUsButton = addFanButton("panels/contactUsButton", "contactUsButton", {}, [] {
            if (MobileCallsMap* calls = Context::mobileCallsMap()) {
                const UserModel& user = Context::userModel();
                calls->contactUs(user.username(), user.userId());
            }
        });
    }
    // Must come after both toggles are made, since it uses them without a null check.
    refreshToggles();
    _settingsButton = core::Button::createToggleButton(texture("bars/settingsButton"),
                                                       texture("bars/settingsButtonOpen"),
                                                       {this, [this] { onSettings(); }});
    core::LayoutManager::position(_settingsButton.get(), Value("SettingsBar.settingsButton"));
    _settingsButton->setName("SettingsBar.settingsButton");
    addChild(_settingsButton);
    // Needs the settings button in its final place, because the folded position is derived from
    // it.
    foldAtOnce();
    engine::EventDispatcher* dispatcher = Context::dispatcher();
    listen(dispatcher, core::ScreenEvent::CHANGE_SCREEN, [this] { refreshToggles(); });
    listen(dispatcher, UserEvent::USER_LOGIN, [this] { refreshToggles(); });
    listen(dispatcher, UserEvent::USER_LOGOUT, [this] { refreshToggles(); });
    listen(dispatcher, UserEvent::LOCALE_CHANGE, [this] { onLocaleChange(); });
    if (mobile) {
        // On mobile, a selection in the settings panel folds the fan too.
        listen(dispatcher, SettingsPanel::SELECT, [this] { fold(); });
    }
}

void SettingsBar::makeFullScreenButton() {
    // A browser lets a page go full screen only while it handles the player's own press, so the
    // switch is made as the press begins, not when the button hears of it. The button's own
    // action only shows the state again, and the host's report of each change sets it.
    _fullScreenButton = core::Button::createToggleButton(
        texture("panels/maximizeButton"), texture("panels/minimizeButton"),
        {this, [this] { _fullScreenButton->setIsSelected(Context::fullscreen()); }});
    placeFanButton(*_fullScreenButton, "fullScreenButton", "tooltip_fullscreen");
    _fullScreenButton->setIsSelected(Context::fullscreen());
    if (engine::Stage* stage = Context::root().stage()) {
        listen(stage, engine::StageEvent::POINTER_DOWN,
               [this](const engine::StageEvent& event) { onStagePointerDown(event.position); });
    }
    Context::watchFullscreen({this, [this](bool fullscreen) {
                                  // onDispose clears the button, so a report is applied only while
                                  // there is one.
                                  if (_fullScreenButton) {
                                      _fullScreenButton->setIsSelected(fullscreen);
                                  }
                              }});
}

// Hears every press on the stage, so it first rules out a hidden bar or a button that is off the
// stage. The hit may be the button itself or something inside it, and both count.
void SettingsBar::onStagePointerDown(engine::Point at) {
    engine::Stage* stage = _fullScreenButton ? _fullScreenButton->stage() : nullptr;
    if (stage == nullptr || !visible() || alpha() <= 0) {
        return;
    }
    const engine::DisplayObject* hit = stage->hitTest(at);
    if (hit != nullptr && (hit == _fullScreenButton.get() || _fullScreenButton->contains(hit))) {
        Context::setFullscreen(!Context::fullscreen());
        fold();
    }
}

// The action runs first and the fold follows, so every button made here closes the fan when
// tapped.
engine::Ref<core::Button> SettingsBar::addFanButton(std::string_view skin, std::string_view key,
                                                    std::string_view tip,
                                                    const std::function<void()>& action) {
    auto button = core::Button::createButton(texture(skin), {this, [this, action] {
                                                                 action();
                                                                 fold();
                                                             }});
    placeFanButton(*button, key, tip);
    return button;
}

engine::Ref<core::Button> SettingsBar::addFanToggle(std::string_view up, std::string_view selected,
                                                    std::string_view key, std::string_view tip,
                                                    const std::function<void()>& action) {
    auto button =
        core::Button::createToggleButton(texture(up), texture(selected), {this, [this, action] {
                                                                              action();
                                                                              fold();
                                                                          }});
    placeFanButton(*button, key, tip);
    return button;
}

// Moves the pivot to the centre so that scaling happens around the middle, and shifts the position
// by the same half size so that the button does not appear to move. A button 40 wide at x 100 gets
// pivot 20 and x 120. The shifted position is saved as the button's data before anything folds it;
// open() reads it back as the way home.
void SettingsBar::placeFanButton(core::Button& button, std::string_view key, std::string_view tip) {
    const std::string path = "SettingsBar." + std::string(key);
    core::LayoutManager::position(&button, Value(path));
    button.setName(path);
    const double halfWidth = button.width() / 2;
    const double halfHeight = button.height() / 2;
    button.setPivotX(halfWidth);
    button.setPivotY(halfHeight);
    button.setPosition(button.x() + halfWidth, button.y() + halfHeight);
    button.setData(Value::object({{"x", button.x()}, {"y", button.y()}}));
    // Tooltips are for the web only, and need both a text key and a popup manager.
    if (!Context::isMobile() && !tip.empty() && Context::container().has<core::PopUpManager>()) {
        Context::popUpManager().assignToolTip(Context::langManager().getLang(tip), &button);
    }
    addChild(&button);
    _buttons.emplace_back(&button);
}

// Adds half the size to the position because the settings button, unlike the fan buttons, keeps
// its pivot where it was. At x 10 and width 45 the centre is 32.5, floored to 32.
engine::Point SettingsBar::settingsCentre() const {
    return {std::floor(_settingsButton->x() + _settingsButton->width() / 2),
            std::floor(_settingsButton->y() + _settingsButton->height() / 2)};
}

// Sets the folded look without tweens, as the starting state of the bar.
void SettingsBar::foldAtOnce() {
    _settingsButton->setIsSelected(false);
    const engine::Point centre = settingsCentre();
    for (const engine::Ref<core::Button>& button : _buttons) {
        button->setPosition(centre.x, centre.y);
        button->setScale(FOLDED_SCALE);
    }
}

void SettingsBar::onSettings() {
    // The toggle has already switched when its action runs, so selected here means that the tap
    // asked for the fan to open.
    if (_settingsButton->isSelected()) {
        open();
    } else {
        runFold();
    }
}

// Waits, then tweens position and both scales together, then runs the optional next step. The
// motion number is taken at the call: if a step is queued under motion 1 and a fold raises _motion
// to 2, the step returns without starting a tween. The captured reference keeps the button alive
// through the wait.
void SettingsBar::moveInFrames(core::Button& button, int wait, engine::Point to, int frames,
                               double scale, const std::function<void()>& then) {
    const int motion = _motion;
    engine::Ref<core::Button> target(&button);
    afterFrames(wait, [this, motion, target, to, frames, scale, then] {
        if (motion != _motion) {
            return;
        }
        auto tween = engine::Tween::toInFrames(target.get(), frames);
        tween->property(&engine::DisplayObject::x, &engine::DisplayObject::setX, to.x)
            .property(&engine::DisplayObject::y, &engine::DisplayObject::setY, to.y)
            .property(&engine::DisplayObject::scaleX, &engine::DisplayObject::setScaleX, scale)
            .property(&engine::DisplayObject::scaleY, &engine::DisplayObject::setScaleY, scale);
        if (then) {
            tween->onComplete([this, motion, then] {
                // Checked again because another open or fold may have begun since the tween
                // started.
                if (motion == _motion) {
                    then();
                }
            });
        }
    });
}

// Raising _motion before anything else cancels the steps still waiting from an earlier fold.
void SettingsBar::open() {
    ++_motion;
    stopTweens(_settingsButton.get());
    // A fold leaves its catcher in _disabler even after the fade, so the old one is removed here
    // before a new one replaces it.
    if (_disabler) {
        _disabler->removeFromParent(true);
    }
    _disabler = engine::make<engine::Quad>(core::AlignUtil::STAGE_WIDTH,
                                           core::AlignUtil::STAGE_HEIGHT, 0x000000);
    _disabler->setAlpha(0);
    // The catcher reaches one stage height upwards from the bar's own origin. Going in at index 0
    // keeps it beneath the buttons, so they still receive their own presses.
    _disabler->setY(-core::AlignUtil::STAGE_HEIGHT);
    addChildAt(_disabler, 0);
    listen(_disabler.get(), engine::TouchEvent::TOUCH, [this](const engine::TouchEvent& event) {
        // Reacts as the press begins, without waiting for the release.
        if (event.getTouch(_disabler.get(), engine::TouchPhase::Began) != nullptr) {
            fold();
        }
    });
    engine::Quad* catcher = _disabler.get();
    afterFrames(CATCHER_WAIT, [catcher] {
        engine::Tween::toInFrames(catcher, CATCHER_FADE)
            ->property(&engine::DisplayObject::alpha, &engine::DisplayObject::setAlpha,
                       CATCHER_ALPHA);
    });
    for (std::size_t index = 0; index < _buttons.size(); ++index) {
        core::Button& button = *_buttons[index];
        stopTweens(&button);
        // Home comes from the saved data, not from the current position, since the button may be
        // at the centre or halfway through a fold.
        const engine::Point home{button.data()["x"].asNumber(), button.data()["y"].asNumber()};
        engine::Ref<core::Button> target(&button);
        // Each button starts one frame after the one before it: the first waits OPEN_WAIT frames,
        // the third OPEN_WAIT + 2. It arrives at GROWN_SCALE and then settles in place to scale 1.
        moveInFrames(
            button, OPEN_WAIT + static_cast<int>(index), home, MOVE_FRAMES, GROWN_SCALE,
            [this, target, home] { moveInFrames(*target, 0, home, SETTLE_FRAMES, 1, nullptr); });
    }
}

// For folds that do not come from the settings button itself, whose toggle must then be reset by
// hand. A tap on that button has already reset it, so onSettings() goes straight to runFold().
void SettingsBar::fold() {
    _settingsButton->setIsSelected(false);
    runFold();
}

void SettingsBar::runFold() {
    ++_motion;
    stopTweens(_settingsButton.get());
    const engine::Point centre = settingsCentre();
    for (std::size_t index = 0; index < _buttons.size(); ++index) {
        core::Button& button = *_buttons[index];
        stopTweens(&button);
        // The first step changes only the scale, holding the button where it is now, so a fold
        // that interrupts an opening starts from wherever the button had got to. The second step
        // takes it to the centre and shrinks it to FOLDED_SCALE.
        const engine::Point here{button.x(), button.y()};
        engine::Ref<core::Button> target(&button);
        moveInFrames(button, static_cast<int>(index), here, SETTLE_FRAMES, GROWN_SCALE,
                     [this, target, centre] {
                         moveInFrames(*target, 0, centre, MOVE_FRAMES, FOLDED_SCALE, nullptr);
                     });
    }
    // A fold can be asked for before the fan has ever been opened, and then there is no catcher to
    // fade.
    if (!_disabler) {
        return;
    }
    engine::Ref<engine::Quad> catcher = _disabler;
    // Touches are dropped before the fade begins, so a press on the fading catcher does not start
    // another fold.
    unlisten(catcher.get(), engine::TouchEvent::TOUCH);
    stopTweens(catcher.get());
    engine::Tween::toInFrames(catcher.get(), CATCHER_FADE)
        ->property(&engine::DisplayObject::alpha, &engine::DisplayObject::setAlpha, 0)
        .onComplete([catcher] { catcher->removeFromParent(); });
}

// Without a sounds map the toggles keep the look they have. It runs again on screen changes,
// logins and logouts, so the buttons follow the map's current settings.
void SettingsBar::refreshToggles() {
    if (_fullScreenButton) {
        _fullScreenButton->setVisible(true);
    }
    if (!Context::container().has<SoundsMap>()) {
        return;
    }
    _musicButton->setIsSelected(Context::soundsMap().musicActive());
    _soundButton->setIsSelected(Context::soundsMap().soundsActive());
}

void SettingsBar::onLocaleChange() {
    // There is a flag only when onCreate made the locale button.
    if (_localeFlag) {
        _localeFlag->setTexture(texture("flags/" + Context::langManager().locale()));
    }
}

void SettingsBar::onDispose() {
    if (engine::EventDispatcher* dispatcher = Context::dispatcher()) {
        unlisten(dispatcher, core::ScreenEvent::CHANGE_SCREEN);
        unlisten(dispatcher, UserEvent::USER_LOGIN);
        unlisten(dispatcher, UserEvent::USER_LOGOUT);
        unlisten(dispatcher, UserEvent::LOCALE_CHANGE);
        unlisten(dispatcher, SettingsPanel::SELECT);
    }
    // Makes the waiting steps of moveInFrames() return at once, since the buttons they would move
    // are about to be released.
    ++_motion;
    for (const engine::Ref<core::Button>& button : _buttons) {
        stopTweens(button.get());
    }
    if (_disabler) {
        // The fade is stopped before the catcher is removed and disposed of, so no tween goes on
        // changing it.
        stopTweens(_disabler.get());
        _disabler->removeFromParent(true);
        _disabler = nullptr;
    }
    removeChildren(0, -1, true);
    _buttons.clear();
    _settingsButton = nullptr;
    _fullScreenButton = nullptr;
    _localeButton = nullptr;
    _localeFlag = nullptr;
    _soundButton = nullptr;
    _musicButton = nullptr;
    _exitButton = nullptr;
    _contactUsButton = nullptr;
    Sprite::onDispose();
}

} // namespace fendle
