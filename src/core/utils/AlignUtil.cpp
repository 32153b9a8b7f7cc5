/*
 * Places display objects and rectangles by reading their boxes and writing their positions. Named
 * anchors enter through `align`, which splits a pair at its dash and hands each half to
 * `alignSingle`; from there, as from the methods named after a side, the work ends in `placeX` or
 * `placeY`, which each move the target along one axis. `AlignReference` and `AlignTarget` let
 * those two treat objects and rectangles alike. `multiAlign` first picks or moves one element and
 * then aligns the others to it, while the helpers after it set size, position, scale or pivot
 * directly.
 */
#include "core/utils/AlignUtil.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/base/Numbers.h"
#include "engine/scene/DisplayObject.h"

namespace core {

using engine::DisplayObject;
using engine::Point;
using engine::Rectangle;

namespace {

/// The centre and the middle, alone or paired, are their own opposites.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> OPPOSITES = {{
    {AlignUtil::ALIGN_LEFT, AlignUtil::ALIGN_RIGHT},
    {AlignUtil::ALIGN_TOP, AlignUtil::ALIGN_BOTTOM},
    {AlignUtil::ALIGN_CENTER_TOP, AlignUtil::ALIGN_CENTER_BOTTOM},
    {AlignUtil::ALIGN_LEFT_TOP, AlignUtil::ALIGN_RIGHT_BOTTOM},
    {AlignUtil::ALIGN_LEFT_MIDDLE, AlignUtil::ALIGN_RIGHT_MIDDLE},
    {AlignUtil::ALIGN_LEFT_BOTTOM, AlignUtil::ALIGN_RIGHT_TOP},
}};

} // namespace

// A reference made from a null object holds no rectangle either, so falling through to
// `_rectangle` gives none, which is how callers notice that it is missing.
std::optional<Rectangle> AlignReference::bounds() const {
    if (_object) {
        return _object->bounds();
    }
    return _rectangle;
}

double AlignReference::rotation() const {
    return _object ? _object->rotation() : 0;
}

std::optional<Rectangle> AlignTarget::bounds() const {
    if (_object) {
        return _object->bounds();
    }
    if (_rectangle) {
        return *_rectangle;
    }
    return std::nullopt;
}

// For an object this is its own x and y, which a pivot can set apart from the top left corner of
// `bounds`. A missing target gives (0, 0).
Point AlignTarget::position() const {
    if (_object) {
        return {_object->x(), _object->y()};
    }
    return _rectangle ? _rectangle->topLeft() : Point{};
}

// It can be const because the change goes through the pointer: a rectangle target is the caller's
// own rectangle, altered in place, and has to outlive this wrapper.
void AlignTarget::setX(double x) const {
    if (_object) {
        _object->setX(x);
    } else if (_rectangle) {
        _rectangle->x = x;
    }
}

void AlignTarget::setY(double y) const {
    if (_object) {
        _object->setY(y);
    } else if (_rectangle) {
        _rectangle->y = y;
    }
}

// Each pair stands in the table once, so both columns are compared. Text found in neither comes
// back as the caller's own view, valid only as long as the text behind it.
std::string_view AlignUtil::oppositeDirection(std::string_view anchor) {
    for (const auto& [one, other] : OPPOSITES) {
        if (anchor == one) {
            return other;
        }
        if (anchor == other) {
            return one;
        }
    }
    return anchor;
}

std::optional<Rectangle> AlignUtil::getBounds(const AlignReference& object) {
    return object.bounds();
}

double AlignUtil::rounded(double value) {
    return ROUND_COORDINATES ? engine::roundHalfUp(value) : value;
}

