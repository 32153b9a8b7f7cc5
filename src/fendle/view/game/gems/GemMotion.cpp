/*
 * Moves a piece between cells along a queue of timed steps. addDestination records the new cell at
 * once and updatePosition queues the step, so _row and _column name the final cell while the drawn
 * position still catches up. runMotion places the piece on each frame, and _motionEnd calls
 * endMotion to put it at rest and announce it. fakeSwap stands apart: it uses tweens and leaves
 * the recorded cell alone.
 */
#include <cmath>
#include <vector>

#include "engine/motion/Tween.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/gems/Gem.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr double SQUASH_TIME = 0.1;
constexpr double FAKE_SWAP_SPEED = 1.8;
constexpr double MILLISECONDS = 1000;

} // namespace

bool Gem::addDestination(int row, int column, double delay, bool swap, double secondsPerCell) {
    if (row < 0 || column < 0) {
        return true;
    }
    // False means the piece is already bound for this cell; a negative cell moves nothing yet
    // returns true.
    if (row == _row && column == _column) {
        return false;
    }
    // Must come before the cell is recorded, because updatePosition takes the old _row and _column
    // as the start of the step.
    updatePosition(row, column, delay, swap, secondsPerCell);
    _row = row;
    _column = column;
    return true;
}

void Gem::updatePosition(int row, int column, double delay, bool swap, double secondsPerCell) {
    if (_removed) {
        return;
    }
    const double now = static_cast<double>(engine::Clock::current().now()) / MILLISECONDS;
    const bool fresh = _motion == nullptr;
    // The delay and the swap flag are taken from the first step alone; steps added during a motion
    // follow straight on from its end.
    if (fresh) {
        _motion = std::make_unique<Motion>();
        _motion->swap = swap;
        _motion->end = now + delay;
    }
    const engine::Point from{_column * GEM_SLOT_SIZE.x, _row * GEM_SLOT_SIZE.y};
    const engine::Point to{column * GEM_SLOT_SIZE.x, row * GEM_SLOT_SIZE.y};
    const double perCell = secondsPerCell != 0 ? secondsPerCell : GEM_MOVE_TIME;
    // The distance is counted in cell heights, so a fall of two rows takes 2 * perCell.
    const double duration = std::hypot(to.x - from.x, to.y - from.y) * perCell / GEM_SLOT_SIZE.y;
    double turn = 0;
    if (swap && _floating) {
        // One full turn, forwards when going right or down and backwards otherwise, so the piece
        // lands upright.
        turn = column > _column || row > _row ? 2 * M_PI : -2 * M_PI;
        GemArt::playSound("capturedRoll");
    }
    _motion->steps.push_back({from, to, _motion->end, duration, turn});
    _motion->end += duration;
    // Restarted for the new total, so a chain of steps ends once, after the last of them.
    _motionEnd.restart(_motion->end - now, [this] { endMotion(); });
    if (fresh) {
        _motionFrames = everyFrame([this] { runMotion(); });
    }
    if (_container != nullptr) {
        _container->addChild(this);
    }
}

void Gem::runMotion() {
    if (_motion == nullptr) {
        return;
    }
    const double now = static_cast<double>(engine::Clock::current().now()) / MILLISECONDS;
    // The start waits out the delay, so a piece does not stretch before it begins to fall.
    if (!_motion->started && now >= _motion->steps.front().start) {
        _motion->started = true;
        onMovementStart(_motion->swap);
    }
    for (const Motion::Step& step : _motion->steps) {
        // Takes the first step that is not over yet. The last step also serves once its time has
        // passed, holding the piece at its goal until endMotion runs.
        if (now < step.start + step.duration || &step == &_motion->steps.back()) {
            // Before its start a step is held at 0, and one without length counts as done, which
            // avoids dividing by zero.
            const double part =
                step.duration > 0 ? std::clamp((now - step.start) / step.duration, 0.0, 1.0) : 1;
            setPosition(step.from.x + (step.to.x - step.from.x) * part,
                        step.from.y + (step.to.y - step.from.y) * part);
            if (step.turn != 0 && _gem != nullptr) {
                _gem->setRotation(step.turn * part);
            }
            return;
        }
    }
}

void Gem::endMotion() {
    const bool swap = _motion->swap;
    // The timer can fire before a frame has begun the motion; the start is made up here so that
    // start and completion come in pairs.
    if (!_motion->started) {
        onMovementStart(swap);
    }
    // Cleared before the completion is announced, so a move asked for in reply begins a new
    // motion. The swap flag was copied out first for that reason.
    _motion = nullptr;
    _motionFrames.cancel();
    setPosition(_column * GEM_SLOT_SIZE.x, _row * GEM_SLOT_SIZE.y);
    if (_gem != nullptr) {
        _gem->setRotation(0);
    }
    onMovementComplete(swap);
}

void Gem::fakeSwap(int row, int column) {
    const double legTime = FAKE_SWAP_SPEED * GEM_MOVE_TIME;
    const double x = this->x();
    const double y = this->y();
    auto out = engine::Tween::to(this, legTime);
    out->property(&Gem::x, &Gem::setX, column * GEM_SLOT_SIZE.x)
        .property(&Gem::y, &Gem::setY, row * GEM_SLOT_SIZE.y);
    // Sends the piece out to the neighbouring cell and back once.
    out->mirror(1);
    out->onComplete([this, x, y] { setPosition(x, y); });
}

void Gem::onMovementStart(bool swap) {
    if (swap || _gem == nullptr) {
        return;
    }
    static constexpr double SQUASH_X = 0.95;
    static constexpr double SQUASH_Y = 1.05;
    engine::Tween::to(_gem.get(), SQUASH_TIME)
        ->property(&engine::DisplayObject::scaleX, &engine::DisplayObject::setScaleX, SQUASH_X)
        .property(&engine::DisplayObject::scaleY, &engine::DisplayObject::setScaleY, SQUASH_Y);
}

void Gem::onMovementComplete(bool swap) {
    if (!swap) {
        if (_gem != nullptr) {
            static constexpr double LAND_X = 1.1;
            static constexpr double LAND_Y = 0.9;
            auto* skin = _gem.get();
            engine::Tween::to(skin, SQUASH_TIME)
                ->property(&engine::DisplayObject::scaleX, &engine::DisplayObject::setScaleX,
                           LAND_X)
                .property(&engine::DisplayObject::scaleY, &engine::DisplayObject::setScaleY,
                          LAND_Y);
            // Waits for the flattening to finish, so the landing takes 0.1 + 0.1 s in all.
            engine::Tween::to(skin, SQUASH_TIME)
                ->property(&engine::DisplayObject::scaleX, &engine::DisplayObject::setScaleX, 1)
                .property(&engine::DisplayObject::scaleY, &engine::DisplayObject::setScaleY, 1)
                .delay(SQUASH_TIME);
        }
        const std::int64_t now = engine::Clock::current().now();
        // The time is noted just when the sound plays, so a steady run of landings still sounds
        // once per gap.
        if (now - lastDropSound > DROP_SOUND_GAP) {
            lastDropSound = now;
            GemArt::playSound("drop");
        }
    }
    sendOnContainer(BoardEvent::GEM_SETTLED);
}

} // namespace fendle
