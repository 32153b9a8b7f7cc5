#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The easing curves, each a map of [0, 1] onto itself that starts at 0 and ends at 1. Back and
/// elastic curves overshoot on the way.
enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    SineIn,
    SineOut,
    SineInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    CircIn,
    CircOut,
    CircInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

/// What a tween that names no easing uses.
inline constexpr Ease DEFAULT_EASE = Ease::QuadOut;

/// The curve's value at a fraction of the way, in [0, 1].
double ease(Ease curve, double fraction);

/// Reads a curve by its name in data, such as "linear", "quadOut" or "backInOut".
std::optional<Ease> easeNamed(std::string_view name);
std::string_view nameOf(Ease curve);

} // namespace engine
