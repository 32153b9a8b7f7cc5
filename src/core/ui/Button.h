#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/managers/TextStyle.h"
#include "engine/base/Callback.h"
#include "engine/data/Value.h"
#include "engine/motion/Tween.h"
#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextField.h"
#include "engine/scene/TouchEvent.h"

namespace core {

class SoundPlayer;

/// The one button widget of every screen, bar, pop-up and list item; nothing derives from it.
///
/// It shows a skin picture and an optional label inside its inner `container()`, where views add
/// their own icons and texts so that these take part in its effects. It changes its look over
/// eight states as touches and the mouse come, plays a click sound on a press, and on a press
/// completed on it calls its action and raises `Event::TRIGGERED`. A toggle flips its selection
/// (raising `Event::CHANGE`) before it calls the action, so the action sees the new selection.
/// A press that wanders further than `MAX_DRAG_DIST` outside it, or that a scroll container
/// around it has taken for a drag, is cancelled. Released on the button, the mouse leaves it in
/// the over state until it moves off; a finger, which leaves nothing hovering, leaves it up.
class Button : public engine::Sprite {
public:
    static constexpr std::string_view UP_STATE = "upState";
    static constexpr std::string_view OVER_STATE = "overState";
    static constexpr std::string_view DOWN_STATE = "downState";
    static constexpr std::string_view DISABLED_STATE = "disabledState";
    static constexpr std::string_view SELECTED_UP_STATE = "selectedUpState";
    static constexpr std::string_view SELECTED_OVER_STATE = "selectedOverState";
    static constexpr std::string_view SELECTED_DOWN_STATE = "selectedDownState";
    static constexpr std::string_view SELECTED_DISABLED_STATE = "selectedDisabledState";

    /// Property values tweened on the inner container; those not given are left alone.
    struct EffectVars {
        std::optional<double> x;
        std::optional<double> y;
        std::optional<double> scaleX;
        std::optional<double> scaleY;
        std::optional<double> alpha;
    };
    /// A look for a state: vars over `duration` seconds (at once for 0), and a colour filter of
    /// brightness or else saturation; with neither, any colour filter is removed.
    struct Effect {
        std::optional<EffectVars> vars;
        double duration = 0;
        double brightness = 0;
        double saturation = 0;
    };
    struct Effects {
        std::optional<Effect> up;
        std::optional<Effect> over;
        std::optional<Effect> down;
        std::optional<Effect> disabled;
    };
    struct Skins {
        engine::Texture up;
        engine::Texture over;
        engine::Texture down;
        engine::Texture disabled;
    };
    /// A label style: none, a style used as it is, or plain data laid over `DEFAULT_STYLE`.
    using Style = std::variant<std::monostate, TextStyle, engine::Value>;
    struct Styles {
        Style up;
        Style over;
        Style down;
        Style disabled;
    };
    /// Called with `actionParams`, or with nothing.
    using Action = engine::Callback<const engine::Value&>;
    /// Sees every touch event first, also while the button is disabled.
    using RawTouch = engine::Callback<const engine::TouchEvent&, Button&>;

    /// The player of every new button's click.
    static inline SoundPlayer* DEFAULT_SOUNDS_MANAGER = nullptr;
    /// Under every label style made from plain data.
    static inline TextStyle DEFAULT_STYLE = [] {
        TextStyle style;
        style.size = 14;
        style.bold = true;
        return style;
    }();
    static inline std::string DEFAULT_SOUND = "buttonSound";
    /// Up puts the content back and clears its filter, over brightens it, down brightens it and
    /// moves it one unit down, disabled fades it to half.
    static Effects standardEffects();
    static inline Effects DEFAULT_EFFECT = standardEffects();
    /// How far, in stage units, a press may wander outside the button before it is cancelled.
    static inline double MAX_DRAG_DIST = 50;

    /// A label given here is kept, and shows from the next change of state or label style.
    explicit Button(engine::Texture upSkin = {}, std::string_view label = {});

    static engine::Ref<Button> createButton(engine::Texture upTexture, Action action = nullptr,
                                            std::string_view label = {},
                                            const Style& labelStyle = {},
                                            std::optional<Effects> effects = std::nullopt);
    /// Swaps skins and label styles only; a missing style is `DEFAULT_STYLE` itself.
    static engine::Ref<Button> createStatesButton(const Skins& skins, Action action = nullptr,
                                                  std::string_view label = {},
                                                  const Styles& styles = {});
    static engine::Ref<Button> createToggleButton(
        engine::Texture upTexture, engine::Texture selectedUpTexture, Action action = nullptr,
        std::string_view label = {}, const Style& style = {}, std::string_view selectedLabel = {},
        const Style& selectedStyle = {}, std::optional<Effects> effects = std::nullopt);
    /// Adds an icon to the button's inner container. A scale other than 0 first fits it into
    /// the container's size times the scale. "alignNone" puts it at the offset; any other anchor
    /// aligns it against the container, moved by the offset.
    static engine::Image* addIcon(Button& button, engine::Texture texture,
                                  std::string_view align = "alignLeft-alignMiddle",
                                  std::optional<engine::Point> offset = std::nullopt,
                                  double scale = 0);

