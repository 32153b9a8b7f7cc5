/*
 * Works out where the overlay's holes, text box and arrow stand. Names and number lists first
 * become objects in processBubble() and processPanel(); transformBoardBubble() turns board cells
 * into stage units, and offsetBubble() shifts and scales the holes in place. processArrow() can
 * place an arrow against the box around the holes, and it reads them as they are at that moment,
 * so they need their final place before it is called.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "core/managers/LayoutManager.h"
#include "core/utils/AlignUtil.h"
#include "engine/scene/DisplayObject.h"
#include "fendle/Context.h"
#include "fendle/model/GameModel.h"
#include "fendle/model/TutorialsModel.h"
#include "fendle/model/ViewLinks.h"

// Where the overlay's holes, text box and arrow stand on the stage.

namespace fendle {

namespace {

/// A scale that is absent or 0 counts as 1.
double scaleOr1(double scale) {
    return std::isnan(scale) || scale == 0 ? 1 : scale;
}

engine::Rectangle rectangleOf(const engine::Value& hole) {
    return {hole["x"].asNumber(), hole["y"].asNumber(), hole["width"].asNumber(),
            hole["height"].asNumber()};
}

engine::Rectangle unite(const engine::Rectangle& a, const engine::Rectangle& b) {
    // An empty rectangle must not count, or the empty box that getBubblesBoundingBox() starts with
    // would stretch the result towards its own corner.
    if (a.isEmpty()) {
        return b;
    }
    if (b.isEmpty()) {
        return a;
    }
    const double left = std::min(a.x, b.x);
    const double top = std::min(a.y, b.y);
    // {10, 10, 20, 20} and {50, 5, 10, 10} reach from x 10 to 60 and from y 5 to 30, which gives
    // {10, 5, 50, 25}.
    return {left, top, std::max(a.right(), b.right()) - left,
            std::max(a.bottom(), b.bottom()) - top};
}

/// Where a step's holes are measured from and how they are scaled.
struct HoleFrame {
    engine::Point origin;
    // Scales the holes and the offset alike.
    engine::Point originScale{1, 1};
    engine::Point offset;
    // The step's own scale; it applies to the holes but not to the offset.
    double scale = 1;
    bool fromFarEdges = false;
};

void moveHole(engine::Value& hole, const HoleFrame& frame) {
    double x = hole["x"].asNumber();
    double y = hole["y"].asNumber();
    // The distance to the right and bottom edges is kept instead of the one to the left and top.
    // With a design width of 1000 and a stage width of 1200, x 900 becomes 1200 - (1000 - 900) =
    // 1100, still 100 from the right edge.
    if (frame.fromFarEdges) {
        const engine::Point design =
            core::LayoutManager::getDefaultLayoutSize(Context::isLandscape());
        x = core::AlignUtil::STAGE_WIDTH - (design.x - x);
        y = core::AlignUtil::STAGE_HEIGHT - (design.y - y);
    }
    const double scaleX = frame.scale * frame.originScale.x;
    const double scaleY = frame.scale * frame.originScale.y;
    // With x 10, step scale 2, origin scale 0.5, origin 100 and offset 8, the hole lands at 10 * 1
    // + 100 + 8 * 0.5 = 114. Width and height take the scales only.
    hole.set("x", x * scaleX + frame.origin.x + frame.offset.x * frame.originScale.x);
    hole.set("y", y * scaleY + frame.origin.y + frame.offset.y * frame.originScale.y);
    hole.set("width", hole["width"].asNumber() * scaleX);
    hole.set("height", hole["height"].asNumber() * scaleY);
}

/// [x, y, width, height] and the like, as an object of the names.
engine::Value objectOfList(const engine::Value& list, std::initializer_list<const char*> names) {
    engine::Value made = engine::Value::object();
    std::size_t index = 0;
    for (const char* name : names) {
        made.set(name, list[index++]);
    }
    return made;
}

} // namespace

engine::Value TutorialsModel::processBubble(const engine::Value& bubble,
                                            std::string_view shape) const {
    if (bubble.isText()) {
        return copyOfLayoutNode(bubble);
    }
    if (bubble.isList()) {
        engine::Value hole = objectOfList(bubble, {"x", "y", "width", "height"});
        // Only a hole given as a list takes the shape; a layout node keeps the type it has.
        hole.set("type", shape);
        return hole;
    }
    return bubble;
}

engine::Value TutorialsModel::transformBoardBubble(const engine::Value& bubble) const {
    if (!bubble.isObject()) {
        return bubble;
    }
    const engine::Rectangle cells = rectangleOf(bubble);
    // The largest of the four numbers decides for the whole hole: {3, 4, 2, 1} is in cells, while
    // {3, 4, 20, 1} is returned unchanged. A value of exactly 10 still counts as cells.
    if (std::max({cells.x, cells.y, cells.width, cells.height}) > MAX_BOARD_CELLS) {
        return bubble;
    }
    const GameModel& game = Context::gameModel();
    const engine::Point cell = ViewLinks::gemSlotSize();
    const double scale = game.boardScale();
    const engine::Point board = game.boardPos();
    // Working on a clone leaves the caller's hole in cells, so converting it again after the board
    // has moved or been rescaled starts from the same numbers.
    engine::Value hole = bubble.clone();
    // Cell 3 with slots 50 wide, board scale 0.8 and the board at 40 gives 3 * 50 * 0.8 + 40 =
    // 160. A width of 2 cells gives 80, since sizes do not take the board's position.
    hole.set("x", cells.x * cell.x * scale + board.x);
    hole.set("y", cells.y * cell.y * scale + board.y);
    hole.set("width", cells.width * cell.x * scale);
    hole.set("height", cells.height * cell.y * scale);
    return hole;
}

void TutorialsModel::offsetBubble(engine::Value& step) const {
    HoleFrame frame;
    auto origin = _origins.find(step["bubbleOrigin"].asText());
    // The origins are weak references. A name that was not registered, or an object that is gone,
    // leaves the frame at origin 0 and scale 1.
    if (origin != _origins.end() && origin->second) {
        const engine::DisplayObject& shown = *origin->second;
        frame.origin = {shown.x(), shown.y()};
        frame.originScale = {scaleOr1(shown.scaleX()), scaleOr1(shown.scaleY())};
    }
    const engine::Value& offset = step["bubblesOffset"];
    frame.offset = {std::isnan(offset["x"].asNumber()) ? 0 : offset["x"].asNumber(),
                    std::isnan(offset["y"].asNumber()) ? 0 : offset["y"].asNumber()};
    frame.scale = scaleOr1(step["bubblesScale"].asNumber());
    // The setting is a pair: entry 0 is for landscape, entry 1 for portrait.
    frame.fromFarEdges = step["stickToOppositeEdge"][Context::isLandscape() ? 0 : 1].asBool();
    // A hole that both lists share moves once.
    std::set<const void*> moved;
    for (const char* list : {"bubbles", "touchBubbles"}) {
        for (engine::Value hole : step[list].items()) {
            // The loop variable is a handle to the same object, so moveHole() changes the step
            // itself. Holes still given as a name or a list are skipped here, which is why
            // processBubble() has to come first.
            if (hole.isObject() && moved.insert(hole.identity()).second) {
                moveHole(hole, frame);
            }
        }
    }
}

engine::Value TutorialsModel::processPanel(const engine::Value& panel) const {
    if (panel.isText()) {
        return copyOfLayoutNode(panel);
    }
    if (panel.isList()) {
        return objectOfList(panel, {"x", "y", "width", "height"});
    }
    return panel;
}

// Entries that are not objects are left out; with no object at all the box stays empty.
engine::Rectangle TutorialsModel::getBubblesBoundingBox(const engine::Value& bubbles) const {
    engine::Rectangle box;
    for (const engine::Value& hole : bubbles.items()) {
        if (hole.isObject()) {
            box = unite(box, rectangleOf(hole));
        }
    }
    return box;
}

engine::Value TutorialsModel::processArrow(const engine::Value& arrow,
                                           const engine::Value& bubbles) const {
    engine::Value placed = arrow;
    if (arrow.isText()) {
        placed = copyOfLayoutNode(arrow);
    } else if (arrow.isList()) {
        placed = objectOfList(arrow, {"x", "y", "rotation"});
    }
    // A direction overrides any position the arrow has of its own; without one the arrow stands
    // where its data puts it.
    if (placed["direction"].isText()) {
        return determineArrowByDirection(placed, getBubblesBoundingBox(bubbles));
    }
    return placed;
}

engine::Value TutorialsModel::determineArrowByDirection(const engine::Value& arrow,
                                                        const engine::Rectangle& box) const {
    const std::string direction = arrow["direction"].asText();
    const engine::Point center = box.center();
    engine::Point point;
    double rotation = 0;
    // For the box {100, 50, 40, 20}, "left" gives the point (100, 60) turned by minus a quarter
    // turn, and "down" gives (120, 70) turned by half a turn. "up" keeps rotation 0.
    if (direction == "left") {
        point = {box.x, center.y};
        rotation = -std::numbers::pi / 2;
    } else if (direction == "right") {
        point = {box.right(), center.y};
        rotation = std::numbers::pi / 2;
    } else if (direction == "up" || direction == "top") {
        point = {center.x, box.y};
    } else if (direction == "down" || direction == "bottom") {
        point = {center.x, box.bottom()};
        rotation = std::numbers::pi;
    } else {
        // An unknown direction returns the arrow as it came, with no offsets applied.
        return arrow;
    }
    // A new object is built, so of the arrow's fields only the direction and the offsets are
    // carried over.
    engine::Value placed =
        engine::Value::object({{"direction", direction}, {"rotation", rotation}});
    const engine::Value& offsets = arrow["offsets"];
    if (!offsets.isUndefined() && !offsets.isNull()) {
        placed.set("offsets", offsets);
        const bool listed = offsets.isList();
        // Offsets come as [dx, dy] or as {x, y}; a part that is not a number counts as 0.
        const double dx = (listed ? offsets[0] : offsets["x"]).asNumber();
        const double dy = (listed ? offsets[1] : offsets["y"]).asNumber();
        point = point + engine::Point{std::isnan(dx) ? 0 : dx, std::isnan(dy) ? 0 : dy};
    }
    placed.set("x", point.x);
    placed.set("y", point.y);
    return placed;
}

} // namespace fendle
