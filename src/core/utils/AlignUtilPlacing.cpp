/*
 * Sizes and places display objects against a reference or the stage, mirrors them and sends them
 * along curved paths. Fitting and placing first ask the reference for its bounds, and without
 * bounds they leave the target as it is. Scale and rotation are settled before the position,
 * because centring depends on the size the target ends up with. A spot chosen beside the reference
 * still goes through the screen check, which can move it again. Both flight methods end in the
 * same tween setup and differ only in where the middle point of the curve comes from.
 */
#include <algorithm>
#include <cmath>

#include "core/utils/AlignUtil.h"
#include "core/utils/MathUtil.h"
#include "engine/base/Numbers.h"
#include "engine/motion/Tween.h"
#include "engine/scene/DisplayObject.h"

// Fitting, placing beside, keeping on the screen, mirroring and flights.

namespace core {

using engine::DisplayObject;
using engine::Point;
using engine::Rectangle;

namespace {

constexpr int FULL_TURN_DEGREES = 360;

// Scale at which a width by height box meets the share `factor` of the space. The smaller ratio
// keeps the whole box inside, the larger one covers the space and lets the box stick out. A 100 by
// 100 box in a space of 200 by 100 with factor 1 gives 2 and 1, so it fits at 1 and fills at 2.
// Both sizes must be above 0, which the callers check, since they are divisors.
double scaleToFit(const Rectangle& space, double factor, double width, double height, bool fill) {
    const double across = space.width * factor / width;
    const double down = space.height * factor / height;
    return fill ? std::max(across, down) : std::min(across, down);
}

} // namespace

void AlignUtil::fit(const AlignReference& reference, DisplayObject* target, bool onlyShrink,
                    double factor, bool fill, std::optional<Point> offset) {
    const std::optional<Rectangle> space = reference.bounds();
    if (!space || !target) {
        return;
    }
    // Measured at scale 1 and without rotation, so a second call gives the same result as the
    // first instead of building on the earlier scale.
    target->setScale(1);
    target->setRotation(0);
    if (target->width() > 0 && target->height() > 0) {
        const double scale = scaleToFit(*space, factor, target->width(), target->height(), fill);
        // With `onlyShrink` a target that is already small enough stays at scale 1.
        if (!onlyShrink || scale < 1) {
            target->setScale(scale);
        }
    }
    // Turned only after measuring, so the scale comes from the unturned size.
    if (reference.rotation() != 0) {
        target->setRotation(reference.rotation());
    }
    centerMiddle(reference, target, offset.value_or(Point{}));
}

// Scales the target so that `rect`, not the target's own size, fits the space. `rect` is also a
// result: it comes back scaled and centred on the reference.
void AlignUtil::fitRect(const AlignReference& reference, DisplayObject* target, Rectangle* rect,
                        double factor) {
    const std::optional<Rectangle> space = reference.bounds();
    if (!space || !target || !rect || rect->width <= 0 || rect->height <= 0) {
        return;
    }
    target->setScale(1);
    target->setRotation(0);
    const double scale = scaleToFit(*space, factor, rect->width, rect->height, false);
    target->setScale(scale);
    target->setRotation(reference.rotation());
    *rect = {rect->x * scale, rect->y * scale, rect->width * scale, rect->height * scale};
    centerMiddle(reference, *rect);
    // Puts the corner of the target's own bounds on the corner of `rect`, for an unturned target.
    // The distance from pivot to corner is in unscaled units, hence the factor. With own.x 0,
    // pivot 50, scale 2 and rect x 10 the position is 10 - (0 - 50) * 2 = 110, and the left edge
    // lands at 110 - 100 = 10.
    const Rectangle own = target->getBounds(target);
    target->setPosition(rounded(rect->x - (own.x - target->pivotX()) * scale),
                        rounded(rect->y - (own.y - target->pivotY()) * scale));
}

// Tries left, right, top and bottom in that order and takes the first side with room for the
// target and the gap; with no room anywhere it goes to the centre. At spot x 100, width 80 and gap
// 10 the left side has 10 to spare and x becomes 10; at spot x 50 it would be -40, so the right is
// tried.
std::string_view AlignUtil::placeAround(const AlignReference& reference, DisplayObject* target,
                                        Point gap, Point margin) {
    const std::optional<Rectangle> spot = reference.bounds();
    if (!spot || !target) {
        return ALIGN_NONE;
    }
    const double width = target->width();
    const double height = target->height();
    std::string_view side = ALIGN_CENTER_MIDDLE;
    if (spot->x - width - gap.x >= 0) {
        target->setX(spot->x - width - gap.x);
        middle(reference, target);
        side = ALIGN_LEFT;
    } else if (spot->right() + width + gap.x <= STAGE_WIDTH) {
        target->setX(spot->right() + gap.x);
        middle(reference, target);
        side = ALIGN_RIGHT;
    } else if (spot->y - height - gap.y >= 0) {
        target->setY(spot->y - height - gap.y);
        center(reference, target);
        side = ALIGN_TOP;
    } else if (spot->bottom() + height + gap.y <= STAGE_HEIGHT) {
        target->setY(spot->bottom() + gap.y);
        center(reference, target);
        side = ALIGN_BOTTOM;
    } else {
        centerMiddle(reference, target, gap);
    }
    // The returned side names the choice made above, even when this call moves the target away
    // from it.
    keepOnScreen(target, margin);
    return side;
}

// Moves the target back when it crosses a stage edge and returns the shift. The margin counts only
// after a crossing: with margin 10 a box at x -5 moves by 15 and ends at 10, while a box at x 3
// stays.
Point AlignUtil::keepOnScreen(DisplayObject* target, Point margin) {
    if (!target) {
        return {};
    }
    const Rectangle box = target->stage() ? target->getBounds(nullptr) : target->bounds();
    Point shift;
    if (box.x < 0) {
        shift.x = -box.x + margin.x;
    }
    if (box.y < 0) {
        shift.y = -box.y + margin.y;
    }
    // Assigned, not added: for a box that sticks out on both sides the right edge decides, and
    // likewise the bottom edge below.
    if (box.right() > STAGE_WIDTH) {
        shift.x = -(box.right() - STAGE_WIDTH + margin.x);
    }
    if (box.bottom() > STAGE_HEIGHT) {
        shift.y = -(box.bottom() - STAGE_HEIGHT + margin.y);
    }
    shift = {rounded(shift.x), rounded(shift.y)};
    // The position is rounded even when the shift is zero.
    target->setPosition(rounded(target->x() + shift.x), rounded(target->y() + shift.y));
    return shift;
}

void AlignUtil::flip(DisplayObject* target, std::string_view mode) {
    if (!target || (mode != FLIP_HORIZONTAL && mode != FLIP_VERTICAL)) {
        return;
    }
    engine::Matrix matrix = target->transformationMatrix();
    if (mode == FLIP_HORIZONTAL) {
        matrix.a = -matrix.a;
        // Negating `a` mirrors the picture to the other side of its origin, and the added width
        // brings it back over its old place. For an unturned, not yet mirrored target with its
        // pivot at 0, x 20 and width 100, tx becomes 120 and the picture again covers 20 to 120.
        matrix.tx = target->width() + target->x();
    } else {
        matrix.d = -matrix.d;
        matrix.ty = target->height() + target->y();
    }
    target->setTransformationMatrix(matrix);
}

// The midpoint of the way, pushed in a random direction by the distance times the factor. From (0,
// 0) to (100, 0) with factor 0.5 and an angle of 90 degrees this is (50, 50).
Point AlignUtil::curvePoint(Point start, Point destination, double curvatureFactor,
                            bool ballistic) {
    const double reach = engine::distance(start, destination) * curvatureFactor;
    const double angle = MathUtil::degreesToRadians(MathUtil::randomInt(0, FULL_TURN_DEGREES));
    Point offset{reach * std::cos(angle), reach * std::sin(angle)};
    // The y axis points down, so a positive offset is turned over to make the path rise: (50, 50)
    // becomes (50, -50).
    if (ballistic && offset.y > 0) {
        offset.y = -offset.y;
    }
    return (start + destination) / 2 + offset;
}

std::shared_ptr<engine::Tween> AlignUtil::flyPath(DisplayObject* target, Point destination,
                                                  double scale, std::function<void()> onComplete,
                                                  double duration, double delay,
                                                  const std::vector<std::optional<Point>>& points,
                                                  bool from, double curvatureFactor,
                                                  bool ballistic) {
    if (!target) {
        return nullptr;
    }
    std::vector<Point> path;
    // Only an empty list gets a random middle point. Empty entries are skipped, so a list made of
    // nothing else gives a path straight to the destination.
    if (points.empty()) {
        path.push_back(
            curvePoint({target->x(), target->y()}, destination, curvatureFactor, ballistic));
    }
    for (const std::optional<Point>& point : points) {
        if (point) {
            path.push_back(*point);
        }
    }
    path.push_back(destination);

    using engine::TweenProperty;
    // A duration of 0 stands for the default, not for an instant move.
    const double seconds = duration == 0 ? FLY_PATH_DURATION : duration;
    auto tween = from ? engine::Tween::from(target, seconds) : engine::Tween::to(target, seconds);
    tween
        ->along(engine::PathShape::Through, std::move(path),
                TweenProperty::of(target, &DisplayObject::x, &DisplayObject::setX),
                TweenProperty::of(target, &DisplayObject::y, &DisplayObject::setY))
        .property(&DisplayObject::scaleX, &DisplayObject::setScaleX, scale)
        .property(&DisplayObject::scaleY, &DisplayObject::setScaleY, scale)
        .ease(engine::Ease::CubicInOut)
        .delay(delay)
        .onStart([target] { target->setVisible(true); });
    if (onComplete) {
        tween->onComplete(std::move(onComplete));
    }
    return tween;
}

std::shared_ptr<engine::Tween> AlignUtil::flyBalisticPath(DisplayObject* target, Point destination,
                                                          std::optional<double> scale,
                                                          std::function<void()> onComplete,
                                                          double duration, double curvature,
                                                          double delay, bool from) {
    if (!target) {
        return nullptr;
    }
    // The middle point lies at a right angle to the way, at `curvature` times its length. From (0,
    // 0) to (100, 0) with curvature 0.5 it is (50, -50), above the line; a negative curvature
    // bends the path to the other side.
    const Point start{target->x(), target->y()};
    const Point along = destination - start;
    const double direction = std::atan2(along.y, along.x);
    const double bow = curvature * along.length();
    const Point arc =
        (start + destination) / 2 + Point{bow * std::sin(direction), -bow * std::cos(direction)};
    // Because a point is given, flyPath draws no random one, and its curvature arguments can stay
    // at their defaults. A missing scale is passed on as 0.
    return flyPath(target, destination, scale.value_or(0), std::move(onComplete), duration, delay,
                   {arc}, from);
}

} // namespace core
