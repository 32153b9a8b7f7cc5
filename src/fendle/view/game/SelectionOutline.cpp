/*
 * Turns each announced chain outline into running segments on the board, one for each pair of
 * neighbouring points. onDrawOutline marks every segment for removal, keepOrAdd clears the mark
 * where a link's key is found again and builds a segment where it is not, and destroyMarked drops
 * what is still marked. The list of segments is the only memory between redraws, and the key text
 * alone decides whether a link counts as the same.
 */
#include "fendle/view/game/SelectionOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Numbers.h"
#include "engine/scene/ColorMatrixFilter.h"
#include "fendle/Context.h"
#include "fendle/view/game/gems/Gem.h"
#include "fendle/view/game/gems/GemArt.h"

namespace fendle {

namespace {

constexpr std::uint32_t NO_COLOR_TINT = 0x000000;

std::string pointText(engine::Point point) {
    return engine::numberToText(point.x) + ":" + engine::numberToText(point.y) + ";";
}

} // namespace

// Colours count from 1, so colour 1 reads entry 0 of the table; 0, negative numbers and numbers
// past its end give black.
std::uint32_t SelectionOutline::tintOf(int color) {
    if (color < 1 || color > static_cast<int>(Gem::GEM_COLORS.size())) {
        return NO_COLOR_TINT;
    }
    return Gem::GEM_COLORS[static_cast<std::size_t>(color) - 1];
}

// The order of the ends matters: the same two points walked the other way give another key, and so
// a new segment.
std::string SelectionOutline::keyOf(engine::Point from, engine::Point to) {
    return pointText(from) + pointText(to);
}

SelectionOutline::SelectionOutline(engine::DisplayObjectContainer* container)
    : _container(container) {
    setTouchable(false);
}

void SelectionOutline::onCreate() {
    if (Context::hasInstance() && Context::dispatcher() != nullptr) {
        listen(Context::dispatcher(), SelectionEvent::DRAW_OUTLINE,
               [this](const SelectionEvent& event) { onDrawOutline(event); });
    }
}

void SelectionOutline::onDrawOutline(const SelectionEvent& event) {
    for (Segment& segment : _segments) {
        segment.toRemove = true;
    }
    const std::vector<engine::Point>& points = event.points;
    // Starting at 1 pairs each point with the one before it. With no point or a single one nothing
    // is kept, so the whole outline goes.
    for (std::size_t index = 1; index < points.size(); ++index) {
        keepOrAdd(points[index - 1], points[index], event.color);
    }
    destroyMarked();
    if (engine::DisplayObjectContainer* board = _container.get()) {
        board->addChildAt(this, 0);
    }
}

void SelectionOutline::keepOrAdd(engine::Point from, engine::Point to, int color) {
    std::string key = keyOf(from, to);
    const auto kept = std::find_if(_segments.begin(), _segments.end(),
                                   [&key](const Segment& segment) { return segment.key == key; });
    if (kept != _segments.end()) {
        kept->toRemove = false;
        return;
    }
    _segments.push_back(makeSegment(from, to, color, std::move(key)));
    addChild(_segments.back().view.get());
}

SelectionOutline::Segment SelectionOutline::makeSegment(engine::Point from, engine::Point to,
                                                        int color, std::string key) {
    auto view = engine::make<engine::MovieClip>(GemArt::texturesStartingWith(FRAMES), FRAME_RATE);
    view->setLoop(true);
    view->gotoAndPlay(0);
    auto tint = std::make_shared<engine::ColorMatrixFilter>();
    tint->tint(engine::Color(tintOf(color)), 1);
    view->setFilter(tint);
    view->setPivot(view->width() / 2, view->height() / 2);
    // For a link from 35:105 to 105:105 the middle is 70:105 and atan2 gives 0, so the segment
    // gets a quarter turn and lies flat. The pivot at its centre keeps it on the middle while it
    // turns.
    view->setPosition(engine::toInt((to.x + from.x) / 2), engine::toInt((to.y + from.y) / 2));
    // The drawn segment runs upright; it is turned onto the link.
    view->setRotation(std::atan2(to.y - from.y, to.x - from.x) + std::numbers::pi / 2);
    return {.view = std::move(view), .key = std::move(key)};
}

void SelectionOutline::destroyMarked() {
    for (Segment& segment : _segments) {
        if (segment.toRemove) {
            segment.destroy();
        }
    }
    // The mark outlives destroy(), which clears only the view and the key, so the entries can
    // still be found here.
    std::erase_if(_segments, [](const Segment& segment) { return segment.toRemove; });
}

void SelectionOutline::Segment::destroy() {
    if (view != nullptr) {
        view->stop();
        view->setFilter(nullptr);
        view->removeFromParent(true);
        view = nullptr;
    }
    key.clear();
}

void SelectionOutline::onDispose() {
    for (Segment& segment : _segments) {
        segment.destroy();
    }
    _segments.clear();
    _container = nullptr;
    Sprite::onDispose();
}

} // namespace fendle