void AlignUtil::placeX(const AlignReference& reference, const AlignTarget& target, Edge edge,
                       double offset) {
    // The reference is measured before the target moves, since both may be the same object.
    const std::optional<Rectangle> area = reference.bounds();
    if (!area || !target.exists()) {
        return;
    }
    // With the target at 0, the x of its box is the distance from its origin to its left edge,
    // whatever pivot, scale or rotation cause it. Subtracting that distance below makes the box
    // land on the anchor instead of the origin.
    target.setX(0);
    const Rectangle own = *target.bounds();
    const double start = area->x - own.x;
    // For an area from 100 to 300 and a box 50 wide whose origin is in its middle, `own.x` is -25
    // and `start` 125. The middle gives 125 + 100 - 25 = 200, a box from 175 to 225; the end gives
    // 125 + 200 - 50 = 275, a box from 250 to 300.
    const double x = edge == Edge::Start    ? start
                     : edge == Edge::Middle ? start + area->width / 2 - own.width / 2
                                            : start + area->width - own.width;
    // The offset is added before rounding, so the final position is whole when rounding is on,
    // even with a fractional offset.
    target.setX(rounded(x + offset));
}

void AlignUtil::placeY(const AlignReference& reference, const AlignTarget& target, Edge edge,
                       double offset) {
    const std::optional<Rectangle> area = reference.bounds();
    if (!area || !target.exists()) {
        return;
    }
    // The same measuring step as in `placeX`. A rectangle target has no separate origin, so its
    // `own.y` is 0 here: 40 high in an area at 10 that is 100 high, it ends up at 10 + 100 - 40 =
    // 70 for the bottom edge.
    target.setY(0);
    const Rectangle own = *target.bounds();
    const double start = area->y - own.y;
    const double y = edge == Edge::Start    ? start
                     : edge == Edge::Middle ? start + area->height / 2 - own.height / 2
                                            : start + area->height - own.height;
    target.setY(rounded(y + offset));
}

void AlignUtil::left(const AlignReference& reference, const AlignTarget& target, double offsetX) {
    placeX(reference, target, Edge::Start, offsetX);
}

void AlignUtil::center(const AlignReference& reference, const AlignTarget& target, double offsetX) {
    placeX(reference, target, Edge::Middle, offsetX);
}

void AlignUtil::right(const AlignReference& reference, const AlignTarget& target, double offsetX) {
    placeX(reference, target, Edge::End, offsetX);
}

void AlignUtil::top(const AlignReference& reference, const AlignTarget& target, double offsetY) {
    placeY(reference, target, Edge::Start, offsetY);
}

void AlignUtil::middle(const AlignReference& reference, const AlignTarget& target, double offsetY) {
    placeY(reference, target, Edge::Middle, offsetY);
}

void AlignUtil::bottom(const AlignReference& reference, const AlignTarget& target, double offsetY) {
    placeY(reference, target, Edge::End, offsetY);
}

// Here and in the other paired methods each axis is measured, offset and rounded by itself, with
// the offset's x going to the horizontal call and its y to the vertical one.
void AlignUtil::centerTop(const AlignReference& reference, const AlignTarget& target,
                          Point offset) {
    center(reference, target, offset.x);
    top(reference, target, offset.y);
}

void AlignUtil::centerMiddle(const AlignReference& reference, const AlignTarget& target,
                             Point offset) {
    center(reference, target, offset.x);
    middle(reference, target, offset.y);
}

void AlignUtil::centerBottom(const AlignReference& reference, const AlignTarget& target,
                             Point offset) {
    center(reference, target, offset.x);
    bottom(reference, target, offset.y);
}

void AlignUtil::leftTop(const AlignReference& reference, const AlignTarget& target, Point offset) {
    left(reference, target, offset.x);
    top(reference, target, offset.y);
}

void AlignUtil::leftMiddle(const AlignReference& reference, const AlignTarget& target,
                           Point offset) {
    left(reference, target, offset.x);
    middle(reference, target, offset.y);
}

void AlignUtil::leftBottom(const AlignReference& reference, const AlignTarget& target,
                           Point offset) {
    left(reference, target, offset.x);
    bottom(reference, target, offset.y);
}

void AlignUtil::rightTop(const AlignReference& reference, const AlignTarget& target, Point offset) {
    right(reference, target, offset.x);
    top(reference, target, offset.y);
}

void AlignUtil::rightMiddle(const AlignReference& reference, const AlignTarget& target,
                            Point offset) {
    right(reference, target, offset.x);
    middle(reference, target, offset.y);
}

