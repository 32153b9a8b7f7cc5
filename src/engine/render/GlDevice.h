#pragma once

#include <array>

#include "engine/render/GraphicsDevice.h"

namespace engine {

/// The device of both builds: OpenGL ES 2, which the browser knows as WebGL 1.
///
/// It is made, used and destroyed while the host's context is current. Pictures are uploaded
/// when they are first drawn, and again when they changed or the context was made anew. One
/// vertex buffer is filled for every draw; the quads share one buffer of indices. On a rasteriser
/// that runs on the CPU, a large draw goes in parts, each flushed as soon as it is given, so that
/// rasterising the first overlaps transforming the rest.
class GlDevice : public GraphicsDevice {
public:
    GlDevice();
    ~GlDevice() override;

    void bind(const RenderTarget& target) override;
    void clear(Color color, double alpha) override;
    void draw(const DrawCall& call) override;
    Bitmap readPixels() override;
    bool drawsPixels() const override { return true; }
    void finish() override;

protected:
    void destroy(const Picture::DeviceHandle& handle) override;
    void onRestore() override;

private:
    enum ProgramKind { COLOR, TEXTURE, PLAIN_TEXTURE, COLOR_MATRIX, BLUR, PROGRAM_KINDS };

    struct Program {
        unsigned id = 0;
        int projection = -1;
        int texture = -1;
        int matrix = -1;
        int offset = -1;
        int step = -1;
        int tint = -1;
        int tinted = -1;
        int strength = -1;
    };

    void setUp();
    void tearDown();
    void prepare(const Picture& picture);
    void upload(const Picture& picture);
    const Program& use(const DrawCall& call);
    void setEffect(const Program& program, const ShaderEffect& effect);
    void setBlend(BlendMode mode);
    void setScissor(const std::optional<PixelRectangle>& scissor);
    void drawQuads(std::size_t quads);

    std::array<Program, PROGRAM_KINDS> _programs{};
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    RenderTarget _target;
    int _screenFramebuffer = 0;
    bool _drawsOnCpu = false;
};

} // namespace engine
