/*
 * Steps an emitter with the clock and draws its particles as turned, tinted quads. Both `start`
 * methods begin the ticking, which ends when the emitter is no longer active; that moment, reached
 * in `advance` or by `stop`, sends `COMPLETE`. Drawing and bounds share `quadOf`, so they agree on
 * a particle's shape.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Painter.h"

namespace engine {

namespace {

double channel(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// Packs red, green and blue from the high byte down, and leaves the alpha to the caller. Red 1,
// green 0.5 and blue 0 give 0xFF8000, as 127.5 rounds to 128; values outside 0 to 1 are clamped.
Color colorOf(const Rgba& color) {
    const auto byte = [](double value) {
        return static_cast<Color>(std::lround(channel(value) * 255));
    };
    return byte(color.red) << 16 | byte(color.green) << 8 | byte(color.blue);
}

/// Where a particle's quad lies around its centre: the texture's shape, `size` units wide.
Rectangle quadOf(const Texture& texture, double size) {
    // For a 64 by 32 texture and size 32 the scale is 0.5: an untrimmed quad runs from -16, -8 and
    // is 32 by 16. A trimmed one keeps its offset from the whole texture's centre.
    const double scale = texture.width() > 0 ? size / texture.width() : 0;
    const Rectangle drawn = texture.drawnBounds();
    const double width = texture.width() * scale;
    const double height = texture.height() * scale;
    return {drawn.x * scale - width / 2, drawn.y * scale - height / 2, drawn.width * scale,
            drawn.height * scale};
}

} // namespace

ParticleSystem::ParticleSystem(ParticleDefinition definition, Texture texture)
    : _emitter(std::move(definition)), _texture(std::move(texture)) {
    const ParticleDefinition& effect = _emitter.definition();
    setBlendMode(blendModeOf(effect.blendSource, effect.blendDestination));
}

BlendMode ParticleSystem::blendModeOf(BlendFactor source, BlendFactor destination) {
    using F = BlendFactor;
    // A premultiplied colour has its alpha in it already, so "source alpha" and "one" agree.
    const bool sourceFull = source == F::One || source == F::SourceAlpha;
    if (sourceFull && destination == F::One) {
        return BlendMode::Add;
    }
    if (sourceFull && destination == F::OneMinusSourceColor) {
        return BlendMode::Screen;
    }
    if (source == F::DestinationColor && destination == F::OneMinusSourceAlpha) {
        return BlendMode::Multiply;
    }
    if (source == F::Zero && destination == F::OneMinusSourceAlpha) {
        return BlendMode::Erase;
    }
    if (sourceFull && destination == F::Zero) {
        return BlendMode::None;
    }
    return BlendMode::Normal;
}

void ParticleSystem::start() {
    _emitter.start();
    startTicking();
}

void ParticleSystem::start(double seconds) {
    _emitter.start(seconds);
    startTicking();
}

void ParticleSystem::stop(bool clear) {
    // `COMPLETE` is sent here only if this call ended the effect. Stopping an idle system sends
    // nothing, and when particles live on, `advance` sends it after the last one.
    const bool wasActive = _emitter.isActive();
    _emitter.stop(clear);
    if (wasActive && !_emitter.isActive()) {
        _ticking.cancel();
        dispatch(Event::COMPLETE);
    }
}

void ParticleSystem::onDispose() {
    _ticking.cancel();
    DisplayObject::onDispose();
}

void ParticleSystem::startTicking() {
    if (!_ticking.isPending() && !isDisposed()) {
        _ticking = Clock::current().animate({this, [this](double seconds) { advance(seconds); }});
    }
}

void ParticleSystem::advance(double seconds) {
    _emitter.advance(seconds);
    if (!_emitter.isActive()) {
        // Cancelled before the event, so a handler that calls `start` can set the ticking going
        // again.
        _ticking.cancel();
        dispatch(Event::COMPLETE);
    }
}

void ParticleSystem::render(Painter& painter) const {
    if (!_texture) {
        return;
    }
    const Picture* picture = _texture.picture().get();
    const Rectangle uv = _texture.uv();
    // A copy, since the state's matrix is overwritten for each particle; they all start from this
    // one, and it is put back at the end for whatever is drawn next.
    const Matrix outer = painter.state().matrix;
    for (const ParticleState& particle : _emitter.particles()) {
        const double cosine = std::cos(particle.rotation);
        const double sine = std::sin(particle.rotation);
        // Turns the quad about its own centre and moves it to the particle's position; the
        // system's own transformation follows.
        const Matrix placement{
            cosine, sine, -sine, cosine, particle.position.x, particle.position.y};
        painter.state().matrix = placement.then(outer);
        const Color color = colorOf(particle.color);
        const double alpha = channel(particle.color.alpha);
        painter.drawQuad(picture, quadOf(_texture, particle.size), uv, {color, color, color, color},
                         {alpha, alpha, alpha, alpha});
    }
    painter.state().matrix = outer;
}

Rectangle ParticleSystem::localBounds() const {
    const auto particles = _emitter.particles();
    if (particles.empty()) {
        // With no particles out, the bounds shrink to a point at the emitter.
        return {emitterPosition().x, emitterPosition().y, 0, 0};
    }
    Rectangle bounds;
    bool first = true;
    for (const ParticleState& particle : particles) {
        // Turned any way, the quad stays within the circle through its farthest corner.
        const Rectangle quad = quadOf(_texture, particle.size);
        // Takes the farther side on each axis, as a trimmed quad may lie off centre. A centred 32
        // by 16 quad gives the hypotenuse of 16 and 8, about 17.9.
        const double half =
            std::hypot(std::max(-quad.x, quad.right()), std::max(-quad.y, quad.bottom()));
        const Rectangle box{particle.position.x - half, particle.position.y - half, 2 * half,
                            2 * half};
        bounds = first ? box : bounds.united(box);
        first = false;
    }
    return bounds;
}

} // namespace engine
