#pragma once

#include <span>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/motion/ParticleDefinition.h"

namespace engine {

/// What the scene draws of one particle: its centre, its size in units, its rotation in radians
/// and its colour.
struct ParticleState {
    Point position;
    double size = 0;
    double rotation = 0;
    Rgba color;
};

/// Runs one particle effect: emits particles by its definition and moves them along.
///
/// Its particles live in the emitter's own space, into which new ones come at the emitter's
/// position; they stay where they are when the emitter moves. Every random draw is a show draw, so
/// a seeded run repeats itself and never changes the game's own sequence. After construction it
/// allocates nothing: it holds room for the definition's maximum.
class ParticleEmitter {
public:
    explicit ParticleEmitter(ParticleDefinition definition);

    /// Emits for the definition's duration, or for these seconds; negative for without end.
    void start();
    void start(double seconds);
    /// Stops emitting; the particles that are out live on, unless they are cleared.
    void stop(bool clear = false);
    bool isEmitting() const { return _emitting; }
    /// Whether it still emits or has particles to show.
    bool isActive() const { return _emitting || !_states.empty(); }

    Point emitterPosition() const { return _emitterPosition; }
    void setEmitterPosition(Point position) { _emitterPosition = position; }

    /// Moves everything on by some seconds, emitting first.
    void advance(double seconds);

    std::span<const ParticleState> particles() const { return _states; }
    std::size_t capacity() const { return _states.capacity(); }
    const ParticleDefinition& definition() const { return _definition; }

private:
    /// What the emitter keeps of a particle besides what is shown.
    struct Motion {
        Point origin;
        Point velocity;
        double radialAcceleration = 0;
        double tangentialAcceleration = 0;
        double angle = 0;
        double radius = 0;
        double radiusChange = 0;
        double turnRate = 0;
        double sizeChange = 0;
        double rotationChange = 0;
        Rgba colorChange;
        double lifeLeft = 0;
    };

    void emit(double seconds);
    void spawn();
    void spawnMotion(ParticleState& state, Motion& motion, double life) const;
    void spawnLooks(ParticleState& state, Motion& motion, double life) const;
    void move(ParticleState& state, Motion& motion, double seconds) const;
    void remove(std::size_t index);

    ParticleDefinition _definition;
    std::vector<ParticleState> _states;
    std::vector<Motion> _motions;
    Point _emitterPosition;
    bool _emitting = false;
    double _emitTimeLeft = 0;
    double _emitDebt = 0;
};

} // namespace engine
