#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace engine {
class DisplayObject;
class Tween;
} // namespace engine

namespace core {

/// What an alignment places against: a display object, by its bounds in its parent, or a
/// rectangle in the same space. A null object is missing.
class AlignReference {
public:
    AlignReference(const engine::DisplayObject* object) : _object(object) {}
    template <class T>
    AlignReference(const engine::Ref<T>& object) : _object(object.get()) {}
    AlignReference(const engine::Rectangle& rectangle) : _rectangle(rectangle) {}

    /// None for a missing object.
    std::optional<engine::Rectangle> bounds() const;
    /// A rectangle is never turned.
    double rotation() const;

private:
    const engine::DisplayObject* _object = nullptr;
    std::optional<engine::Rectangle> _rectangle;
};

/// What an alignment moves: a display object, or a rectangle. A null one is missing.
class AlignTarget {
public:
    AlignTarget(engine::DisplayObject* object) : _object(object) {}
    template <class T>
    AlignTarget(const engine::Ref<T>& object) : _object(object.get()) {}
    AlignTarget(engine::Rectangle& rectangle) : _rectangle(&rectangle) {}

    bool exists() const { return _object || _rectangle; }
    std::optional<engine::Rectangle> bounds() const;
    engine::Point position() const;
    void setX(double x) const;
    void setY(double y) const;
    engine::DisplayObject* object() const { return _object; }

private:
    engine::DisplayObject* _object = nullptr;
    engine::Rectangle* _rectangle = nullptr;
};

/// The logical stage's size and the ways in which views place their children: against another
/// object or a rectangle by an anchor, against each other, fitted into a space, beside a spot, back
/// on the screen, mirrored, flown along a curve, or about their middle.
///
/// Alignments work on bounds, a display object's box in its parent's coordinates, so that pivots,
/// scales and rotations are respected: the box, not the origin, lands on the anchor. Reference and
/// target share one space. An alignment with a missing reference or target does nothing.
class AlignUtil {
public:
    AlignUtil() = delete;

    /// The logical stage, which start-up sets for the build and the orientation.
    static inline int STAGE_WIDTH = 760;
    static inline int STAGE_HEIGHT = 700;
    /// Rounds alignment results, pivots and on-screen shifts to whole units, halves up.
    static inline bool ROUND_COORDINATES = false;
    /// The flight time in seconds of a flight that names none.
    static inline double FLY_PATH_DURATION = 2;

    static constexpr std::string_view ALIGN_NONE = "alignNone";
    static constexpr std::string_view ALIGN_LEFT = "alignLeft";
    static constexpr std::string_view ALIGN_CENTER = "alignCenter";
    static constexpr std::string_view ALIGN_RIGHT = "alignRight";
    static constexpr std::string_view ALIGN_TOP = "alignTop";
    static constexpr std::string_view ALIGN_MIDDLE = "alignMiddle";
    static constexpr std::string_view ALIGN_BOTTOM = "alignBottom";
    static constexpr std::string_view ALIGN_CENTER_TOP = "alignCenter-alignTop";
    static constexpr std::string_view ALIGN_CENTER_MIDDLE = "alignCenter-alignMiddle";
    static constexpr std::string_view ALIGN_CENTER_BOTTOM = "alignCenter-alignBottom";
    static constexpr std::string_view ALIGN_LEFT_TOP = "alignLeft-alignTop";
    static constexpr std::string_view ALIGN_LEFT_MIDDLE = "alignLeft-alignMiddle";
    static constexpr std::string_view ALIGN_LEFT_BOTTOM = "alignLeft-alignBottom";
    static constexpr std::string_view ALIGN_RIGHT_TOP = "alignRight-alignTop";
    static constexpr std::string_view ALIGN_RIGHT_MIDDLE = "alignRight-alignMiddle";
    static constexpr std::string_view ALIGN_RIGHT_BOTTOM = "alignRight-alignBottom";

    static constexpr std::string_view FLIP_HORIZONTAL = "flipHorizontal";
    static constexpr std::string_view FLIP_VERTICAL = "flipVertical";

    /// The anchor on the other side: left for right, left-top for right-bottom; the centre and
    /// the middle are their own. Any other text gives itself.
    static std::string_view oppositeDirection(std::string_view anchor);

    static std::optional<engine::Rectangle> getBounds(const AlignReference& object);

    static void left(const AlignReference& reference, const AlignTarget& target,
                     double offsetX = 0);
    static void center(const AlignReference& reference, const AlignTarget& target,
                       double offsetX = 0);
    static void right(const AlignReference& reference, const AlignTarget& target,
                      double offsetX = 0);
    static void top(const AlignReference& reference, const AlignTarget& target, double offsetY = 0);
    static void middle(const AlignReference& reference, const AlignTarget& target,
                       double offsetY = 0);
    static void bottom(const AlignReference& reference, const AlignTarget& target,
                       double offsetY = 0);

    static void centerTop(const AlignReference& reference, const AlignTarget& target,
                          engine::Point offset = {});
    static void centerMiddle(const AlignReference& reference, const AlignTarget& target,
                             engine::Point offset = {});
    static void centerBottom(const AlignReference& reference, const AlignTarget& target,
                             engine::Point offset = {});
    static void leftTop(const AlignReference& reference, const AlignTarget& target,
                        engine::Point offset = {});
    static void leftMiddle(const AlignReference& reference, const AlignTarget& target,
                           engine::Point offset = {});
    static void leftBottom(const AlignReference& reference, const AlignTarget& target,
                           engine::Point offset = {});
    static void rightTop(const AlignReference& reference, const AlignTarget& target,
                         engine::Point offset = {});
    static void rightMiddle(const AlignReference& reference, const AlignTarget& target,
                            engine::Point offset = {});
    static void rightBottom(const AlignReference& reference, const AlignTarget& target,
                            engine::Point offset = {});

