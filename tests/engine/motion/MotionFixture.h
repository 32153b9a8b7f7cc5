#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/base/Object.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweener.h"

namespace engine {

/// A stand-in for a display object, with the numbers that tweens move.
class Dot : public Object {
public:
    double x() const { return _x; }
    void setX(double x) { _x = x; }
    double y() const { return _y; }
    void setY(double y) { _y = y; }
    float alpha() const { return _alpha; }
    /// Written as a scene's setters may be, to be chained.
    Dot& setAlpha(float alpha) {
        _alpha = alpha;
        return *this;
    }
    double rotation() const { return _rotation; }
    void setRotation(double rotation) { _rotation = rotation; }

    TweenProperty xProperty() { return TweenProperty::of(this, &Dot::x, &Dot::setX); }
    TweenProperty yProperty() { return TweenProperty::of(this, &Dot::y, &Dot::setY); }

private:
    double _x = 0;
    double _y = 0;
    float _alpha = 1;
    double _rotation = 0;
};

/// A virtual clock with its tween runner, and a log of what happened when.
struct MotionTest : testing::Test {
    /// Runs the frame that falls at that time.
    void frameAt(std::int64_t milliseconds) {
        clock.advanceTo(milliseconds);
        clock.runFrame();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.runFrame();
        }
    }

    auto note(const std::string& what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(clock.now())); };
    }

    Clock clock;
    Tweener tweener;
    Ref<Dot> dot = make<Dot>();
    std::vector<std::string> log;
};

} // namespace engine
