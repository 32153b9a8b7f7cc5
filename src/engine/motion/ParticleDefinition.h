#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A colour with each channel, alpha included, from 0 to 1.
struct Rgba {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;
};

/// A value and how far a random draw may move it either way.
struct Varied {
    double value = 0;
    double variance = 0;
};

/// The factors with which a particle's colour is blended with what lies below it.
enum class BlendFactor {
    Zero,
    One,
    SourceColor,
    OneMinusSourceColor,
    SourceAlpha,
    OneMinusSourceAlpha,
    DestinationColor,
    OneMinusDestinationColor,
    DestinationAlpha,
    OneMinusDestinationAlpha,
};

/// How an emitter moves its particles: thrown and pulled, or circling its centre.
enum class EmitterType { Gravity, Radial };

/// The look and behaviour of one particle effect, as read from its XML definition. Angles are in
/// degrees, times in seconds, distances in units of the effect's own space.
struct ParticleDefinition {
    std::string texture;
    EmitterType type = EmitterType::Gravity;
    int maxParticles = 0;
    /// Particles a second; by default enough to keep the maximum alive.
    double emissionRate = 0;
    /// How long it emits once started; negative for without end.
    double duration = -1;

    double positionVarianceX = 0;
    double positionVarianceY = 0;
    Varied angle;
    Varied lifespan;
    Varied startSize;
    Varied endSize;
    Varied startRotation;
    Varied endRotation;
    Rgba startColor;
    Rgba startColorVariance;
    Rgba endColor;
    Rgba endColorVariance;

    // Gravity emitters.
    Varied speed;
    double gravityX = 0;
    double gravityY = 0;
    Varied radialAcceleration;
    Varied tangentialAcceleration;

    // Radial emitters.
    Varied maxRadius;
    Varied minRadius;
    Varied degreesPerSecond;

    BlendFactor blendSource = BlendFactor::SourceAlpha;
    BlendFactor blendDestination = BlendFactor::OneMinusSourceAlpha;

    /// Reads a definition, or gives nothing and says why in `error`.
    static std::optional<ParticleDefinition> read(std::string_view xml,
                                                  std::string* error = nullptr);
};

} // namespace engine