    /// Skins by state (`UP_STATE` to `SELECTED_DISABLED_STATE`); setting one shows it at once
    /// when it is the current state's.
    const engine::Texture& skin(std::string_view state) const;
    void setSkin(std::string_view state, engine::Texture texture);
    /// Label styles by state; setting one updates the label.
    const std::optional<TextStyle>& labelStyle(std::string_view state) const;
    void setLabelStyle(std::string_view state, std::optional<TextStyle> style);
    /// Effects by plain state; setting one shows at the next change of state.
    const std::optional<Effect>& effect(std::string_view state) const;
    void setEffect(std::string_view state, std::optional<Effect> effect);

    const std::string& label() const { return _label; }
    void setLabel(std::string_view label);
    /// Kept, never drawn: the label shows `label` in every state.
    const std::string& selectedLabel() const { return _selectedLabel; }
    void setSelectedLabel(std::string_view label);
    engine::TextField* labelField() const { return _labelField; }
    engine::Sprite* container() const { return _container; }
    /// Empty until the first change of state.
    const std::string& currentState() const { return _currentState; }

    const Action& action() const { return _action; }
    void setAction(Action action) { _action = std::move(action); }
    const engine::Value& actionParams() const { return _actionParams; }
    void setActionParams(engine::Value params) { _actionParams = std::move(params); }
    void setRawTouch(RawTouch rawTouch) { _rawTouch = std::move(rawTouch); }
    const std::string& sound() const { return _sound; }
    void setSound(std::string_view sound) { _sound = sound; }
    SoundPlayer* soundManager() const { return _soundManager; }
    void setSoundManager(SoundPlayer* player) { _soundManager = player; }
    double volume() const { return _volume; }
    void setVolume(double volume) { _volume = volume; }
    bool keepDownOnRollOut() const { return _keepDownOnRollOut; }
    void setKeepDownOnRollOut(bool keep) { _keepDownOnRollOut = keep; }
    const engine::Value& data() const { return _data; }
    void setData(engine::Value data) { _data = std::move(data); }
    bool isToggle() const { return _isToggle; }
    void setIsToggle(bool isToggle) { _isToggle = isToggle; }

    bool isEnabled() const { return _isEnabled; }
    /// Disabling shows the disabled look (selected-disabled when selected); enabling, up.
    void setIsEnabled(bool enabled);
    bool isSelected() const { return _isSelected; }
    /// Only for a toggle, and only when it changes: shows selected-up or up, raises CHANGE.
    void setIsSelected(bool selected);

    /// Switches the skin to a nine-slice picture of that size, cut by the slice rectangle.
    void resize(double width, double height, engine::Rectangle sliceRect);
    /// A pulse of brightness, 0.4 s a time, seen only while the button is up.
    void highlight(int times = 3);

protected:
    void onDispose() override;

private:
    static constexpr std::size_t STATES = 8;
    static std::size_t indexOf(std::string_view state);
    static std::string_view stateName(std::size_t index);
    static std::optional<TextStyle> styleOf(const Style& style);
    void applyEffects(const std::optional<Effects>& effects);

    // Looks.
    void changeState(std::optional<std::string_view> state = std::nullopt);
    void updateSkin(std::size_t state);
    void makeSkinImage(const engine::Texture& texture);
    void applyEffect(std::size_t state);
    void applyVars(const EffectVars& vars, double duration);
    void setBrightness(double brightness);
    void updateLabel();

    // Touches.
    void onTouch(const engine::TouchEvent& event);
    void onPlainTouch(const engine::Touch& touch);
    void onToggleTouch(const engine::Touch& touch);
    bool isDown() const;
    bool wanderedOff(const engine::Touch& touch) const;
    bool releasedOnButton(const engine::Touch& touch) const;
    void complete(const engine::Touch& touch);
    void playClick();
    void onHighlightStep(double brightness);

    engine::Ref<engine::Sprite> _container;
    std::array<engine::Texture, STATES> _skins;
    std::array<std::optional<TextStyle>, STATES> _labelStyles;
    std::array<std::optional<Effect>, 4> _effects;
    engine::Ref<engine::Image> _skinImage;
    std::optional<engine::Rectangle> _sliceRect;
    std::optional<engine::Point> _size;

    std::string _label;
    std::string _selectedLabel;
    engine::Ref<engine::TextField> _labelField;
    Action _action;
    engine::Value _actionParams;
    RawTouch _rawTouch;
    std::string _sound = DEFAULT_SOUND;
    SoundPlayer* _soundManager = DEFAULT_SOUNDS_MANAGER;
    double _volume = 1;
    engine::Value _data;

    bool _isEnabled = true;
    bool _isToggle = false;
    bool _isSelected = false;
    bool _keepDownOnRollOut = false;
    std::string _currentState;
    std::shared_ptr<engine::Tween> _highlight;
};

} // namespace core
