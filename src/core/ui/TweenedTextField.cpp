/*
 * Drives a number through a tween and writes its whole part into the text field at each update.
 * Starting a count, writing a value at once and clearing all kill the tween under way first, so
 * one count at a time touches the field. `_currentValue` is the number last written and the start
 * of the next count, while `_counted` carries the fraction between updates.
 */
#include "core/ui/TweenedTextField.h"

#include <cmath>

#include "core/managers/SoundPlayer.h"
#include "engine/base/Numbers.h"

namespace core {

TweenedTextField::TweenedTextField(engine::TextField* target, std::string_view delayType,
                                   double duration, Format format, std::function<void()> onComplete)
    : _target(target),
      _fixed(delayType == FIXED_DELAY),
      _duration(duration != 0 ? duration
                : _fixed      ? FIXED_TWEEN_DURATION
                              : VARIABLE_TWEEN_DURATION),
      _format(std::move(format)),
      _onComplete(std::move(onComplete)) {}

std::shared_ptr<engine::Tween> TweenedTextField::setText(double value) {
    const int target = engine::toInt(value);
    if (_count) {
        _count->kill();
    }
    // Nothing is written and no sound plays when the number is already there, yet a tween of
    // length 0 is made, so the caller still gets one and the completion callback still comes from
    // a tween.
    if (target == _currentValue) {
        _count = engine::Tween::to(this, 0);
        _count->onComplete([this] {
            if (_onComplete) {
                _onComplete();
            }
        });
        return _count;
    }
    // A variable count lasts longer the further it goes, in either direction: from 200 to 700 at
    // 0.003 seconds per unit takes 500 * 0.003 = 1.5 seconds.
    const double seconds = _fixed ? _duration : _duration * std::abs(target - _currentValue);
    _counted = _currentValue;
    _count = engine::Tween::to(this, seconds);
    _count
        ->property(engine::TweenProperty::named(
                       "count", [this] { return _counted; },
                       [this](double counted) { _counted = counted; }),
                   target)
        .ease(_easing)
        .onUpdate([this] { write(engine::toInt(_counted)); })
        .onComplete([this] {
            if (_onComplete) {
                _onComplete();
            }
        });
    return _count;
}

void TweenedTextField::setInitialText(double value) {
    if (_count) {
        _count->kill();
    }
    write(engine::toInt(value));
}

void TweenedTextField::clear() {
    if (_count) {
        _count->kill();
    }
    _currentValue = 0;
    if (engine::TextField* field = _target) {
        field->setText("");
    }
}

void TweenedTextField::setSound(std::string soundId, SoundPlayer* player) {
    _soundId = std::move(soundId);
    _soundPlayer = player;
}

void TweenedTextField::onDispose() {
    if (_count) {
        // The tween's callbacks hold `this`, so it is stopped before the members they use are
        // emptied.
        _count->kill();
    }
    _count = nullptr;
    _target = nullptr;
    _format = nullptr;
    _onComplete = nullptr;
    _soundPlayer = nullptr;
    engine::Object::onDispose();
}

void TweenedTextField::write(int value) {
    _currentValue = value;
    if (engine::TextField* field = _target) {
        field->setText(_format ? _format(value) : engine::numberToText(value));
    }
    if (_soundPlayer && !_soundId.empty()) {
        _soundPlayer->play(_soundId);
    }
}

} // namespace core
