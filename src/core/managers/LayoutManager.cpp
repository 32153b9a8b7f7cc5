/*
 * Reads positions, sizes and text styles out of one shared tree and sets them on display objects.
 * Public lookups that take a path or a node pass through `nodeOf`, which sends a text to `ask`;
 * `ask` walks the tree with `find` and reports a path that leads nowhere. `apply` resolves its
 * argument once and hands the node on to the position and scale steps. The edge helpers compare
 * the current stage with the layout size for the current orientation, so both must be set before
 * they are called.
 */
#include "core/managers/LayoutManager.h"

#include "core/Framework.h"
#include "core/managers/MissingNames.h"
#include "core/utils/AlignUtil.h"
#include "core/utils/DisplayUtil.h"
#include "engine/base/Numbers.h"
#include "engine/scene/SliceImage.h"

namespace core {

using engine::DisplayObject;
using engine::Value;

namespace {

bool isPresent(const Value& member) {
    return !member.isUndefined() && !member.isNull();
}

/// A list position, or none for a segment that is not a whole number.
std::optional<std::size_t> indexOf(std::string_view segment) {
    // The range test is negated so that NaN, which fails every comparison, is refused as well. "2"
    // gives 2, while "1.5" is refused because its whole part, 1, differs from it.
    const double number = engine::textToNumber(segment);
    if (segment.empty() || !(number >= 0) || number != static_cast<double>(engine::toInt(number))) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(number);
}

// A position past the end of a list, a name an object lacks and a step into a plain number or text
// all give undefined, which ends the walk in `find`.
Value member(const Value& node, std::string_view segment) {
    if (node.isList()) {
        const std::optional<std::size_t> index = indexOf(segment);
        return index && *index < node.size() ? node[*index] : Value{};
    }
    const Value* found = node.isObject() ? node.find(segment) : nullptr;
    return found ? *found : Value{};
}

} // namespace

// An unset landscape size is filled in and stored, not just returned. A tree drawn for 800 by 600
// gives 600 by 800 in portrait, and a landscape size set after the first portrait request no
// longer changes that answer.
engine::Point LayoutManager::getDefaultLayoutSize(bool landscape) {
    if (!DEFAULT_LAYOUT_SIZE) {
        DEFAULT_LAYOUT_SIZE = engine::Point{};
    }
    if (landscape) {
        return *DEFAULT_LAYOUT_SIZE;
    }
    if (!_portraitSize) {
        _portraitSize = engine::Point{DEFAULT_LAYOUT_SIZE->y, DEFAULT_LAYOUT_SIZE->x};
    }
    return *_portraitSize;
}

Value LayoutManager::ask(std::string_view path) {
    Value node = find(path);
    // Only undefined counts as missing; a null stored at the path is an answer and is not
    // reported.
    if (node.isUndefined()) {
        MissingNames::report(MissingNames::Kind::Layout, path);
    }
    return node;
}

bool LayoutManager::has(std::string_view path) {
    return !find(path).isUndefined();
}

// "GiftItem.sendButton.label" takes three steps, one per segment. An empty path gives the whole
// tree, and "GiftItem." gives the same node as "GiftItem".
Value LayoutManager::find(std::string_view path) {
    Value node = LAYOUT_DATA;
    while (true) {
        const std::size_t dot = path.find('.');
        const std::string_view segment = path.substr(0, dot);
        if (segment.empty()) {
            return node;
        }
        node = member(node, segment);
        // The end of the path must be caught before the prefix is cut: `npos + 1` wraps to 0, so
        // nothing would be removed and the last segment would be looked up again.
        if (dot == std::string_view::npos || node.isUndefined()) {
            return node;
        }
        path.remove_prefix(dot + 1);
    }
}

Value LayoutManager::nodeOf(const Value& pathOrNode) {
    return pathOrNode.isText() ? ask(pathOrNode.asText()) : pathOrNode;
}

std::optional<engine::Point> LayoutManager::askPoint(const Value& pathOrNode) {
    return DisplayUtil::toPoint(nodeOf(pathOrNode));
}

std::optional<engine::Rectangle> LayoutManager::askRectangle(const Value& pathOrNode) {
    return DisplayUtil::toRectangle(nodeOf(pathOrNode));
}

TextStyle LayoutManager::askStyle(const Value& pathOrNode, const Value& defaults) {
    return TextStyle(nodeOf(pathOrNode), defaults);
}

TextStyle LayoutManager::askStyle(const Value& pathOrNode, const TextStyle& defaults) {
    return TextStyle(nodeOf(pathOrNode), defaults);
}

void LayoutManager::position(DisplayObject* object, const Value& pathOrNode,
                             std::optional<engine::Point> offset) {
    DisplayUtil::position(object, nodeOf(pathOrNode), offset);
}

void LayoutManager::scale(DisplayObject* object, const Value& pathOrNode) {
    const Value node = nodeOf(pathOrNode);
    if (!object || !isPresent(node)) {
        return;
    }
    const bool isSlices = dynamic_cast<engine::SliceImage*>(object) != nullptr;
    // Each axis chooses for itself, and a usable scale wins over a size: {scaleX: 0.5, height: 40}
    // scales across and sizes down. A slice image whose node has only `scaleX` keeps its width.
    if (isPresent(node["scaleX"]) && object->width() != 0 && !isSlices) {
        object->setScaleX(node["scaleX"].asNumber());
    } else if (isPresent(node["width"])) {
        object->setWidth(node["width"].asNumber());
    }
    if (isPresent(node["scaleY"]) && object->height() != 0 && !isSlices) {
        object->setScaleY(node["scaleY"].asNumber());
    } else if (isPresent(node["height"])) {
        object->setHeight(node["height"].asNumber());
    }
}

void LayoutManager::apply(DisplayObject* object, const Value& pathOrNode) {
    const Value node = nodeOf(pathOrNode);
    if (!object || !isPresent(node)) {
        return;
    }
    DisplayUtil::position(object, node);
    scale(object, node);
    if (isPresent(node["rotation"])) {
        object->setRotation(node["rotation"].asNumber());
    }
    if (isPresent(node["alpha"])) {
        object->setAlpha(node["alpha"].asNumber());
    }
}

void LayoutManager::roundParameters(DisplayObject* object) {
    if (!object) {
        return;
    }
    object->setWidth(engine::roundHalfUp(object->width()));
    object->setHeight(engine::roundHalfUp(object->height()));
    object->setPosition(engine::roundHalfUp(object->x()), engine::roundHalfUp(object->y()));
}

void LayoutManager::roundParameters(engine::Rectangle& rectangle) {
    rectangle = {engine::roundHalfUp(rectangle.x), engine::roundHalfUp(rectangle.y),
                 engine::roundHalfUp(rectangle.width), engine::roundHalfUp(rectangle.height)};
}

void LayoutManager::roundParameters(Value& node) {
    for (const std::string_view name : {"width", "height", "x", "y"}) {
        // Members that are absent or not numbers stay as they are, so rounding never adds a member
        // to the node.
        if (const Value* value = node.isObject() ? node.find(name) : nullptr;
            value && value->isNumber()) {
            node.set(name, engine::roundHalfUp(value->asNumber()));
        }
    }
}

engine::Point LayoutManager::referenceSize() {
    return getDefaultLayoutSize(Framework::isLandscape());
}

// With a stage 1000 wide and a layout 800 wide, x 750 lies 50 from the layout's edge and becomes
// 1000 - (800 - 750) = 950.
double LayoutManager::fromRight(double layoutX) {
    return AlignUtil::STAGE_WIDTH - (referenceSize().x - layoutX);
}

double LayoutManager::fromBottom(double layoutY) {
    return AlignUtil::STAGE_HEIGHT - (referenceSize().y - layoutY);
}

// A stage 700 high and a layout 600 high give 50; a stage lower than the layout gives a negative
// offset, which moves the block up.
int LayoutManager::centringOffsetY() {
    return engine::toInt((AlignUtil::STAGE_HEIGHT - referenceSize().y) / 2);
}

} // namespace core