void AlignUtil::rightBottom(const AlignReference& reference, const AlignTarget& target,
                            Point offset) {
    right(reference, target, offset.x);
    bottom(reference, target, offset.y);
}

void AlignUtil::align(const AlignReference& reference, const AlignTarget& target,
                      std::string_view anchor, Point offset) {
    // "alignLeft-alignTop" is cut into "alignLeft" and "alignTop"; text without a dash is tried as
    // a single anchor.
    const std::size_t dash = anchor.find('-');
    if (dash == std::string_view::npos) {
        alignSingle(reference, target, anchor, offset);
        return;
    }
    const std::string_view horizontal = anchor.substr(0, dash);
    const std::string_view vertical = anchor.substr(dash + 1);
    // Both halves are checked before anything moves, so a text with one unknown half does not
    // shift the target along the other axis. The horizontal half has to come first:
    // "alignTop-alignLeft" is no pair and does nothing.
    const bool isPair =
        (horizontal == ALIGN_LEFT || horizontal == ALIGN_CENTER || horizontal == ALIGN_RIGHT) &&
        (vertical == ALIGN_TOP || vertical == ALIGN_MIDDLE || vertical == ALIGN_BOTTOM);
    if (isPair) {
        alignSingle(reference, target, horizontal, offset);
        alignSingle(reference, target, vertical, offset);
    }
}

// Text that matches no branch, "alignNone" among it, leaves the target alone.
void AlignUtil::alignSingle(const AlignReference& reference, const AlignTarget& target,
                            std::string_view anchor, Point offset) {
    if (anchor == ALIGN_LEFT) {
        left(reference, target, offset.x);
    } else if (anchor == ALIGN_CENTER) {
        center(reference, target, offset.x);
    } else if (anchor == ALIGN_RIGHT) {
        right(reference, target, offset.x);
    } else if (anchor == ALIGN_TOP) {
        top(reference, target, offset.y);
    } else if (anchor == ALIGN_MIDDLE) {
        middle(reference, target, offset.y);
    } else if (anchor == ALIGN_BOTTOM) {
        bottom(reference, target, offset.y);
    }
}

void AlignUtil::multiAlign(const std::vector<DisplayObject*>& elements,
                           std::string_view alignType) {
    std::vector<DisplayObject*> present;
    // Null elements are dropped first; the early return on an empty list is what lets `leading`
    // take a front element and `average` divide by the count.
    std::copy_if(elements.begin(), elements.end(), std::back_inserter(present),
                 [](DisplayObject* element) { return element != nullptr; });
    if (present.empty()) {
        return;
    }
    // Finds the element with the smallest measure; on a tie the earlier one in the list stays.
    const auto leading = [&](auto measure) {
        DisplayObject* best = present.front();
        for (DisplayObject* element : present) {
            if (measure(element) < measure(best)) {
                best = element;
            }
        }
        return best;
    };
    const auto average = [&](auto measure) {
        double sum = 0;
        for (DisplayObject* element : present) {
            sum += measure(element);
        }
        return sum / static_cast<double>(present.size());
    };
    const auto centreX = [](DisplayObject* e) { return e->x() + e->width() / 2; };
    const auto centreY = [](DisplayObject* e) { return e->y() + e->height() / 2; };

    DisplayObject* source = nullptr;
    if (alignType == ALIGN_LEFT) {
        source = leading([](DisplayObject* e) { return e->x(); });
    } else if (alignType == ALIGN_RIGHT) {
        // The far edge is negated because `leading` looks for the smallest value: right edges at
        // 120 and 150 become -120 and -150, and the second element wins.
        source = leading([](DisplayObject* e) { return -(e->x() + e->width()); });
    } else if (alignType == ALIGN_TOP) {
        source = leading([](DisplayObject* e) { return e->y(); });
    } else if (alignType == ALIGN_BOTTOM) {
        source = leading([](DisplayObject* e) { return -(e->y() + e->height()); });
    } else if (alignType == ALIGN_CENTER) {
        source = present.front();
        // The first element is shifted by the gap between the average and its own centre. With
        // centres at 10, 40 and 70 the average is 40, so it moves by 30, and the others are then
        // aligned to it in its new place.
        source->setX(source->x() + average(centreX) - centreX(source));
    } else if (alignType == ALIGN_MIDDLE) {
        source = present.front();
        source->setY(source->y() + average(centreY) - centreY(source));
    } else {
        return;
    }
    for (DisplayObject* element : present) {
        // The source is already where it belongs and serves as the reference for the rest, so it
        // is not aligned itself.
        if (element != source) {
            align(source, element, alignType);
        }
    }
}

