#pragma once

#include "engine/motion/ParticleEmitter.h"
#include "engine/scene/DisplayObject.h"
#include "engine/scene/Texture.h"
#include "engine/time/Clock.h"

namespace engine {

/// Shows a particle effect: every particle of its emitter as a quad of one texture, tinted by the
/// particle's colour, all in one batch.
///
/// It runs on the clock's animation frames while it emits or has particles out, so it stands
/// still while the scene is stopped. Particles live in the system's own coordinates, where new
/// ones come at the emitter's position. When the last particle is gone after emitting ended, it
/// sends `Event::COMPLETE`. The effect's blend factors pick the object's blend mode.
class ParticleSystem : public DisplayObject {
public:
    ParticleSystem(ParticleDefinition definition, Texture texture);

    /// Emits for the effect's duration, or for these seconds; negative for without end.
    void start();
    void start(double seconds);
    /// Stops emitting; the particles that are out live on, unless they are cleared.
    void stop(bool clear = false);
    bool isEmitting() const { return _emitter.isEmitting(); }
    std::size_t numParticles() const { return _emitter.particles().size(); }

    Point emitterPosition() const { return _emitter.emitterPosition(); }
    void setEmitterPosition(Point position) { _emitter.setEmitterPosition(position); }
    const ParticleEmitter& emitter() const { return _emitter; }
    const Texture& texture() const { return _texture; }

    /// The mode that draws premultiplied colours as the factors draw straight ones; factors
    /// that no mode matches blend normally.
    static BlendMode blendModeOf(BlendFactor source, BlendFactor destination);

    void render(Painter& painter) const override;

protected:
    Rectangle localBounds() const override;
    void onDispose() override;

private:
    void startTicking();
    void advance(double seconds);

    ParticleEmitter _emitter;
    Texture _texture;
    Scheduled _ticking;
};

} // namespace engine
