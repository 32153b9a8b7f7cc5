/*
 * Turns rectangles into vertices and gathers them into batches for the device. Each quad is
 * transformed, tinted and appended to `_vertices`; a change of picture, blend mode or scissor, or
 * a full buffer, makes `flush` send what is waiting as one draw call. Whatever changes the target
 * or reads its pixels has to flush first, so that quads land where they were meant to. States and
 * targets are two stacks, and each target remembers how deep the states were when it was pushed.
 */
#include "engine/render/Painter.h"

#include <algorithm>

#include "engine/base/Numbers.h"

namespace engine {
namespace {

constexpr double CHANNEL = 255;
constexpr std::array<std::uint8_t, 4> OPAQUE_WHITE{255, 255, 255, 255};

std::array<std::uint8_t, 4> premultiplied(Color color, double alpha) {
    const double a = std::clamp(alpha, 0.0, 1.0);
    const auto channel = [&](int shift) {
        return static_cast<std::uint8_t>(roundToInt(((color >> shift) & 0xff) * a));
    };
    return {channel(16), channel(8), channel(0),
            static_cast<std::uint8_t>(roundToInt(a * CHANNEL))};
}

using CornerColors = std::array<std::array<std::uint8_t, 4>, 4>;

/// Most quads have one colour at every corner, which is then worked out once.
CornerColors cornerColors(const std::array<Color, 4>& colors, const std::array<double, 4>& alphas,
                          double alpha) {
    const bool even = std::all_of(colors.begin(), colors.end(),
                                  [&](Color color) { return color == colors[0]; }) &&
                      std::all_of(alphas.begin(), alphas.end(),
                                  [&](double corner) { return corner == alphas[0]; });
    if (even) {
        const auto color = premultiplied(colors[0], alphas[0] * alpha);
        return {color, color, color, color};
    }
    CornerColors result;
    for (std::size_t corner = 0; corner < result.size(); ++corner) {
        result[corner] = premultiplied(colors[corner], alphas[corner] * alpha);
    }
    return result;
}

bool operator==(const std::optional<PixelRectangle>& a, const std::optional<PixelRectangle>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

} // namespace

Painter::Painter(GraphicsDevice& device) : _device(device) {}

void Painter::beginFrame(Point logicalSize, int pixelWidth, int pixelHeight, Color background) {
    _drawCalls = 0;
    // Both stacks start again with one entry: a fresh state, and the screen, whose depth of 1
    // keeps that state.
    _states = {State{}};
    _targets = {{{nullptr, pixelWidth, pixelHeight, logicalSize}, 1}};
    _device.bind(_targets.back().target);
    _device.clear(background, 1);
}

void Painter::finishFrame() {
    flush();
    _lastFrameDrawCalls = _drawCalls;
}

// Pixels per logical unit along x, or 1 if the target has no logical width to divide by.
double Painter::targetScale() const {
    const RenderTarget& target = _targets.back().target;
    return target.logicalSize.x > 0 ? target.pixelWidth / target.logicalSize.x : 1;
}

void Painter::clipTo(const Rectangle& local) {
    // The clip is stored after the matrix, in the target's logical units, so later changes of the
    // matrix do not move it. Clips within clips intersect, so they can only shrink.
    const Rectangle box = state().matrix.apply(local);
    state().clip = state().clip ? state().clip->intersected(box) : box;
}

bool Painter::isClippedAway() const {
    return state().clip && state().clip->isEmpty();
}

void Painter::blendWith(BlendMode mode) {
    // `Auto` leaves the mode that the state already has.
    if (mode != BlendMode::Auto) {
        state().blend = mode;
    }
}

std::optional<PixelRectangle> Painter::scissor() const {
    if (!state().clip) {
        return std::nullopt;
    }
    const Rectangle& clip = *state().clip;
    const RenderTarget& target = _targets.back().target;
    // A stage stretched to a view of another shape scales each axis by its own share.
    const double scale = targetScale();
    const double scaleY =
        target.logicalSize.y > 0 ? target.pixelHeight / target.logicalSize.y : scale;
    // The edges are rounded, not the width, so clips that touch share a pixel edge. At scale 1.25,
    // x 3 to 8 becomes 4 to 10, a width of 6. Right and bottom are clamped from left and top on,
    // so no size is negative.
    const int left = std::clamp(roundToInt(clip.x * scale), 0, target.pixelWidth);
    const int top = std::clamp(roundToInt(clip.y * scaleY), 0, target.pixelHeight);
    const int right = std::clamp(roundToInt(clip.right() * scale), left, target.pixelWidth);
    const int bottom = std::clamp(roundToInt(clip.bottom() * scaleY), top, target.pixelHeight);
    return PixelRectangle{left, top, right - left, bottom - top};
}

// Makes room for quads in a batch with the present settings. The pointer is good only until the
// next `reserve` or `flush`. The batch keeps the bare address of the picture, which therefore has
// to live until the batch is flushed.
Vertex* Painter::reserve(const Picture* picture, std::size_t quads) {
    const Batch wanted{picture, state().blend, scissor()};
    if (wanted.picture != _batch.picture || wanted.blend != _batch.blend ||
        !(wanted.scissor == _batch.scissor) || _vertices.size() + 4 * quads > MOST_VERTICES) {
        // Flushing comes before `_batch` is replaced, because the waiting vertices are drawn with
        // the old settings.
        flush();
        _batch = wanted;
    }
    const std::size_t start = _vertices.size();
    _vertices.resize(start + 4 * quads);
    return _vertices.data() + start;
}

void Painter::drawQuad(const Picture* picture, const Rectangle& bounds, const Rectangle& uv,
                       const std::array<Color, 4>& colors, const std::array<double, 4>& alphas) {
    if (isClippedAway()) {
        return;
    }
    const Matrix& matrix = state().matrix;
    // The order of corners must match the device's index buffer: top left, top right, bottom left,
    // bottom right.
    const std::array<Point, 4> corners{bounds.topLeft(),
                                       {bounds.right(), bounds.y},
                                       {bounds.x, bounds.bottom()},
                                       {bounds.right(), bounds.bottom()}};
    const std::array<Point, 4> uvs{
        uv.topLeft(), {uv.right(), uv.y}, {uv.x, uv.bottom()}, {uv.right(), uv.bottom()}};
    const CornerColors tints = cornerColors(colors, alphas, state().alpha);
    Vertex* vertex = reserve(picture, 1);
    for (std::size_t corner = 0; corner < corners.size(); ++corner) {
        const Point at = matrix.apply(corners[corner]);
        vertex[corner] = {static_cast<float>(at.x), static_cast<float>(at.y),
                          static_cast<float>(uvs[corner].x), static_cast<float>(uvs[corner].y),
                          tints[corner]};
        // Set only after `reserve`, which may flush the previous batch and reset the flag. One
        // tinted corner marks the whole batch, and white at half alpha counts as tinted too.
        _batchTinted = _batchTinted || tints[corner] != OPAQUE_WHITE;
    }
}

void Painter::drawQuads(const Picture& picture, std::span<const TexturedQuad> quads) {
    for (const TexturedQuad& quad : quads) {
        drawQuad(&picture, quad.bounds, quad.uv, {quad.color, quad.color, quad.color, quad.color},
                 {quad.alpha, quad.alpha, quad.alpha, quad.alpha});
    }
}

void Painter::drawEffect(const Picture& source, const Rectangle& uv, const Rectangle& bounds,
                         const ShaderEffect& effect) {
    if (isClippedAway()) {
        return;
    }
    constexpr Color WHITE = 0xffffff;
    // Empties the buffer, so that the effect applies to the one quad added next and not to those
    // waiting before it.
    flush();
    drawQuad(&source, bounds, uv, {WHITE, WHITE, WHITE, WHITE}, {1, 1, 1, 1});
    _device.draw({_batch.picture, _batch.blend, _batch.scissor, &effect, _vertices});
    ++_drawCalls;
    // The quad has been drawn with its effect; left here, it would be drawn again without it by
    // the next `flush`.
    _vertices.clear();
    _batchTinted = false;
}

void Painter::flush() {
    if (_vertices.empty()) {
        return;
    }
    _device.draw({_batch.picture, _batch.blend, _batch.scissor, nullptr, _vertices, _batchTinted});
    ++_drawCalls;
    _vertices.clear();
    _batchTinted = false;
}

void Painter::pushTarget(Picture& target, bool clear) {
    // The waiting quads belong to the target bound until now.
    flush();
    const double scale = target.scale();
    _targets.push_back({{&target,
                         target.width(),
                         target.height(),
                         {target.width() / scale, target.height() / scale}},
                        _states.size()});
    // A fresh state, so the matrix, clip, alpha and blend mode outside do not reach into the
    // target. With 3 states before, the depth kept is 3, and `popTarget` cuts the stack back to
    // that.
    _states.push_back(State{});
    _device.bind(_targets.back().target);
    if (clear) {
        _device.clear(0, 0);
    }
}

void Painter::popTarget() {
    flush();
    Picture* target = _targets.back().target.picture;
    // Reading back has to happen while this target is still bound. Scratch targets skip this cost,
    // and a device that draws nothing has no pixels worth keeping.
    if (target && !target->isScratch() && _device.drawsPixels()) {
        target->keepReadBack(_device.readPixels());
    }
    _states.resize(_targets.back().stateDepth);
    _targets.pop_back();
    if (!_targets.empty()) {
        _device.bind(_targets.back().target);
    }
}

std::shared_ptr<Picture> Painter::borrowTarget(int pixelWidth, int pixelHeight, double scale) {
    constexpr int SIZE_STEP = 32;
    // Rounds up to a multiple of 32, so that similar sizes can share a pooled picture: 33 becomes
    // 64, and 0 becomes 32. The result may be larger than asked for, and a pooled one still holds
    // its old contents.
    pixelWidth = (std::max(pixelWidth, 1) + SIZE_STEP - 1) / SIZE_STEP * SIZE_STEP;
    pixelHeight = (std::max(pixelHeight, 1) + SIZE_STEP - 1) / SIZE_STEP * SIZE_STEP;
    const auto fits = [&](const std::shared_ptr<Picture>& picture) {
        return picture->width() == pixelWidth && picture->height() == pixelHeight &&
               picture->scale() == scale;
    };
    if (const auto found = std::find_if(_pool.begin(), _pool.end(), fits); found != _pool.end()) {
        // Leaves the pool while it is lent, so it cannot be handed out twice; `recycle` brings it
        // back.
        auto picture = std::move(*found);
        _pool.erase(found);
        return picture;
    }
    return Picture::target(pixelWidth, pixelHeight, scale, true);
}

void Painter::recycle(std::shared_ptr<Picture> target) {
    constexpr std::size_t POOL_SIZE = 8;
    if (_pool.size() == POOL_SIZE) {
        // A waiting batch may still draw from the target that is let go.
        flush();
        // The picture that was returned longest ago goes first.
        _pool.erase(_pool.begin());
    }
    _pool.push_back(std::move(target));
}

Bitmap Painter::readPixels() {
    // Without this, quads still waiting would be missing from the result.
    flush();
    return _device.readPixels();
}

} // namespace engine