void AlignUtil::matchWidth(const AlignReference& reference, DisplayObject* target, double extra) {
    if (const std::optional<Rectangle> area = reference.bounds(); area && target) {
        // The extra is added once to the whole width, not to each side: a reference 200 wide with
        // an extra of 10 gives 210.
        target->setWidth(area->width + extra);
    }
}

void AlignUtil::matchHeight(const AlignReference& reference, DisplayObject* target, double extra) {
    if (const std::optional<Rectangle> area = reference.bounds(); area && target) {
        target->setHeight(area->height + extra);
    }
}

// The reference is measured again for the height, after the target's width has been set.
void AlignUtil::matchSize(const AlignReference& reference, DisplayObject* target, Point extra) {
    matchWidth(reference, target, extra.x);
    matchHeight(reference, target, extra.y);
}

// Compares origins, not boxes, so two objects with different pivots get matching x and y without
// necessarily covering the same area.
void AlignUtil::samePosition(const DisplayObject* reference, DisplayObject* target, Point offset) {
    if (reference && target) {
        target->setPosition(reference->x() + offset.x, reference->y() + offset.y);
    }
}

void AlignUtil::position(DisplayObject* target, double x, double y, bool round) {
    if (target) {
        target->setPosition(round ? engine::roundHalfUp(x) : x, round ? engine::roundHalfUp(y) : y);
    }
}

void AlignUtil::scale(DisplayObject* target, double scaleX, double scaleY) {
    if (target) {
        target->setScaleX(scaleX);
        // Since 0 stands for "same as `scaleX`", a call with 0.5 alone scales both axes to 0.5,
        // and a height scale of 0 comes about only when `scaleX` is 0 too.
        target->setScaleY(scaleY == 0 ? scaleX : scaleY);
    }
}

void AlignUtil::pivotCenter(DisplayObject* target, bool keepPosition) {
    if (!target) {
        return;
    }
    // The old pivot has to be read before `setPivot` replaces it, as the correction of the
    // position below depends on the difference.
    const Point old{static_cast<double>(engine::toInt(target->pivotX())),
                    static_cast<double>(engine::toInt(target->pivotY()))};
    const Point pivot{rounded(target->width() / 2), rounded(target->height() / 2)};
    target->setPivot(pivot.x, pivot.y);
    if (keepPosition) {
        // Moving the pivot alone would shift the picture the opposite way. For a target 100 wide
        // at x 20, the pivot going from 0 to 50 moves x to 70, and the left edge stays at 20.
        target->setPosition(target->x() + pivot.x - old.x, target->y() + pivot.y - old.y);
    }
}

Point AlignUtil::screenCenter() {
    return {STAGE_WIDTH / 2.0, STAGE_HEIGHT / 2.0};
}

Point AlignUtil::screenSize() {
    return {static_cast<double>(STAGE_WIDTH), static_cast<double>(STAGE_HEIGHT)};
}

Rectangle AlignUtil::stageRect() {
    return {0, 0, static_cast<double>(STAGE_WIDTH), static_cast<double>(STAGE_HEIGHT)};
}

Point AlignUtil::localToLocal(const DisplayObject* from, const DisplayObject* to, Point point) {
    if (!from || !to) {
        return {};
    }
    // The point goes out to global coordinates and back into the other object's. With unscaled,
    // unturned objects whose origins lie at (100, 50) and (30, 20) globally, (5, 5) becomes (105,
    // 55) and then (75, 35).
    return to->globalToLocal(from->localToGlobal(point));
}

} // namespace core
