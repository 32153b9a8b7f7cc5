/*
 * Turns a value between two limits into a partly revealed picture. Changes of the value pass
 * through `show`, which clamps and stores it, then scales and crops the meter by one and the same
 * fraction. Tweens, new limits and position queries reuse that path, so the stored value and the
 * picture stay in step. The meter's pivot, chosen once in the constructor, decides which edge
 * stands still while the opposite one moves.
 */
#include "core/ui/LinearProgress.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/utils/AlignUtil.h"
#include "engine/motion/Tween.h"

namespace core {

using engine::Point;

LinearProgress::LinearProgress(const engine::Texture& bar, engine::Texture meter, Point meterOffset,
                               bool tweened, std::string_view axis, bool invert)
    : _bar(engine::make<engine::Image>(bar)),
      _meter(engine::make<engine::Image>(meter)),
      _meterTexture(std::move(meter)),
      _tweened(tweened),
      _horizontal(axis != VERTICAL_SCALE),
      _invert(invert) {
    addChild(_bar);
    addChild(_meter);
    const double width = _meterTexture.width();
    const double height = _meterTexture.height();
    // Scaling grows a picture away from its pivot, so the pivot goes to the edge that must stand
    // still. The position is shifted by the same width, which leaves the full picture lying at
    // `meterOffset`.
    if (_horizontal && invert) {
        _meter->setPivotX(width);
        _meter->setPosition(meterOffset.x + width, meterOffset.y);
    } else if (!_horizontal && !invert) {
        _meter->setPivotY(height);
        _meter->setPosition(meterOffset.x, meterOffset.y + height);
    } else {
        _meter->setPosition(meterOffset.x, meterOffset.y);
    }
    show(0);
}

void LinearProgress::setValue(double value) {
    if (!_tweened) {
        show(value);
        return;
    }
    // Each tween moves a number of its own, so that a newer one does not stop an older one.
    auto number = std::make_shared<double>(_value);
    const std::string name = "linearProgress" + std::to_string(++_tweensMade);
    auto tween = engine::Tween::to(this, TWEEN_DURATION);
    // The target is clamped to the limits of this moment; `show` clamps each step again, so limits
    // changed during the tween still hold.
    tween->property(
        engine::TweenProperty::named(
            name, [number] { return *number; }, [number](double moved) { *number = moved; }),
        clamped(value));
    tween->onUpdate([this, number] {
        show(*number);
        if (_tweenUpdate) {
            _tweenUpdate();
        }
    });
}

// The limits may come in falling order. With limits 10 and 0, a value of 4 fills (4 - 10) / (0 -
// 10) = 0.6 of the meter.
void LinearProgress::setLimits(double lower, double upper, double value) {
    _lower = lower;
    _upper = upper;
    show(value);
}

// Moves the meter to the value, measures it and moves it back, which is why it is not const. A
// value outside the limits gives the position of the nearer limit.
Point LinearProgress::getValuePosition(double value) {
    const double shown = _value;
    show(value);
    const Point edge = movingEdge();
    show(shown);
    return AlignUtil::localToLocal(this, parent(), edge);
}

Point LinearProgress::originPosition() const {
    return _meter ? Point{_meter->x(), _meter->y()} : Point{};
}

void LinearProgress::destroy() {
    if (_bar) {
        _bar->removeFromParent(true);
    }
    if (_meter) {
        _meter->removeFromParent(true);
    }
    _bar = nullptr;
    _meter = nullptr;
}

double LinearProgress::clamped(double value) const {
    // NaN compares false with everything, so `std::clamp` would let it through into the scale and
    // the texture region.
    if (std::isnan(value)) {
        return _lower;
    }
    return std::clamp(value, std::min(_lower, _upper), std::max(_lower, _upper));
}

double LinearProgress::fraction() const {
    // Equal limits leave no way to go: the value stands at the end, and the meter is full.
    const double span = _upper - _lower;
    return span != 0 ? (_value - _lower) / span : 1;
}

void LinearProgress::show(double value) {
    _value = clamped(value);
    // The value is stored before this check, so it stays readable after `destroy` has let the
    // pictures go.
    if (!_meter) {
        return;
    }
    const double fraction = this->fraction();
    const double width = _meterTexture.width();
    const double height = _meterTexture.height();
    engine::Rectangle shown{0, 0, width, height};
    if (_horizontal) {
        // A meter 200 wide at a fraction of 0.25 shows a region 50 wide, starting at 0, or at 150
        // when inverted.
        shown.width = width * fraction;
        shown.x = _invert ? width - shown.width : 0;
        _meter->setScaleX(fraction);
    } else {
        shown.height = height * fraction;
        shown.y = _invert ? 0 : height - shown.height;
        _meter->setScaleY(fraction);
    }
    _meter->setTexture(_meterTexture.region(shown));
}

Point LinearProgress::movingEdge() const {
    const Point anchor = originPosition();
    if (_horizontal) {
        // The full texture's width is used, since the scale already holds the fraction: 200 wide
        // at 0.25 reaches 50 from the anchor.
        const double reach = _meterTexture.width() * _meter->scaleX();
        return {anchor.x + (_invert ? -reach : reach), anchor.y};
    }
    const double reach = _meterTexture.height() * _meter->scaleY();
    return {anchor.x, anchor.y + (_invert ? reach : -reach)};
}

} // namespace core
