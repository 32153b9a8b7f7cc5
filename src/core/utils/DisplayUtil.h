#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/data/Value.h"
#include "engine/scene/TextField.h"

namespace engine {
class DisplayObject;
class Image;
class MovieClip;
class Texture;
class Timeline;
class Tween;
} // namespace engine

namespace core {

struct TextStyle;

/// What a touch on an object does, each member optional. Arguments are bound into the functions.
struct TouchActions {
    std::function<void()> onPress;
    /// Wherever the touch ends, as long as it began on the object.
    std::function<void()> onRelease;
    std::function<void()> onMove;
    /// Again on every move of the hovering pointer over the object, not only on entering.
    std::function<void()> onRollOver;
    std::function<void()> onRollOut;
};

/// The device's model, maker, brand and system, each empty until found.
struct DeviceDetails {
    std::string model;
    std::string brand;
    std::string manufacturer;
    std::string os;
};

/// What views and start-up share: text fields made plainly or from a style, a frame animation
/// played once, stock tweens (fade, shrink, jiggle, a bobbing arrow), touch handlers from a
/// record, points and rectangles from plain data, and the questions about the device: which
/// platform, a phone or a tablet, and the details that the mobile server requests carry.
///
/// Tweens that name no easing use the tween runner's default.
class DisplayUtil {
public:
    DisplayUtil() = delete;

    static constexpr std::string_view FACEBOOK_SYSTEM = "FB";
    static constexpr std::string_view IOS_SYSTEM = "iOS";
    static constexpr std::string_view ANDROID_SYSTEM = "Android";
    /// Also the maker's name by which start-up tells an Amazon device.
    static constexpr std::string_view AMAZON_SYSTEM = "Amazon";
    /// The mobile build on any other system: the desktop simulator.
    static constexpr std::string_view OTHER_SYSTEM = "OtherOS";

    static constexpr std::string_view PHONE = "phone";
    static constexpr std::string_view TABLET = "tablet";

    static inline double PHONE_DIAGONAL_THRESHOLD_INCHES = 6;
    /// Read by the host, which gives its text as the device's build properties.
    static inline std::string ANDROID_BUILD_PROP_FILE = "/system/build.prop";

    /// An empty, untouchable text field whose text shrinks to fit.
    static engine::Ref<engine::TextField> createTextField(
        const std::string& font, double size, engine::Color color, double width, double height,
        const std::vector<engine::TextEffect>& effects = {}, std::string_view hAlign = "center",
        bool bold = false, double alpha = 1);
    /// An empty, untouchable text field of the style's size and face, with the style applied.
    static engine::Ref<engine::TextField> createTextFieldFromStyle(const TextStyle& style);

    /// Plays the clip once from its first frame, then takes it away and disposes of it, and then
    /// calls the callback.
    static void playAndDispose(engine::MovieClip* target, std::function<void()> callback = nullptr);

    /// Fades the target out; then disposes of it, or, without `destroy`, hides it at full alpha
    /// so that showing it again shows it opaque.
    static std::shared_ptr<engine::Tween> fade(engine::DisplayObject* target, double duration = 0.3,
                                               bool destroy = true);
    /// Shrinks the target to nothing about its middle, with a small swell first; then disposes
    /// of it or hides it.
    static std::shared_ptr<engine::Tween> shrink(engine::DisplayObject* target,
                                                 double duration = 0.3, bool destroy = true);
    /// A hop with `times` wobbles, after a random pause under a second, repeated `repeat` times
    /// (-1: forever) with `repeatDelay` seconds between.
    static std::shared_ptr<engine::Timeline> jiggle(engine::DisplayObject* target, double speed = 1,
                                                    int times = 3, int repeat = -1,
                                                    double repeatDelay = 1);
    /// Unturned, unscaled, pivot and position at (0, 0), opaque.
    static void reset(engine::DisplayObject* target);

    static void addTouchAction(engine::DisplayObject* target,
                               const std::optional<TouchActions>& actions,
                               bool useHandCursor = true, bool clearPreviousActions = true);
    /// Removes every touch handler of the target, whoever attached it, and the hand cursor.
    static void clearTouchActions(engine::DisplayObject* target);

    static std::optional<engine::Rectangle> toRectangle(const engine::Value& object);
    static std::optional<engine::Point> toPoint(const engine::Value& object);
    /// Takes x and y from the object where it has them (null counts as missing), then adds the
    /// offset.
    static void position(engine::DisplayObject* target, const engine::Value& object,
                         std::optional<engine::Point> offset = std::nullopt);

    /// A pointer arrow that bobs along its own axis, for the caller to add to the display. A
    /// wide arrow points along x from the middle of its left edge; any other points up from the
    /// middle of its bottom edge. A distance or duration of 0 keeps it still.
    static engine::Ref<engine::Image> showArrow(const engine::Texture& texture, engine::Point point,
                                                double rotation = 0, double scale = 1,
                                                double duration = 0.3, double distance = 20,
                                                std::optional<engine::Point> pivot = std::nullopt);

    /// "phone" below `PHONE_DIAGONAL_THRESHOLD_INCHES` at the device's density, else "tablet".
    static std::string_view getMobileDeviceType(double widthPixels, double heightPixels);
    /// From the host's system description on mobile ("iOS", "Android" for every Linux-based
    /// system, "OtherOS"); "FB" otherwise. Never "Amazon".
    static std::string_view getPlatform(bool mobile = true);
    static DeviceDetails getMobileDeviceInfo(bool isMobile = true);
    /// Of the first network interface that has one; empty when none does.
    static std::string getMACAddress();

private:
    static DeviceDetails iosDetails();
    static DeviceDetails androidDetails();
};

} // namespace core
