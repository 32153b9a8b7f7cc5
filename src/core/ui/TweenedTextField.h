#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/motion/Easing.h"
#include "engine/motion/Tween.h"
#include "engine/scene/TextField.h"

namespace core {

class SoundPlayer;

/// A counter: counts a whole number towards a target over time and writes every number on the
/// way into a text field, through a formatting callback when one is given, with a tick sound at
/// each step when one is set.
///
/// A count lasts either a time per unit of change ("variableDelay") or a fixed time
/// ("fixedDelay"). A new target replaces the count under way, starting from the number reached.
/// It is not displayed itself; the text field belongs to its view.
class TweenedTextField : public engine::Object {
public:
    static constexpr std::string_view FIXED_DELAY = "fixedDelay";
    static constexpr std::string_view VARIABLE_DELAY = "variableDelay";

    /// Seconds per unit of change of a variable count.
    static inline double VARIABLE_TWEEN_DURATION = 0.003;
    /// Seconds of a fixed count.
    static inline double FIXED_TWEEN_DURATION = 1.5;

    using Format = std::function<std::string(int)>;

    /// A duration of 0 takes the delay type's default as it stands now.
    explicit TweenedTextField(engine::TextField* target,
                              std::string_view delayType = VARIABLE_DELAY, double duration = 0,
                              Format format = nullptr, std::function<void()> onComplete = nullptr);

    /// The number written last.
    int currentValue() const { return _currentValue; }
    int text() const { return _currentValue; }
    /// Counts towards the value, its fraction cut; gives the count's tween.
    std::shared_ptr<engine::Tween> setText(double value);
    std::shared_ptr<engine::Tween> setQueuedText(double value) { return setText(value); }
    /// Writes the value at once.
    void setInitialText(double value);
    /// Writes the empty text; the count is 0 again.
    void clear();

    void setEasing(engine::Ease easing) { _easing = easing; }
    void setSound(std::string soundId, SoundPlayer* player);
    engine::TextField* targetTextField() const { return _target; }

protected:
    void onDispose() override;

private:
    void write(int value);

    engine::Weak<engine::TextField> _target;
    bool _fixed;
    double _duration;
    Format _format;
    std::function<void()> _onComplete;
    engine::Ease _easing = engine::Ease::Linear;
    SoundPlayer* _soundPlayer = nullptr;
    std::string _soundId;
    int _currentValue = 0;
    double _counted = 0;
    std::shared_ptr<engine::Tween> _count;
};

} // namespace core
