#pragma once

#include <optional>
#include <string_view>

#include "core/managers/TextStyle.h"
#include "engine/base/Geometry.h"
#include "engine/data/Value.h"

namespace engine {
class DisplayObject;
} // namespace engine

namespace core {

/// The layout data: where every view puts its parts and how its texts look, looked up by dot
/// path ("GiftsPanel.closeButton", "GiftItem.sendButton.label") and applied to display objects.
///
/// The tree is drawn for `DEFAULT_LAYOUT_SIZE`; views that keep to the right or bottom edge of a
/// larger stage place themselves with `fromRight` and `fromBottom`. A view in portrait asks for
/// the branch of its class name with "_Portrait" appended; nothing falls back from one branch to
/// the other. Lookups never fail: a missing node gives none, and applying none does nothing; a
/// path asked for that leads nowhere is told to `MissingNames`.
/// Every operation that takes `pathOrNode` looks a text up as a path and uses anything else as
/// the node itself.
class LayoutManager {
public:
    LayoutManager() = delete;

    static constexpr std::string_view PORTRAIT_SUFFIX = "_Portrait";

    /// The layout tree, as the game data's LAYOUT section holds it.
    static inline engine::Value LAYOUT_DATA;
    /// The stage size the tree is drawn for, in landscape.
    static inline std::optional<engine::Point> DEFAULT_LAYOUT_SIZE;

    /// Portrait swaps the sides; the portrait size is made at its first request and kept.
    static engine::Point getDefaultLayoutSize(bool landscape = true);

    /// The tree's own node or value (not a copy) at the path; the walk stops at an empty segment,
    /// and a segment may be a list position. Undefined where nothing is.
    static engine::Value ask(std::string_view path);
    /// Whether the tree has a node or value at the path; only a question, so no missing name.
    static bool has(std::string_view path);
    static std::optional<engine::Point> askPoint(const engine::Value& pathOrNode);
    static std::optional<engine::Rectangle> askRectangle(const engine::Value& pathOrNode);
    /// The node over the defaults; a missing node gives the defaults over the built-in ones.
    static TextStyle askStyle(const engine::Value& pathOrNode, const engine::Value& defaults = {});
    static TextStyle askStyle(const engine::Value& pathOrNode, const TextStyle& defaults);

    /// Sets x and y where the node has them, then adds the offset.
    static void position(engine::DisplayObject* object, const engine::Value& pathOrNode,
                         std::optional<engine::Point> offset = std::nullopt);
    /// Scales by `scaleX` and `scaleY`, or sizes by `width` and `height`: a slice image, or an
    /// object with no size yet, always by size.
    static void scale(engine::DisplayObject* object, const engine::Value& pathOrNode);
    /// Position, scale or size, rotation and alpha, each where the node has it (0 counts, null
    /// does not).
    static void apply(engine::DisplayObject* object, const engine::Value& pathOrNode);

    /// Width, height, x and y rounded to whole numbers, halves up, in place.
    static void roundParameters(engine::DisplayObject* object);
    static void roundParameters(engine::Rectangle& rectangle);
    static void roundParameters(engine::Value& node);

    /// A layout x of an element that keeps its distance from the stage's right edge.
    static double fromRight(double layoutX);
    /// A layout y of an element that keeps its distance from the stage's bottom edge.
    static double fromBottom(double layoutY);
    /// What centres a block drawn for the layout size vertically on the stage.
    static int centringOffsetY();

private:
    static engine::Value find(std::string_view path);
    static engine::Value nodeOf(const engine::Value& pathOrNode);
    static engine::Point referenceSize();

    static inline std::optional<engine::Point> _portraitSize;
};

} // namespace core
