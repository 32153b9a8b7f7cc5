/*
 * Carries out draw calls with OpenGL ES 2. One set of programs, a static index buffer and a vertex
 * buffer refilled at each draw are made in `setUp`, both at construction and after a lost context.
 * `draw` first brings the picture's texture up to date through `prepare`, then picks a program,
 * sets blending and scissor, uploads the vertices and issues the quads. `_target`, set by `bind`,
 * is what the projection, the scissor and the reading of pixels go by, so a target has to be bound
 * before any of them.
 */
#include "engine/render/GlDevice.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/render/GlPrograms.h"

namespace engine {
namespace {

// 16383 quads have 65532 vertices, so the highest index is 65531 and fits the 16 bits of a
// `GLushort`. The index buffer ends there, so one draw call may not hold more quads.
constexpr std::size_t MOST_QUADS = 16383;
/// A rasteriser on the CPU is handed large draws in parts of this many quads.
constexpr std::size_t QUADS_A_PART = 4096;
constexpr std::size_t INDICES_A_QUAD = 6;
/// The two triangles of a quad, by its corners: top left, top right, bottom left, bottom right.
constexpr std::array<GLushort, INDICES_A_QUAD> QUAD_CORNERS{0, 1, 2, 1, 3, 2};

// Takes 8 bits of a 0xRRGGBB colour at `shift` (16 red, 8 green, 0 blue) and scales them to 0..1:
// 0xff8000 with shift 8 gives 128 / 255, about 0.502.
float channel(Color color, int shift) {
    return static_cast<float>((color >> shift) & 0xff) / 255.0F;
}

/// The factors of source and destination, for premultiplied colours.
std::pair<GLenum, GLenum> factorsOf(BlendMode mode) {
    // OpenGL computes source * first + destination * second. Multiply adds destination * (1 -
    // source alpha), so a transparent source leaves the destination as it was, and the
    // destination's alpha is unchanged. Erase adds nothing of the source and only fades the
    // destination by its alpha. `Auto` is treated as `Normal` if it gets this far.
    switch (mode) {
    case BlendMode::None:
        return {GL_ONE, GL_ZERO};
    case BlendMode::Add:
        return {GL_ONE, GL_ONE};
    case BlendMode::Multiply:
        return {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
    case BlendMode::Screen:
        return {GL_ONE, GL_ONE_MINUS_SRC_COLOR};
    case BlendMode::Erase:
        return {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
    case BlendMode::Auto:
    case BlendMode::Normal:
        break;
    }
    return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
}

// Fills the element buffer that is bound at the time, once for every draw to come. Each quad's
// corners are moved on by four vertices: quad 1 gets 4, 5, 6, 5, 7, 6.
void uploadIndices() {
    std::vector<GLushort> indices;
    indices.reserve(MOST_QUADS * INDICES_A_QUAD);
    for (std::size_t quad = 0; quad < MOST_QUADS; ++quad) {
        const auto first = static_cast<GLushort>(quad * 4);
        for (const GLushort corner : QUAD_CORNERS) {
            indices.push_back(static_cast<GLushort>(first + corner));
        }
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
}

/// Whether the context draws on the CPU, where a frame is rasterised only once it is flushed.
bool rasterisesOnCpu() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // `glGetString` gives null on an error, such as no current context; the device then draws in
    // one go, as on a GPU.
    if (!renderer) {
        return false;
    }
    const std::string_view name(renderer);
    return name.find("llvmpipe") != std::string_view::npos ||
           name.find("softpipe") != std::string_view::npos ||
           name.find("SwiftShader") != std::string_view::npos;
}

} // namespace

GlDevice::GlDevice() {
    // The host's own framebuffer need not be 0, so the one bound now is remembered, and `bind`
    // returns to it for a target without a picture.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_screenFramebuffer);
    setUp();
}

GlDevice::~GlDevice() {
    tearDown();
}

void GlDevice::setUp() {
    // The order must follow `ProgramKind`, since `use` picks a program by that index.
    const std::array<std::pair<const char*, const char*>, PROGRAM_KINDS> sources = {{
        {GlPrograms::VERTEX, GlPrograms::COLOR_FRAGMENT},
        {GlPrograms::VERTEX, GlPrograms::TEXTURE_FRAGMENT},
        {GlPrograms::PLAIN_VERTEX, GlPrograms::PLAIN_TEXTURE_FRAGMENT},
        {GlPrograms::VERTEX, GlPrograms::COLOR_MATRIX_FRAGMENT},
        {GlPrograms::VERTEX, GlPrograms::BLUR_FRAGMENT},
    }};
    for (std::size_t kind = 0; kind < PROGRAM_KINDS; ++kind) {
        Program& program = _programs[kind];
        program.id = GlPrograms::build(sources[kind].first, sources[kind].second);
        // A uniform that a program does not have gives -1, and the `glUniform` calls ignore that
        // location. That is why all names are asked of every program.
        const auto where = [&](const char* name) { return glGetUniformLocation(program.id, name); };
        program.projection = where("uProjection");
        program.texture = where("uTexture");
        program.matrix = where("uMatrix");
        program.offset = where("uOffset");
        program.step = where("uStep");
        program.tint = where("uTint");
        program.tinted = where("uTinted");
        program.strength = where("uStrength");
    }
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    // Both buffers must be bound before what follows: `uploadIndices` writes to the bound element
    // buffer, and `glVertexAttribPointer` records the bound array buffer. The element buffer is
    // not bound again later, so it has to stay bound for all draws.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    uploadIndices();

    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(GlPrograms::POSITION);
    glEnableVertexAttribArray(GlPrograms::UV);
    glEnableVertexAttribArray(GlPrograms::COLOR);
    glVertexAttribPointer(GlPrograms::POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(GlPrograms::UV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // The four bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(GlPrograms::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    _drawsOnCpu = rasterisesOnCpu();
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Rows are tightly packed in a `Bitmap`, with no padding at their ends, both when uploading
    // and when reading back.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

// Needs the context in which the names were made. `glDeleteProgram` ignores 0, so a program that
// was not built needs no check.
void GlDevice::tearDown() {
    for (Program& program : _programs) {
        glDeleteProgram(program.id);
        program = {};
    }
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
}

void GlDevice::onRestore() {
    // The names of the lost context mean nothing in the new one, so none is deleted.
    setUp();
}

// Called by `release` only for a handle of this device's current generation. Only targets are
// given a framebuffer in `prepare`, so for other pictures that name stays 0.
void GlDevice::destroy(const Picture::DeviceHandle& handle) {
    if (handle.framebuffer) {
        glDeleteFramebuffers(1, &handle.framebuffer);
    }
    if (handle.texture) {
        glDeleteTextures(1, &handle.texture);
    }
}

// Brings the picture's texture up to date. Nothing happens if generation and revision both match;
// a new revision uploads into the same texture; a new generation makes the texture anew first. It
// may change the texture binding, so `draw` calls it before `use`.
void GlDevice::prepare(const Picture& picture) {
    Picture::DeviceHandle& handle = picture.handle();
    if (handle.generation == generation() && handle.revision == picture.revision()) {
        return;
    }
    if (handle.generation != generation()) {
        // The old names belong to another context or device and are dropped without being deleted;
        // deleting them here could hit an unrelated object with the same number.
        handle = {generation(), 0, 0, 0};
        glGenTextures(1, &handle.texture);
        glBindTexture(GL_TEXTURE_2D, handle.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // OpenGL ES 2 samples a texture whose sides are not powers of two only with clamped edges
        // and a filter without mipmaps; otherwise it reads as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    upload(picture);
    // Set before the framebuffer is made, because `bind` below may come back into `prepare` for
    // this same picture. It then finds both numbers matching and returns, rather than uploading
    // again.
    handle.revision = picture.revision();
    if (picture.isTarget() && !handle.framebuffer) {
        glGenFramebuffers(1, &handle.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, handle.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle.texture,
                               0);
        // Making the framebuffer has bound it, so the current target is bound again; otherwise
        // later draws would land in this picture.
        bind(_target);
    }
}

void GlDevice::upload(const Picture& picture) {
    const Bitmap& pixels = picture.pixels();
    // The kept pixels are used only if they cover the whole picture. Otherwise null allocates
    // storage of the right size without giving it contents, as for a target that has no pixels
    // kept yet.
    const bool whole = pixels.width == picture.width() && pixels.height == picture.height();
    glBindTexture(GL_TEXTURE_2D, picture.handle().texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width(), picture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, whole ? pixels.pixels.data() : nullptr);
}

void GlDevice::bind(const RenderTarget& target) {
    // Stored before `prepare`, which may call `bind(_target)` after making a framebuffer and must
    // then find the new target, not the previous one.
    _target = target;
    if (target.picture) {
        prepare(*target.picture);
        glBindFramebuffer(GL_FRAMEBUFFER, target.picture->handle().framebuffer);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_screenFramebuffer));
    }
    glViewport(0, 0, target.pixelWidth, target.pixelHeight);
}

void GlDevice::clear(Color color, double alpha) {
    const auto a = static_cast<float>(alpha);
    // `glClear` respects the scissor, so one left from an earlier draw would limit it to a part.
    // The next `draw` sets the scissor afresh.
    glDisable(GL_SCISSOR_TEST);
    // The colour is premultiplied here: 0xff0000 with alpha 0.5 clears to (0.5, 0, 0, 0.5).
    glClearColor(channel(color, 16) * a, channel(color, 8) * a, channel(color, 0) * a, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

const GlDevice::Program& GlDevice::use(const DrawCall& call) {
    // An effect takes precedence over the picture's own choice, and an untinted picture gets the
    // program that skips the vertex colour.
    ProgramKind kind = COLOR;
    if (call.picture) {
        kind = call.tinted ? TEXTURE : PLAIN_TEXTURE;
    }
    if (call.effect) {
        kind = call.effect->kind == ShaderEffect::Kind::Blur ? BLUR : COLOR_MATRIX;
    }
    const Program& program = _programs[kind];
    glUseProgram(program.id);
    // The screen has its origin at the bottom left, a target as it is stored, from the top.
    const float width = static_cast<float>(_target.logicalSize.x);
    const float height = static_cast<float>(_target.logicalSize.y);
    const float flip = _target.picture ? 1.0F : -1.0F;
    // Maps logical units to -1..1 as position * xy + zw. With a size of 800 by 600, the point
    // (400, 150) becomes (0, 0.5) on the screen and (0, -0.5) in a target, whose top row is thus
    // stored first.
    glUniform4f(program.projection, 2 / width, flip * 2 / height, -1, -flip);
    if (call.picture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, call.picture->handle().texture);
        glUniform1i(program.texture, 0);
    }
    if (call.effect) {
        setEffect(program, *call.effect);
    }
    return program;
}

// Uniforms go to the program in use, so `use` calls this only after `glUseProgram`.
void GlDevice::setEffect(const Program& program, const ShaderEffect& effect) {
    if (effect.kind == ShaderEffect::Kind::ColorMatrix) {
        // The effect's matrix has four rows of five numbers, the fifth being added as an offset.
        // The uniform is stored by columns, and OpenGL ES 2 cannot transpose it on upload, so it
        // is done here: row 1, column 2 moves from `matrix[7]` to `columns[9]`.
        std::array<GLfloat, 16> columns{};
        std::array<GLfloat, 4> offset{};
        for (std::size_t row = 0; row < 4; ++row) {
            for (std::size_t column = 0; column < 4; ++column) {
                columns[column * 4 + row] = effect.matrix[row * 5 + column];
            }
            offset[row] = effect.matrix[row * 5 + 4];
        }
        glUniformMatrix4fv(program.matrix, 1, GL_FALSE, columns.data());
        glUniform4fv(program.offset, 1, offset.data());
        return;
    }
    glUniform2f(program.step, static_cast<float>(effect.step.x), static_cast<float>(effect.step.y));
    glUniform3f(program.tint, channel(effect.tint, 16), channel(effect.tint, 8),
                channel(effect.tint, 0));
    glUniform1f(program.tinted, effect.tinted ? 1.0F : 0.0F);
    glUniform1f(program.strength, static_cast<float>(effect.strength));
}

void GlDevice::setBlend(BlendMode mode) {
    const auto [source, destination] = factorsOf(mode);
    glBlendFunc(source, destination);
}

void GlDevice::setScissor(const std::optional<PixelRectangle>& scissor) {
    if (!scissor) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // `glScissor` counts from the first stored row, which is the bottom one on the screen. With a
    // height of 600, a rectangle at y 50 that is 100 high starts at 450; in a target y stays as it
    // is.
    const int y = _target.picture ? scissor->y : _target.pixelHeight - scissor->y - scissor->height;
    glScissor(scissor->x, y, scissor->width, scissor->height);
}

void GlDevice::draw(const DrawCall& call) {
    if (call.vertices.empty()) {
        return;
    }
    if (call.picture) {
        prepare(*call.picture);
    }
    use(call);
    setBlend(call.blend);
    setScissor(call.scissor);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Replaces the whole store of the buffer at each draw. The attribute pointers from `setUp`
    // refer to the buffer by name and to offsets in it, so they stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(call.vertices.size_bytes()),
                 call.vertices.data(), GL_STREAM_DRAW);
    drawQuads(call.vertices.size() / 4);
}

void GlDevice::drawQuads(std::size_t quads) {
    if (!_drawsOnCpu) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * INDICES_A_QUAD),
                       GL_UNSIGNED_SHORT, nullptr);
        return;
    }
    // Flushing each part sets the rasteriser's threads to it while this one transforms the next.
    for (std::size_t first = 0; first < quads; first += QUADS_A_PART) {
        const std::size_t part = std::min(QUADS_A_PART, quads - first);
        // The offset into the index buffer is in bytes. 10000 quads go as 4096, 4096 and 1808, and
        // the second part starts at 4096 * 6 * 2 = 49152.
        const std::size_t offset = first * INDICES_A_QUAD * sizeof(GLushort);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part * INDICES_A_QUAD), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(offset));
        // The last part is not flushed here; that is left to whatever ends the frame.
        if (first + part < quads) {
            glFlush();
        }
    }
}

void GlDevice::finish() {
    glFinish();
}

Bitmap GlDevice::readPixels() {
    Bitmap picture(_target.pixelWidth, _target.pixelHeight);
    // A target without area is returned as an empty bitmap before OpenGL is asked for anything.
    if (picture.isEmpty()) {
        return picture;
    }
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.pixels.data());
    if (!_target.picture) {
        // The screen's rows come from the bottom.
        const std::size_t row = static_cast<std::size_t>(picture.width) * Bitmap::BYTES_PER_PIXEL;
        std::vector<std::uint8_t> swap(row);
        // Swaps rows from both ends towards the middle. With 5 rows, 0 and 4 then 1 and 3 change
        // places, and row 2 stays.
        for (int top = 0, bottom = picture.height - 1; top < bottom; ++top, --bottom) {
            std::memcpy(swap.data(), picture.at(0, top), row);
            std::memcpy(picture.at(0, top), picture.at(0, bottom), row);
            std::memcpy(picture.at(0, bottom), swap.data(), row);
        }
    }
    return picture;
}

} // namespace engine
