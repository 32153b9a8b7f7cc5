#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Stage.h"
#include "engine/time/Clock.h"

namespace engine::test {

/// Plays a player's hand on a stage under virtual time: presses, drags and releases go through
/// the stage's own touch routing, and every frame moves the clock on by a thirtieth of a second.
/// The stage is drawn at twice its size, so that input in pixels is converted as on a device.
class StageDriver {
public:
    static constexpr double FRAMES_PER_SECOND = 30;
    static constexpr double DENSITY = 2;

    explicit StageDriver(Stage& stage) : _stage(stage) {
        _stage.resize({_stage.stageWidth() * DENSITY, _stage.stageHeight() * DENSITY}, DENSITY);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++_frames;
            Clock::current().advanceTo(
                static_cast<std::int64_t>(static_cast<double>(_frames) * 1000 / FRAMES_PER_SECOND));
            Clock::current().runFrame();
        }
    }
    void seconds(double seconds) { frames(static_cast<int>(seconds * FRAMES_PER_SECOND + 0.5)); }

    void hover(Point at) { input(PointerInput::Phase::Hover, at, 0); }
    void leave() { input(PointerInput::Phase::Left, {}, 0); }
    void press(Point at, int finger = 1) { input(PointerInput::Phase::Began, at, finger); }
    void move(Point at, int finger = 1) { input(PointerInput::Phase::Moved, at, finger); }
    void release(Point at, int finger = 1) { input(PointerInput::Phase::Ended, at, finger); }
    void tap(Point at, int finger = 1) {
        press(at, finger);
        frames(1);
        release(at, finger);
    }
    /// Moves a pressed finger in even steps, one a frame.
    void drag(Point from, Point to, int steps, int finger = 1) {
        for (int step = 1; step <= steps; ++step) {
            move(interpolate(from, to, static_cast<double>(step) / steps), finger);
            frames(1);
        }
    }
    void wheel(Point at, double notches) {
        _stage.wheel({.position = at * DENSITY, .notches = notches});
    }

    /// Text typed on the host's keyboard, and its editing keys.
    void type(const std::string& text) { _stage.dispatch(KeyboardEvent::TEXT, {.text = text}); }
    void key(KeyInput::Key key) { _stage.dispatch(KeyboardEvent::KEY, {.key = {.key = key}}); }

private:
    void input(PointerInput::Phase phase, Point at, int id) {
        _stage.pointer({.id = id, .phase = phase, .position = at * DENSITY});
    }

    Stage& _stage;
    std::int64_t _frames = 0;
};

} // namespace engine::test
