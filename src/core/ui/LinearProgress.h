#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/DisplayObjectContainer.h"
#include "engine/scene/Image.h"

namespace core {

/// A meter: a bar picture with a meter picture above it that fills along one axis in proportion
/// to a value between two limits, at once or with a short tween.
///
/// The meter picture is revealed, not squeezed: it is scaled to the fraction along its axis and
/// its texture is cut to the same fraction on the moving side. A horizontal meter fills rightward
/// (inverted: leftward from its right edge), a vertical one upward from its bottom edge (inverted:
/// downward from its top). A tween already running goes on when another starts, so the later
/// one, which ends last, leaves its value shown.
class LinearProgress : public engine::Sprite {
public:
    static constexpr std::string_view HORIZONTAL_SCALE = "scaleX";
    static constexpr std::string_view VERTICAL_SCALE = "scaleY";

    /// Seconds of a tweened change.
    static inline double TWEEN_DURATION = 1.5;

    LinearProgress(const engine::Texture& bar, engine::Texture meter,
                   engine::Point meterOffset = {}, bool tweened = false,
                   std::string_view axis = HORIZONTAL_SCALE, bool invert = false);

    /// The value shown now, which during a tween is the tween's.
    double value() const { return _value; }
    /// Tweens to the value when tweened, else shows it at once.
    void setValue(double value);
    /// Shows the value at once, tweened or not.
    void setInitialValue(double value) { show(value); }
    void setLimits(double lower, double upper, double value = 0);

    bool tweened() const { return _tweened; }
    void setTweened(bool tweened) { _tweened = tweened; }
    /// Called at every step of a tween.
    const std::function<void()>& tweenUpdate() const { return _tweenUpdate; }
    void setTweenUpdate(std::function<void()> update) { _tweenUpdate = std::move(update); }
    double minValue() const { return _lower; }
    double maxValue() const { return _upper; }
    std::string_view axis() const { return _horizontal ? HORIZONTAL_SCALE : VERTICAL_SCALE; }
    engine::Image* meter() const { return _meter; }
    engine::Image* bar() const { return _bar; }

    /// Where the meter's moving edge would stand for the value, in the parent's coordinates.
    engine::Point getValuePosition(double value);
    engine::Point currentPosition() { return getValuePosition(_value); }
    /// The meter's anchor point, in the progress bar's own coordinates.
    engine::Point originPosition() const;

    /// Removes both pictures and lets them go.
    void destroy();

private:
    double clamped(double value) const;
    /// How much of the meter the value shown fills, from 0 to 1.
    double fraction() const;
    void show(double value);
    engine::Point movingEdge() const;

    engine::Ref<engine::Image> _bar;
    engine::Ref<engine::Image> _meter;
    engine::Texture _meterTexture;
    bool _tweened;
    bool _horizontal;
    bool _invert;
    double _lower = 0;
    double _upper = 1;
    double _value = 0;
    int _tweensMade = 0;
    std::function<void()> _tweenUpdate;
};

} // namespace core
