/*
 * Turns board cells into points on the view that holds the board, and throws pictures between
 * those points. Callers take cell centres and a bend point in that view's coordinates, and fly
 * puts the picture there and removes it on arrival. The bomber's shot goes through the same fly,
 * then a timer of the same length on the view draws the hit. Nothing here touches the board's
 * timers or its count of pending steps.
 */
#include "fendle/view/game/BoardFlights.h"

#include <cmath>

#include "core/utils/AlignUtil.h"
#include "core/utils/DisplayUtil.h"
#include "engine/base/Random.h"
#include "fendle/view/game/Board.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr double SHOT_LEAD = 0.8;
constexpr double SHOT_PIVOT_Y = 4;

} // namespace

// Falls back to the direct parent when there is no grandparent, and gives null for a board that
// has no parent, so callers test the result.
engine::DisplayObjectContainer* BoardFlights::levelView(Board& board) {
    engine::DisplayObjectContainer* container = board.parent();
    return container != nullptr && container->parent() != nullptr ? container->parent() : container;
}

engine::Point BoardFlights::cellCentre(Board& board, engine::DisplayObjectContainer& view, int row,
                                       int column) {
    // The point goes through stage coordinates because the board and the view may differ in place
    // and scale.
    return view.globalToLocal(
        board.localToGlobal({std::trunc((column + 0.5) * Gem::GEM_SLOT_SIZE.x),
                             std::trunc((row + 0.5) * Gem::GEM_SLOT_SIZE.y)}));
}

engine::Point BoardFlights::bendOf(engine::Point start, engine::Point end, double share,
                                   bool upward) {
    // The bend lies on a circle around the middle of the way. From (0, 0) to (100, 0) with a share
    // of 0.1 it is 10 units from (50, 0), at a random angle. Since y grows downward, the negated
    // absolute value makes `upward` bow toward the top.
    const double angle = engine::Random::nextForShow() * 2 * M_PI;
    const double reach = std::hypot(end.x - start.x, end.y - start.y) * share;
    const double down = reach * std::sin(angle);
    return {(start.x + end.x) / 2 + reach * std::cos(angle),
            (start.y + end.y) / 2 + (upward ? -std::abs(down) : down)};
}

engine::Ref<engine::Image> BoardFlights::centredImage(std::string_view name) {
    const engine::Texture texture = GemArt::texture(name);
    if (!texture) {
        return nullptr;
    }
    auto image = engine::make<engine::Image>(texture);
    image->setPivot(image->width() / 2, image->height() / 2);
    return image;
}

void BoardFlights::fly(Board& board, const engine::Ref<engine::DisplayObject>& image,
                       engine::Point start, engine::Point end, double seconds, double scale,
                       engine::Point bend, double delay) {
    engine::DisplayObjectContainer* view = levelView(board);
    if (image == nullptr || view == nullptr) {
        return;
    }
    image->setTouchable(false);
    image->setPosition(start.x, start.y);
    view->addChild(image.get());
    // The call back holds its own reference, so the picture lives until arrival even if the caller
    // has let go of it.
    core::AlignUtil::flyPath(image.get(), end, scale, [image] { image->removeFromParent(true); },
                             seconds, delay, {bend});
}

void BoardFlights::flyShot(Board& board, const Gem& bomber, const Gem& target) {
    engine::DisplayObjectContainer* view = levelView(board);
    engine::Ref<engine::MovieClip> shot = GemArt::clip("bomber-shot", BoardEffects::FPS);
    if (view == nullptr || shot == nullptr) {
        return;
    }
    const engine::Point from = cellCentre(board, *view, bomber.row(), bomber.column());
    const engine::Point to = cellCentre(board, *view, target.row(), target.column());
    const double direction = std::atan2(to.y - from.y, to.x - from.x);
    const double lead = SHOT_LEAD * Gem::GEM_SLOT_SIZE.x * board.scaleX();
    shot->setPivot(std::round(shot->width() / 2), SHOT_PIVOT_Y);
    // The angle from atan2 is 0 to the right, so the quarter turn suits art drawn pointing up: a
    // shot straight down has a direction of 90 degrees and a rotation of 180.
    shot->setRotation(direction + M_PI / 2);
    shot->setLoop(true);
    shot->play();
    const engine::Point start{from.x + lead * std::cos(direction),
                              from.y + lead * std::sin(direction)};
    // The bend is the exact middle of the way, which keeps the flight straight.
    fly(board, shot, start, to, SHOT_FLIGHT, 1, {(start.x + to.x) / 2, (start.y + to.y) / 2});
    // The weak reference lets the timer find the view gone and draw nothing.
    const engine::Weak<engine::DisplayObjectContainer> stays(view);
    view->after(SHOT_FLIGHT, [stays, to] {
        engine::Ref<engine::MovieClip> hit = GemArt::clip("bomber-hit", BoardEffects::FPS);
        if (hit == nullptr || stays.get() == nullptr) {
            return;
        }
        hit->setPivot(hit->width() / 2, hit->height() / 2);
        hit->setPosition(to.x, to.y);
        hit->setTouchable(false);
        stays->addChild(hit.get());
        core::DisplayUtil::playAndDispose(hit.get());
    });
}

} // namespace fendle
