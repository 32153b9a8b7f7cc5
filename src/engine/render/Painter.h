#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/Current.h"
#include "engine/base/Matrix.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/TexturedQuad.h"

namespace engine {

/// Turns the quads of a scene into as few draw calls as it can.
///
/// Quads go into one batch for as long as they share the picture, the blend mode, the clip and
/// the shader, so that thousands of images from one atlas are one draw call. Positions are
/// transformed on the CPU by the state's matrix into the logical units of the current target.
/// The newest living painter is current; render textures draw with it.
class Painter : public Current<Painter> {
public:
    /// What a display object draws with; its container sets it up for it.
    struct State {
        Matrix matrix;
        double alpha = 1;
        BlendMode blend = BlendMode::Normal;
        /// In the target's logical units; none clips nothing.
        std::optional<Rectangle> clip;
    };

    explicit Painter(GraphicsDevice& device);

    /// Starts drawing to the screen, cleared to the colour.
    void beginFrame(Point logicalSize, int pixelWidth, int pixelHeight, Color background);
    void finishFrame();
    /// The draw calls of the last finished frame.
    int drawCalls() const { return _lastFrameDrawCalls; }

    State& state() { return _states.back(); }
    const State& state() const { return _states.back(); }
    void pushState() { _states.push_back(_states.back()); }
    void popState() { _states.pop_back(); }

    /// Narrows the clip to a rectangle of the current coordinates. Where they are rotated or
    /// skewed, the axis-aligned box around the rectangle clips.
    void clipTo(const Rectangle& local);
    /// Whether the clip leaves nothing to draw.
    bool isClippedAway() const;
    /// The blend mode of an object under the current state.
    void blendWith(BlendMode mode);

    /// A quad of the current coordinates, with a colour and an alpha for each corner, in the
    /// order top left, top right, bottom left, bottom right. No picture draws colour alone.
    void drawQuad(const Picture* picture, const Rectangle& bounds, const Rectangle& uv,
                  const std::array<Color, 4>& colors, const std::array<double, 4>& alphas);
    /// Quads of one picture, each with its own colour.
    void drawQuads(const Picture& picture, std::span<const TexturedQuad> quads);
    /// A part of a picture through a shader pass, at a rectangle of the current coordinates.
    void drawEffect(const Picture& source, const Rectangle& uv, const Rectangle& bounds,
                    const ShaderEffect& effect);

    /// Draws into a picture until `popTarget`, with a state of its own that starts afresh.
    void pushTarget(Picture& target, bool clear);
    /// Back to the target before. A target that keeps its pixels is read back.
    void popTarget();
    Point targetSize() const { return _targets.back().target.logicalSize; }
    double targetScale() const;

    /// A scratch target at least as large as asked, from a pool; give it back with `recycle`.
    /// Sizes are rounded up, so that an object whose size changes a little keeps its target.
    std::shared_ptr<Picture> borrowTarget(int pixelWidth, int pixelHeight, double scale);
    void recycle(std::shared_ptr<Picture> target);

    /// The pixels of the current target as drawn so far.
    Bitmap readPixels();

    GraphicsDevice& device() { return _device; }

private:
    struct Batch {
        const Picture* picture = nullptr;
        BlendMode blend = BlendMode::Normal;
        std::optional<PixelRectangle> scissor;
    };
    struct TargetLevel {
        RenderTarget target;
        std::size_t stateDepth;
    };

    static constexpr std::size_t MOST_VERTICES = 4 * 16383;

    std::optional<PixelRectangle> scissor() const;
    Vertex* reserve(const Picture* picture, std::size_t quads);
    void flush();

    GraphicsDevice& _device;
    std::vector<State> _states{State{}};
    std::vector<TargetLevel> _targets;
    std::vector<Vertex> _vertices;
    Batch _batch;
    bool _batchTinted = false;
    std::vector<std::shared_ptr<Picture>> _pool;
    int _drawCalls = 0;
    int _lastFrameDrawCalls = 0;
};

} // namespace engine
