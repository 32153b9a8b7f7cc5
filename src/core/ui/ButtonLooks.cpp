/*
 * A state name is turned into an index, and that index picks the button's skin, effect and label
 * style. Control enters at changeState, which refreshes the skin on each call but runs the effect
 * and the label only when the state's name has changed. The skin goes first because updateLabel
 * may measure the skin image to size the text. Effects and label styles fall back to those of
 * UP_STATE when a state has none. Apart from the label, what is drawn hangs on _container: the
 * skin is its child, and filters and tweens act on it as a whole.
 */
#include <algorithm>

#include "core/ui/Button.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/ColorMatrixFilter.h"
#include "engine/scene/SliceImage.h"

namespace core {

namespace {

/// The label's box when no style gives one.
constexpr double UNSTYLED_LABEL_WIDTH = 100;
constexpr double UNSTYLED_LABEL_HEIGHT = 30;

} // namespace

// With no state given, the current one is looked up again, so a changed skin texture shows without
// replaying the effect or restyling the label.
void Button::changeState(std::optional<std::string_view> state) {
    if (!_container) {
        return;
    }
    const std::size_t index = indexOf(state ? *state : std::string_view(_currentState));
    updateSkin(index);
    const std::string_view name = stateName(index);
    if (name != _currentState) {
        // Must be stored before updateLabel, which reads _currentState to choose its style.
        _currentState = name;
        applyEffect(index);
        updateLabel();
    }
}

void Button::updateSkin(std::size_t state) {
    const engine::Texture& texture = _skins[state];
    // A state without a texture keeps the skin that is already showing.
    if (!texture) {
        return;
    }
    if (!_skinImage) {
        makeSkinImage(texture);
        // Index 0 keeps the skin behind the label and any other children.
        _container->addChildAt(_skinImage, 0);
        return;
    }
    if (_skinImage->texture() == texture) {
        return;
    }
    if (_sliceRect && _size) {
        // A nine-slice picture is made anew for its texture, at the stored size.
        const int at = _container->getChildIndex(_skinImage);
        // The child index was read before this removal; afterwards the old image has no place in
        // the container to ask for.
        _skinImage->removeFromParent(true);
        makeSkinImage(texture);
        _container->addChildAt(_skinImage, at);
    } else {
        _skinImage->setTexture(texture);
        _skinImage->readjustSize();
    }
}

// Only fills _skinImage; the caller adds the image to the container. Slicing needs both the slice
// rectangle and a size, otherwise a plain image is made.
void Button::makeSkinImage(const engine::Texture& texture) {
    if (_sliceRect && _size) {
        auto sliced = engine::make<engine::SliceImage>(texture, _sliceRect);
        sliced->setSize(_size->x, _size->y);
        _skinImage = sliced;
    } else {
        _skinImage = engine::make<engine::Image>(texture);
    }
}

void Button::applyEffect(std::size_t state) {
    // A toggle's selected states look as their plain twins do.
    const std::size_t plain = state % _effects.size();
    const std::optional<Effect>& chosen =
        _effects[plain] ? _effects[plain] : _effects[indexOf(UP_STATE)];
    // With no effect here and none for UP_STATE, position, scale, alpha and filter stay as they
    // are.
    if (!chosen) {
        return;
    }
    if (chosen->vars) {
        applyVars(*chosen->vars, chosen->duration);
    }
    if (chosen->brightness != 0 || chosen->saturation != 0) {
        // The cast yields null when there is no filter or one of another type; a new colour filter
        // then takes its place.
        auto filter = std::dynamic_pointer_cast<engine::ColorMatrixFilter>(_container->filter());
        if (!filter) {
            filter = std::make_shared<engine::ColorMatrixFilter>();
        }
        // Clears the previous state's adjustment, so that the new one does not add to it.
        filter->reset();
        // Brightness wins when both are set; saturation is used only when brightness is 0.
        if (chosen->brightness != 0) {
            filter->adjustBrightness(chosen->brightness);
        } else {
            filter->adjustSaturation(chosen->saturation);
        }
        _container->setFilter(filter);
    } else {
        // An effect with neither value also clears a filter left by an earlier state or by
        // setBrightness.
        _container->setFilter(nullptr);
    }
}

void Button::applyVars(const EffectVars& vars, double duration) {
    using engine::DisplayObject;
    engine::Sprite* target = _container;
    if (duration <= 0) {
        // A tween still running would overwrite the values set below on its next step.
        engine::Tweener::current().stopTweensOf(target);
        // Only the values present are written; an absent one leaves that property alone, here and
        // in the tween below.
        if (vars.x) {
            target->setX(*vars.x);
        }
        if (vars.y) {
            target->setY(*vars.y);
        }
        if (vars.scaleX) {
            target->setScaleX(*vars.scaleX);
        }
        if (vars.scaleY) {
            target->setScaleY(*vars.scaleY);
        }
        if (vars.alpha) {
            target->setAlpha(*vars.alpha);
        }
        return;
    }
    auto tween = engine::Tween::to(target, duration);
    if (vars.x) {
        tween->property(&DisplayObject::x, &DisplayObject::setX, *vars.x);
    }
    if (vars.y) {
        tween->property(&DisplayObject::y, &DisplayObject::setY, *vars.y);
    }
    if (vars.scaleX) {
        tween->property(&DisplayObject::scaleX, &DisplayObject::setScaleX, *vars.scaleX);
    }
    if (vars.scaleY) {
        tween->property(&DisplayObject::scaleY, &DisplayObject::setScaleY, *vars.scaleY);
    }
    if (vars.alpha) {
        tween->property(&DisplayObject::alpha, &DisplayObject::setAlpha, *vars.alpha);
    }
}

void Button::setBrightness(double brightness) {
    // Zero drops the filter altogether, whichever kind it is, instead of keeping one that changes
    // nothing.
    if (brightness == 0) {
        _container->setFilter(nullptr);
        return;
    }
    auto filter = std::dynamic_pointer_cast<engine::ColorMatrixFilter>(_container->filter());
    if (!filter) {
        filter = std::make_shared<engine::ColorMatrixFilter>();
    }
    filter->reset();
    filter->adjustBrightness(brightness);
    _container->setFilter(filter);
}

void Button::updateLabel() {
    if (_label.empty() || !_container) {
        return;
    }
    const std::optional<TextStyle>& own = _labelStyles[indexOf(_currentState)];
    const std::optional<TextStyle>& style = own ? own : _labelStyles[indexOf(UP_STATE)];
    if (style) {
        // The size is filled in on a copy, so the stored style keeps its 0 and the next state
        // measures its own skin again.
        TextStyle copy = *style;
        // A label without a size of its own covers the skin, and is centred on it.
        const engine::Point skinSize =
            _skinImage ? engine::Point{_skinImage->width(), _skinImage->height()} : engine::Point{};
        if (copy.width == 0) {
            // The cast cuts off the fraction: a skin 120.7 wide gives a label 120 wide.
            copy.width = static_cast<int>(skinSize.x);
        }
        if (copy.height == 0) {
            copy.height = static_cast<int>(skinSize.y);
        }
        if (!_labelField) {
            _labelField = engine::make<engine::TextField>(copy.width, copy.height);
            // Index 1 is just above the skin; without a skin the label goes to the bottom.
            _container->addChildAt(_labelField, _skinImage ? 1 : 0);
        }
        // The field is reused between states, so the style is applied on each pass and not just
        // when the field is made.
        TextStyle::applyStyle(*_labelField, copy);
    } else if (!_labelField) {
        _labelField = engine::make<engine::TextField>(UNSTYLED_LABEL_WIDTH, UNSTYLED_LABEL_HEIGHT);
        _labelField->setAutoScale(true);
        _container->addChildAt(_labelField, _skinImage ? 1 : 0);
    }
    _labelField->setText(_label);
}

} // namespace core
