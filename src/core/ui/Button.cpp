/*
 * Creates buttons and keeps their skins, label styles and effects by state. State names become
 * array indexes through `indexOf`: skins and label styles have eight slots, while effects have
 * four, which a plain state shares with its selected twin. The factories start from an empty
 * button, fill its slots directly and call `changeState` once at the end, so nothing is shown half
 * configured. Later setters store the value first and then refresh the look where it is needed.
 */
#include "core/ui/Button.h"

#include <algorithm>

#include "core/utils/AlignUtil.h"
#include "engine/scene/ScrollContainer.h"

namespace core {

using engine::Ref;
using engine::Texture;

namespace {

// The order is the slot order of `_skins` and `_labelStyles`. The selected states repeat the plain
// ones four places further on, which the effect lookup relies on: selected-down is 6, and 6 % 4 is
// 2, the slot of down.
constexpr std::array<std::string_view, 8> STATE_NAMES{Button::UP_STATE,
                                                      Button::OVER_STATE,
                                                      Button::DOWN_STATE,
                                                      Button::DISABLED_STATE,
                                                      Button::SELECTED_UP_STATE,
                                                      Button::SELECTED_OVER_STATE,
                                                      Button::SELECTED_DOWN_STATE,
                                                      Button::SELECTED_DISABLED_STATE};

} // namespace

// Up names all five properties because an effect leaves unnamed ones alone: without y = 0 and
// alpha = 1 here, the shift of down and the fade of disabled would outlast their states.
Button::Effects Button::standardEffects() {
    constexpr double LIGHTER = 0.1;
    return {
        .up = Effect{.vars = EffectVars{.x = 0, .y = 0, .scaleX = 1, .scaleY = 1, .alpha = 1}},
        .over = Effect{.brightness = LIGHTER},
        .down = Effect{.vars = EffectVars{.y = 1}, .brightness = LIGHTER},
        .disabled = Effect{.vars = EffectVars{.alpha = 0.5}},
    };
}

Button::Button(Texture upSkin, std::string_view label)
    : _container(engine::make<engine::Sprite>()), _label(label) {
    addChild(_container);
    _labelStyles[indexOf(UP_STATE)] = DEFAULT_STYLE;
    setUseHandCursor(true);
    // The factories pass no texture, so the first skin is drawn by their own `changeState`
    // instead.
    if (upSkin) {
        _skins[indexOf(UP_STATE)] = std::move(upSkin);
        updateSkin(indexOf(UP_STATE));
    }
    listen(this, engine::TouchEvent::TOUCH,
           [this](const engine::TouchEvent& event) { onTouch(event); });
}

Ref<Button> Button::createButton(Texture upTexture, Action action, std::string_view label,
                                 const Style& labelStyle, std::optional<Effects> effects) {
    auto button = engine::make<Button>();
    button->_skins[indexOf(UP_STATE)] = std::move(upTexture);
    button->_action = std::move(action);
    button->_label = label;
    // With no style given, the slot keeps the `DEFAULT_STYLE` that the constructor put there.
    if (auto style = styleOf(labelStyle)) {
        button->_labelStyles[indexOf(UP_STATE)] = std::move(style);
    }
    button->applyEffects(effects);
    button->changeState(UP_STATE);
    return button;
}

Ref<Button> Button::createStatesButton(const Skins& skins, Action action, std::string_view label,
                                       const Styles& styles) {
    auto button = engine::make<Button>();
    // Both arrays must list up, over, down, disabled, since the loop uses the position as the slot
    // index, 0 to 3. The selected slots 4 to 7 keep no skin or style, and no effects are set.
    const std::array<const Texture*, 4> textures{&skins.up, &skins.over, &skins.down,
                                                 &skins.disabled};
    const std::array<const Style*, 4> labelStyles{&styles.up, &styles.over, &styles.down,
                                                  &styles.disabled};
    for (std::size_t state = 0; state < textures.size(); ++state) {
        button->_skins[state] = *textures[state];
        button->_labelStyles[state] = styleOf(*labelStyles[state]).value_or(DEFAULT_STYLE);
    }
    button->_action = std::move(action);
    button->_label = label;
    button->changeState(UP_STATE);
    return button;
}

Ref<Button> Button::createToggleButton(Texture upTexture, Texture selectedUpTexture, Action action,
                                       std::string_view label, const Style& style,
                                       std::string_view selectedLabel, const Style& selectedStyle,
                                       std::optional<Effects> effects) {
    auto button = engine::make<Button>();
    button->_isToggle = true;
    button->_skins[indexOf(UP_STATE)] = std::move(upTexture);
    button->_skins[indexOf(SELECTED_UP_STATE)] = std::move(selectedUpTexture);
    button->_action = std::move(action);
    button->_label = label;
    button->_selectedLabel = selectedLabel;
    if (auto up = styleOf(style)) {
        button->_labelStyles[indexOf(UP_STATE)] = std::move(up);
    }
    // Unlike the up style, this is stored even when none is given, which leaves the selected-up
    // slot unset.
    button->_labelStyles[indexOf(SELECTED_UP_STATE)] = styleOf(selectedStyle);
    button->applyEffects(effects);
    button->changeState(UP_STATE);
    return button;
}

engine::Image* Button::addIcon(Button& button, Texture texture, std::string_view align,
                               std::optional<engine::Point> offset, double scale) {
    engine::Sprite* container = button.container();
    // Measured before the icon is added, so that the icon does not count towards the space it is
    // aligned in.
    const engine::Rectangle space = container->getBounds(container);
    auto icon = engine::make<engine::Image>(std::move(texture));
    if (scale != 0) {
        // For a container of 100 by 40 and a scale of 0.5 the icon is fitted into 50 by 20, then
        // centred on the full 100 by 40. That centring lasts only for "alignNone" without an
        // offset; otherwise the code below moves the icon again.
        const engine::Rectangle room{space.x, space.y, space.width * scale, space.height * scale};
        AlignUtil::fit(room, icon, false);
        AlignUtil::centerMiddle(space, icon);
    }
    if (align == AlignUtil::ALIGN_NONE) {
        if (offset) {
            icon->setPosition(offset->x, offset->y);
        }
    } else {
        AlignUtil::align(space, icon, align, offset.value_or(engine::Point{}));
    }
    container->addChild(icon);
    // A plain pointer: the container's reference keeps the icon alive, so the caller must not use
    // it after the icon is removed and released.
    return icon;
}

const Texture& Button::skin(std::string_view state) const {
    return _skins[indexOf(state)];
}

void Button::setSkin(std::string_view state, Texture texture) {
    _skins[indexOf(state)] = std::move(texture);
    changeState();
}

const std::optional<TextStyle>& Button::labelStyle(std::string_view state) const {
    return _labelStyles[indexOf(state)];
}

void Button::setLabelStyle(std::string_view state, std::optional<TextStyle> style) {
    _labelStyles[indexOf(state)] = std::move(style);
    updateLabel();
}

const std::optional<Button::Effect>& Button::effect(std::string_view state) const {
    return _effects[indexOf(state) % _effects.size()];
}

// Setting the effect of a selected state also replaces that of its plain twin: selected-over, 5,
// and over, 1, share slot 1.
void Button::setEffect(std::string_view state, std::optional<Effect> effect) {
    _effects[indexOf(state) % _effects.size()] = effect;
}

void Button::setLabel(std::string_view label) {
    _label = label;
    updateLabel();
}

void Button::setSelectedLabel(std::string_view label) {
    _selectedLabel = label;
    updateLabel();
}

// There is no test for an unchanged value, so enabling a button that is already enabled also puts
// it back from over or down to up.
void Button::setIsEnabled(bool enabled) {
    _isEnabled = enabled;
    setUseHandCursor(enabled);
    if (enabled) {
        changeState(_isSelected ? SELECTED_UP_STATE : UP_STATE);
    } else {
        changeState(_isSelected ? SELECTED_DISABLED_STATE : DISABLED_STATE);
    }
}

void Button::setIsSelected(bool selected) {
    if (!_isToggle || selected == _isSelected) {
        return;
    }
    // Stored before the look changes and the event goes out, so that a listener reading
    // `isSelected` gets the new value. The early return above means that setting the same value
    // again raises no event.
    _isSelected = selected;
    changeState(selected ? SELECTED_UP_STATE : UP_STATE);
    dispatch(engine::Event::CHANGE);
}

void Button::resize(double width, double height, engine::Rectangle sliceRect) {
    _sliceRect = sliceRect;
    _size = engine::Point{width, height};
    // The old picture is taken out and forgotten, so that `changeState` cannot go on using one
    // made for the former size.
    if (_skinImage) {
        _skinImage->removeFromParent(true);
        _skinImage = nullptr;
    }
    changeState();
    updateLabel();
    // Added again last, so that the label comes after the new skin picture in the container and is
    // not covered by it.
    if (_labelField) {
        _container->addChild(_labelField);
    }
}

// Clearing the action and the raw touch handler also frees whatever they captured, which could
// otherwise keep a view alive through its own button.
void Button::onDispose() {
    _highlight = nullptr;
    _container = nullptr;
    _skinImage = nullptr;
    _labelField = nullptr;
    _action = nullptr;
    _rawTouch = nullptr;
    _soundManager = nullptr;
    _data = {};
    _actionParams = {};
    Sprite::onDispose();
}

// An unknown or empty name gives 0, the up slot, so a setter called with one changes the up state.
// "downState" gives 2 and "selectedDownState" gives 6.
std::size_t Button::indexOf(std::string_view state) {
    const auto found = std::find(STATE_NAMES.begin(), STATE_NAMES.end(), state);
    return found == STATE_NAMES.end() ? 0 : static_cast<std::size_t>(found - STATE_NAMES.begin());
}

// The reverse of `indexOf`; the index must be below 8, as it is not checked.
std::string_view Button::stateName(std::size_t index) {
    return STATE_NAMES[index];
}

// No value means that no style was given, and the caller picks the fallback: `createStatesButton`
// puts in `DEFAULT_STYLE`, while `createButton` leaves its slot as it was.
std::optional<TextStyle> Button::styleOf(const Style& style) {
    if (const auto* given = std::get_if<TextStyle>(&style)) {
        return *given;
    }
    if (const auto* data = std::get_if<engine::Value>(&style)) {
        return TextStyle(*data, DEFAULT_STYLE);
    }
    return std::nullopt;
}

void Button::applyEffects(const std::optional<Effects>& effects) {
    // A given set replaces the defaults as a whole: one with only `over` filled leaves up, down
    // and disabled without an effect. The defaults are copied now, so changing `DEFAULT_EFFECT`
    // later does not reach this button.
    const Effects& chosen = effects ? *effects : DEFAULT_EFFECT;
    _effects = {chosen.up, chosen.over, chosen.down, chosen.disabled};
}

} // namespace core
