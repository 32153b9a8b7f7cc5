/*
 * Builds labels and pointer arrows, runs short effects on display objects, connects touches to
 * callbacks and reads points and rectangles from plain data. The fade, shrink and jiggle effects
 * first stop the tweens already running on the target, so that two of them don't pull at the same
 * property. They return their animation to the caller, or null without a target. Their callbacks
 * hold the target as a plain pointer, so it must outlive the animation.
 */
#include "core/utils/DisplayUtil.h"

#include <cmath>

#include "core/managers/TextStyle.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/MathUtil.h"
#include "engine/motion/Timeline.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/Image.h"
#include "engine/scene/MovieClip.h"
#include "engine/scene/TouchEvent.h"

// Text fields, animations, tweens, touches and plain data. The device questions are in
// DisplayUtilDevice.cpp.

namespace core {

using engine::DisplayObject;
using engine::Point;
using engine::Tween;
using engine::Value;

namespace {

/// How high a jiggle hops, and how far it wobbles each way (15 degrees).
constexpr double JIGGLE_HOP = 10;
constexpr double JIGGLE_WOBBLE = engine::PI / 12;
// Lengths at speed 1; jiggle divides them by its speed.
constexpr double JIGGLE_HOP_SECONDS = 0.2;
constexpr double JIGGLE_WOBBLE_SECONDS = 0.1;

// Undefined and null both count as absent, while 0 and an empty text are present.
bool isPresent(const Value& member) {
    return !member.isUndefined() && !member.isNull();
}

void stopTweens(const DisplayObject* target) {
    // Checked first so that a tweener is asked for only when there is one; without it no tween
    // needs stopping.
    if (engine::Tweener::exists()) {
        engine::Tweener::current().stopTweensOf(target);
    }
}

void callIfSet(const std::function<void()>& function) {
    if (function) {
        function();
    }
}

// Runs at most one action for an event: the first matching case wins. With two fingers on the
// target, one landing and one lifting in the same event, only onPress runs. An event that doesn't
// touch the target at all counts as a roll out.
void runTouchActions(const DisplayObject* target, const TouchActions& actions,
                     const engine::TouchEvent& event) {
    using engine::TouchPhase;
    if (!event.interactsWith(target)) {
        callIfSet(actions.onRollOut);
    } else if (event.getTouch(target, TouchPhase::Began)) {
        callIfSet(actions.onPress);
    } else if (event.getTouch(target, TouchPhase::Ended)) {
        callIfSet(actions.onRelease);
    } else if (event.getTouch(target, TouchPhase::Moved)) {
        callIfSet(actions.onMove);
    } else if (event.getTouch(target, TouchPhase::Hover)) {
        callIfSet(actions.onRollOver);
    }
}

} // namespace

engine::Ref<engine::TextField> DisplayUtil::createTextField(
    const std::string& font, double size, engine::Color color, double width, double height,
    const std::vector<engine::TextEffect>& effects, std::string_view hAlign, bool bold,
    double alpha) {
    auto field = engine::make<engine::TextField>(width, height);
    field->setFontName(font);
    field->setFontSize(size);
    field->setColor(color);
    field->setBold(bold);
    field->setHAlign(engine::hAlignFrom(hAlign));
    field->setEffects(effects);
    field->setAlpha(alpha);
    field->setAutoScale(true);
    field->setTouchable(false);
    return field;
}

engine::Ref<engine::TextField> DisplayUtil::createTextFieldFromStyle(const TextStyle& style) {
    auto field = createTextField(style.font, style.size, style.color, style.width, style.height, {},
                                 "center", style.bold);
    TextStyle::applyStyle(*field, style);
    // Repeated after applyStyle, so the field takes no touches whatever the style has set.
    field->setTouchable(false);
    return field;
}

// Plays the clip once from its first frame, then removes and disposes of it and calls back.
// Without a target the callback is not called.
void DisplayUtil::playAndDispose(engine::MovieClip* target, std::function<void()> callback) {
    if (!target) {
        return;
    }
    // A looping clip would start again instead of ending for good.
    target->setLoop(false);
    target->addEventListener(engine::Event::COMPLETE, target,
                             [target, callback = std::move(callback)] {
                                 // The listener owns `callback`, and disposing of the clip may
                                 // destroy the listener while it runs. The local copy keeps the
                                 // function alive for the call after the removal.
                                 const std::function<void()> then = callback;
                                 target->stop();
                                 target->removeFromParent(true);
                                 callIfSet(then);
                             });
    // Started last, so the listener is in place before the clip can complete.
    target->gotoAndPlay(0);
}

std::shared_ptr<Tween> DisplayUtil::fade(DisplayObject* target, double duration, bool destroy) {
    if (!target) {
        return nullptr;
    }
    stopTweens(target);
    auto tween = Tween::to(target, duration);
    tween->property(&DisplayObject::alpha, &DisplayObject::setAlpha, 0)
        .onComplete([target, destroy] {
            if (destroy) {
                target->removeFromParent(true);
            } else {
                // Alpha goes back to 1, whatever it was before the fade, so setVisible(true) is
                // enough to show the target again.
                target->setAlpha(1);
                target->setVisible(false);
            }
        });
    return tween;
}

std::shared_ptr<Tween> DisplayUtil::shrink(DisplayObject* target, double duration, bool destroy) {
    if (!target) {
        return nullptr;
    }
    stopTweens(target);
    // Makes the target shrink towards its middle instead of its old pivot.
    AlignUtil::pivotCenter(target);
    auto tween = Tween::to(target, duration);
    tween->property(&DisplayObject::scaleX, &DisplayObject::setScaleX, 0)
        .property(&DisplayObject::scaleY, &DisplayObject::setScaleY, 0)
        .ease(engine::Ease::BackIn)
        .onComplete([target, destroy] {
            if (destroy) {
                target->removeFromParent(true);
            } else {
                // The scale stays at 0 here, so showing the target again takes a new scale as well
                // as setVisible(true).
                target->setVisible(false);
            }
        });
    return tween;
}

// Hops up, wobbles `times` times to each side, then lands and turns back in one step. With 3
// wobbles at speed 1 this takes 0.2 + 3 * 0.2 + 0.2 = 1 second, at speed 2 half of that. The speed
// is a divisor and must not be 0; with 0 wobbles only the hop is left.
std::shared_ptr<engine::Timeline> DisplayUtil::jiggle(DisplayObject* target, double speed,
                                                      int times, int repeat, double repeatDelay) {
    if (!target) {
        return nullptr;
    }
    stopTweens(target);
    AlignUtil::pivotCenter(target);
    // Read after the old tweens are stopped and the pivot is set, because the last step returns to
    // exactly these values.
    const double y0 = target->y();
    const double r0 = target->rotation();
    const auto y = [target] {
        return engine::TweenProperty::of(target, &DisplayObject::y, &DisplayObject::setY);
    };
    const auto rotation = [target] {
        return engine::TweenProperty::of(target, &DisplayObject::rotation,
                                         &DisplayObject::setRotation);
    };
    auto timeline = engine::Timeline::make(target);
    timeline->append(Tween::to(target, JIGGLE_HOP_SECONDS / speed)->property(y(), y0 - JIGGLE_HOP));
    // The wobble angles are absolute and not added to `r0`: a target that starts out turned swings
    // around 0 and gets its own angle back in the last step.
    for (int wobble = 0; wobble < times; ++wobble) {
        timeline->append(
            Tween::to(target, JIGGLE_WOBBLE_SECONDS / speed)->property(rotation(), -JIGGLE_WOBBLE));
        timeline->append(
            Tween::to(target, JIGGLE_WOBBLE_SECONDS / speed)->property(rotation(), JIGGLE_WOBBLE));
    }
    timeline->append(
        Tween::to(target, JIGGLE_HOP_SECONDS / speed)->property(y(), y0).property(rotation(), r0));
    // The random delay keeps several targets started together from moving in step.
    timeline->delay(MathUtil::randomNumber(0, 1)).repeat(repeat, repeatDelay);
    return timeline;
}

// Visibility is left alone, so a target hidden by fade or shrink stays hidden after this.
void DisplayUtil::reset(DisplayObject* target) {
    if (!target) {
        return;
    }
    target->setRotation(0);
    target->setScale(1);
    target->setPivot(0, 0);
    target->setPosition(0, 0);
    target->setAlpha(1);
}

void DisplayUtil::addTouchAction(DisplayObject* target, const std::optional<TouchActions>& actions,
                                 bool useHandCursor, bool clearPreviousActions) {
    // Without actions nothing happens at all, so the earlier actions stay even when clearing is
    // asked for.
    if (!target || !actions) {
        return;
    }
    // Must come before the new listener is added, as it removes every touch listener and also
    // turns the hand cursor off. Without clearing, the old actions run alongside the new ones.
    if (clearPreviousActions) {
        clearTouchActions(target);
    }
    target->addEventListener(engine::TouchEvent::TOUCH, target,
                             [target, actions = *actions](const engine::TouchEvent& event) {
                                 runTouchActions(target, actions, event);
                             });
    target->setUseHandCursor(useHandCursor);
}

void DisplayUtil::clearTouchActions(DisplayObject* target) {
    if (target) {
        target->setUseHandCursor(false);
        // Takes away all touch listeners of the target, including those that were not added
        // through addTouchAction.
        target->removeEventListeners(engine::TouchEvent::TOUCH);
    }
}

std::optional<engine::Rectangle> DisplayUtil::toRectangle(const Value& object) {
    if (!isPresent(object)) {
        return std::nullopt;
    }
    // Only the object as a whole is checked: a missing member gives not-a-number in that field.
    // toPoint works the same way.
    return engine::Rectangle{object["x"].asNumber(), object["y"].asNumber(),
                             object["width"].asNumber(), object["height"].asNumber()};
}

std::optional<Point> DisplayUtil::toPoint(const Value& object) {
    if (!isPresent(object)) {
        return std::nullopt;
    }
    return Point{object["x"].asNumber(), object["y"].asNumber()};
}

void DisplayUtil::position(DisplayObject* target, const Value& object,
                           std::optional<Point> offset) {
    if (!target || !isPresent(object)) {
        return;
    }
    // Each coordinate is optional and keeps its current value when absent. With a target at (5,
    // 7), an object holding only x 30 and an offset of (2, 2), the result is (32, 9).
    if (isPresent(object["x"])) {
        target->setX(object["x"].asNumber());
    }
    if (isPresent(object["y"])) {
        target->setY(object["y"].asNumber());
    }
    if (offset) {
        target->setPosition(target->x() + offset->x, target->y() + offset->y);
    }
}

// Makes an arrow whose pivot end sits on `point` and which can swing away from it and back without
// end. The caller has to add it to the scene.
engine::Ref<engine::Image> DisplayUtil::showArrow(const engine::Texture& texture, Point point,
                                                  double rotation, double scale, double duration,
                                                  double distance, std::optional<Point> pivot) {
    auto arrow = engine::make<engine::Image>(texture);
    // Read before scale and rotation are set, since the pivot is given in the picture's own units.
    // The longer side tells which way the arrow lies; a square one counts as upright.
    const double width = arrow->width();
    const double height = arrow->height();
    const bool upright = width <= height;
    if (pivot) {
        arrow->setPivot(pivot->x, pivot->y);
    } else if (upright) {
        arrow->setPivot(width / 2, height);
    } else {
        arrow->setPivot(0, height / 2);
    }
    // Not-a-number stands for no rotation; otherwise it would spread through the sine and cosine
    // into the position.
    const double angle = std::isnan(rotation) ? 0 : rotation;
    arrow->setScale(scale);
    arrow->setRotation(angle);
    arrow->setPosition(point.x, point.y);
    arrow->setTouchable(false);
    if (distance != 0 && duration != 0) {
        // Moves along the arrow's length, away from the point. For point (100, 100), distance 20
        // and no rotation, an upright arrow goes to (100, 80) and a wide one to (120, 100). A
        // given pivot doesn't change this direction.
        const Point away =
            upright
                ? Point{point.x + distance * std::sin(angle), point.y - distance * std::cos(angle)}
                : Point{point.x + distance * std::cos(angle), point.y + distance * std::sin(angle)};
        Tween::to(arrow, duration)
            ->property(&DisplayObject::x, &DisplayObject::setX, away.x)
            .property(&DisplayObject::y, &DisplayObject::setY, away.y)
            .mirror(engine::Animation::FOREVER);
    }
    return arrow;
}

} // namespace core