    /// A single horizontal anchor takes the offset's x, a vertical one its y, a paired one both;
    /// "alignNone" and any other text do nothing.
    static void align(const AlignReference& reference, const AlignTarget& target,
                      std::string_view anchor, engine::Point offset = {});

    /// Aligns every element to the one that leads on that side: the leftmost for "alignLeft",
    /// the one reaching furthest right for "alignRight", and so on; for "alignCenter" and
    /// "alignMiddle", the first, moved to the average of all centres. Other anchors do nothing.
    static void multiAlign(const std::vector<engine::DisplayObject*>& elements,
                           std::string_view alignType);

    static void matchWidth(const AlignReference& reference, engine::DisplayObject* target,
                           double extra = 0);
    static void matchHeight(const AlignReference& reference, engine::DisplayObject* target,
                            double extra = 0);
    static void matchSize(const AlignReference& reference, engine::DisplayObject* target,
                          engine::Point extra = {});
    /// The target's position becomes the reference's plus the offset.
    static void samePosition(const engine::DisplayObject* reference, engine::DisplayObject* target,
                             engine::Point offset = {});
    /// Rounded half up when `round` is set, whatever `ROUND_COORDINATES` says.
    static void position(engine::DisplayObject* target, double x, double y, bool round = true);
    /// A `scaleY` of 0 takes `scaleX`.
    static void scale(engine::DisplayObject* target, double scaleX, double scaleY = 0);

    /// Moves the pivot to the middle of the target's size in its parent; with `keepPosition`, an
    /// unscaled, unturned target stays where it was.
    static void pivotCenter(engine::DisplayObject* target, bool keepPosition = true);

    /// Scales the target to the reference's size times the factor (the smaller scale, or with
    /// `fill` the larger), takes its rotation, and centres it on it. With `onlyShrink` a scale
    /// above 1 is not applied and the target keeps its natural size.
    static void fit(const AlignReference& reference, engine::DisplayObject* target,
                    bool onlyShrink = true, double factor = 1, bool fill = false,
                    std::optional<engine::Point> offset = std::nullopt);
    /// Fits the part `rect` of the target (in its own units) into the reference; `rect` is scaled
    /// and centred on the reference in the process.
    static void fitRect(const AlignReference& reference, engine::DisplayObject* target,
                        engine::Rectangle* rect, double factor = 1);

    /// Puts the target beside the reference, on the first side where it fits: left, right,
    /// above, below, else over its middle; then keeps it on the screen. Gives the side taken, or
    /// "alignNone" with a missing object.
    static std::string_view placeAround(const AlignReference& reference,
                                        engine::DisplayObject* target, engine::Point gap = {},
                                        engine::Point margin = {10, 10});
    /// Pulls a target that reaches outside the stage back in, the margin from the edge it
    /// crossed, and gives the shift. A target inside the stage stays where it is.
    static engine::Point keepOnScreen(engine::DisplayObject* target, engine::Point margin = {});
    /// Mirrors the target over the area it covers, when unturned with its pivot top left.
    static void flip(engine::DisplayObject* target, std::string_view mode);

    /// A flight along a smooth curve to the destination while both scales tween to `scale`. With
    /// no points the curve bows to a random side by `curvatureFactor` of the distance (upward
    /// only, when `ballistic`); `from` flies the other way, from the destination back to where
    /// the target stands. A duration of 0 takes `FLY_PATH_DURATION`.
    static std::shared_ptr<engine::Tween> flyPath(
        engine::DisplayObject* target, engine::Point destination, double scale = 1,
        std::function<void()> onComplete = nullptr, double duration = 0, double delay = 0,
        const std::vector<std::optional<engine::Point>>& points = {}, bool from = false,
        double curvatureFactor = 0.3, bool ballistic = false);
    /// A flight along an arc that bows to the left of the direction of travel, by `curvature`
    /// of the distance; the target shrinks to `scale` on the way, to nothing without one.
    static std::shared_ptr<engine::Tween> flyBalisticPath(
        engine::DisplayObject* target, engine::Point destination,
        std::optional<double> scale = std::nullopt, std::function<void()> onComplete = nullptr,
        double duration = 0, double curvature = 0.3, double delay = 0, bool from = false);

    static engine::Point screenCenter();
    static engine::Point screenSize();
    static engine::Rectangle stageRect();

    /// A point of one object's coordinates in another's; (0, 0) with a missing object.
    static engine::Point localToLocal(const engine::DisplayObject* from,
                                      const engine::DisplayObject* to, engine::Point point);

private:
    enum class Edge { Start, Middle, End };

    static void placeX(const AlignReference& reference, const AlignTarget& target, Edge edge,
                       double offset);
    static void placeY(const AlignReference& reference, const AlignTarget& target, Edge edge,
                       double offset);
    static double rounded(double value);
    static void alignSingle(const AlignReference& reference, const AlignTarget& target,
                            std::string_view anchor, engine::Point offset);
    static engine::Point curvePoint(engine::Point start, engine::Point destination,
                                    double curvatureFactor, bool ballistic);
};

} // namespace core
