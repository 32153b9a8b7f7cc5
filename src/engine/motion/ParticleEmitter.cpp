/*
 * Emits particles at a steady rate and carries each from its drawn start values to its drawn end
 * values over its life. advance() is the frame step: it emits first, then ages every particle and
 * either removes or moves it, so a new particle already takes part in the step that bore it. The
 * shown and the private half of a particle lie in _states and _motions, joined by index alone, so
 * both vectors must grow, shrink and reorder together. Changes per second are worked out once at
 * birth.
 */
#include "engine/motion/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"

namespace engine {
namespace {

/// So that no particle is born dead.
constexpr double SHORTEST_LIFE = 0.001;
constexpr double RADIANS_PER_DEGREE = PI / 180;

/// A draw in [-1, 1).
double spread() {
    return Random::nextForShow() * 2 - 1;
}

double draw(const Varied& varied) {
    return varied.value + varied.variance * spread();
}

double drawChannel(double value, double variance) {
    return std::clamp(value + variance * spread(), 0.0, 1.0);
}

Rgba drawColor(const Rgba& color, const Rgba& variance) {
    // Braces evaluate from left to right, so the four draws come in a fixed order and a seeded run
    // repeats its colours.
    return {drawChannel(color.red, variance.red), drawChannel(color.green, variance.green),
            drawChannel(color.blue, variance.blue), drawChannel(color.alpha, variance.alpha)};
}

Rgba changeOver(const Rgba& from, const Rgba& to, double life) {
    return {(to.red - from.red) / life, (to.green - from.green) / life,
            (to.blue - from.blue) / life, (to.alpha - from.alpha) / life};
}

void addTo(Rgba& color, const Rgba& change, double seconds) {
    color.red += change.red * seconds;
    color.green += change.green * seconds;
    color.blue += change.blue * seconds;
    color.alpha += change.alpha * seconds;
}

} // namespace

ParticleEmitter::ParticleEmitter(ParticleDefinition definition)
    : _definition(std::move(definition)) {
    // A negative maximum would turn into a huge size_t, so it counts as 0.
    const auto room = static_cast<std::size_t>(std::max(_definition.maxParticles, 0));
    _states.reserve(room);
    _motions.reserve(room);
}

void ParticleEmitter::start() {
    start(_definition.duration);
}

void ParticleEmitter::start(double seconds) {
    _emitting = true;
    // Infinity stays infinite whatever emit() takes off it, so endless emission needs no case of
    // its own.
    _emitTimeLeft = seconds < 0 ? INFINITY : seconds;
}

void ParticleEmitter::stop(bool clear) {
    _emitting = false;
    _emitDebt = 0;
    if (clear) {
        _states.clear();
        _motions.clear();
    }
}

void ParticleEmitter::advance(double seconds) {
    if (seconds <= 0) {
        return;
    }
    emit(seconds);
    // Goes backwards because remove() fills the gap with the last particle, which has then already
    // had its step; going forwards would skip it.
    for (std::size_t i = _states.size(); i-- > 0;) {
        Motion& motion = _motions[i];
        motion.lifeLeft -= seconds;
        if (motion.lifeLeft <= 0) {
            remove(i);
        } else {
            move(_states[i], motion, seconds);
        }
    }
}

void ParticleEmitter::emit(double seconds) {
    if (!_emitting) {
        return;
    }
    const double emitting = std::min(seconds, _emitTimeLeft);
    // Fractions carry over: a rate of 10 over 0.25 s adds 2.5, which spawns two particles and
    // leaves 0.5 for the next step.
    _emitDebt += emitting * _definition.emissionRate;
    // Keeping to the capacity reserved in the constructor means that _states never reallocates
    // here.
    while (_emitDebt >= 1 && _states.size() < _states.capacity()) {
        spawn();
        _emitDebt -= 1;
    }
    // A full emitter does not save up particles for later.
    _emitDebt = std::min(_emitDebt, 1.0);
    _emitTimeLeft -= emitting;
    if (_emitTimeLeft <= 0) {
        stop();
    }
}

void ParticleEmitter::spawn() {
    ParticleState& state = _states.emplace_back();
    Motion& motion = _motions.emplace_back();
    const double life = std::max(draw(_definition.lifespan), SHORTEST_LIFE);
    motion.lifeLeft = life;
    spawnMotion(state, motion, life);
    spawnLooks(state, motion, life);
}

void ParticleEmitter::spawnMotion(ParticleState& state, Motion& motion, double life) const {
    const ParticleDefinition& d = _definition;
    motion.origin = _emitterPosition;
    // For the Radial type move() replaces this position, so the variance shows in the other branch
    // only.
    state.position =
        _emitterPosition + Point{d.positionVarianceX * spread(), d.positionVarianceY * spread()};
    const double angle = draw(d.angle) * RADIANS_PER_DEGREE;
    const double speed = draw(d.speed);
    motion.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    motion.radialAcceleration = draw(d.radialAcceleration);
    motion.tangentialAcceleration = draw(d.tangentialAcceleration);
    motion.angle = angle;
    motion.radius = draw(d.maxRadius);
    // A radius drawn as 100 that ends at 20 after a life of 2 s changes by -40 per second.
    motion.radiusChange = (draw(d.minRadius) - motion.radius) / life;
    motion.turnRate = draw(d.degreesPerSecond) * RADIANS_PER_DEGREE;
}

void ParticleEmitter::spawnLooks(ParticleState& state, Motion& motion, double life) const {
    const ParticleDefinition& d = _definition;
    state.size = std::max(draw(d.startSize), 0.0);
    motion.sizeChange = (std::max(draw(d.endSize), 0.0) - state.size) / life;
    state.rotation = draw(d.startRotation) * RADIANS_PER_DEGREE;
    motion.rotationChange = (draw(d.endRotation) * RADIANS_PER_DEGREE - state.rotation) / life;
    state.color = drawColor(d.startColor, d.startColorVariance);
    motion.colorChange = changeOver(state.color, drawColor(d.endColor, d.endColorVariance), life);
}

void ParticleEmitter::move(ParticleState& state, Motion& motion, double seconds) const {
    if (_definition.type == EmitterType::Radial) {
        motion.angle += motion.turnRate * seconds;
        motion.radius += motion.radiusChange * seconds;
        // The minus puts a particle at angle 0 to the left of its origin, on the negative x side.
        state.position =
            motion.origin - Point{std::cos(motion.angle), std::sin(motion.angle)} * motion.radius;
    } else {
        const Point outward = state.position - motion.origin;
        const double distance = outward.length();
        // At the origin itself there is no outward direction; the zero vector avoids a division by
        // 0 and leaves gravity alone to act.
        const Point radial = distance > 0 ? outward / distance : Point{};
        const Point tangential{-radial.y, radial.x};
        const Point acceleration = radial * motion.radialAcceleration +
                                   tangential * motion.tangentialAcceleration +
                                   Point{_definition.gravityX, _definition.gravityY};
        // Velocity changes before position, so the step already travels at the new speed.
        motion.velocity = motion.velocity + acceleration * seconds;
        state.position = state.position + motion.velocity * seconds;
    }
    state.size = std::max(state.size + motion.sizeChange * seconds, 0.0);
    state.rotation += motion.rotationChange * seconds;
    addTo(state.color, motion.colorChange, seconds);
}

void ParticleEmitter::remove(std::size_t index) {
    // Order does not matter to the drawing, so the last particle takes the gap.
    _states[index] = _states.back();
    // When the index is the last one, the copy above is onto itself and this pop alone removes the
    // particle.
    _states.pop_back();
    _motions[index] = _motions.back();
    _motions.pop_back();
}

} // namespace engine
