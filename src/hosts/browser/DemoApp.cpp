/*
 * Draws a single gliding square with plain OpenGL ES 2 calls. The first `resize` centres the
 * square and makes the GL objects, so it must come before `frame`. Pointer input sets only the
 * target or the hand; each frame then moves the square part of the way and paints it. Positions
 * are kept in drawable pixels from the top left and turned into clip space only when drawn.
 */
#include "hosts/browser/DemoApp.h"

#include <algorithm>
#include <cmath>

#include "engine/host/Host.h"
#include "engine/time/Clock.h"

namespace hosts {
namespace {

constexpr engine::Color BOARD = 0x563d92;
constexpr float SQUARE_RED = 1.0F;
constexpr float SQUARE_GREEN = 0.824F;
constexpr float SQUARE_BLUE = 0.122F;
/// In logical points.
constexpr double SQUARE_SIDE = 60;
/// The share of the way to its target that the square covers in one second.
constexpr double GLIDE_RATE = 8;
constexpr double COLOUR_STEPS = 255.0;

// Each corner is -1 or 1 on either axis, so multiplying it by the half side and adding the centre
// gives the square's corner without a matrix.
const char* const VERTEX_SHADER = R"(
attribute vec2 corner;
uniform vec4 place; // centre and half side, in clip space
void main() {
    gl_Position = vec4(place.xy + corner * place.zw, 0.0, 1.0);
}
)";

const char* const FRAGMENT_SHADER = R"(
precision mediump float;
uniform vec3 colour;
void main() {
    gl_FragColor = vec4(colour, 1.0);
}
)";

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

float channel(engine::Color color, int shift) {
    // Shifts the wanted byte down and scales it to 0 to 1: for 0x563d92 and a shift of 16 this is
    // 0x56, or 86 / 255, about 0.337.
    return static_cast<float>(static_cast<double>((color >> shift) & 0xff) / COLOUR_STEPS);
}

} // namespace

DemoApp::DemoApp() {
    _probes.expose();
}

void DemoApp::resize(engine::Point pixels, double density) {
    // Sizes of zero mean that none has arrived yet. Later resizes leave the square, its target and
    // the GL objects as they are.
    const bool isFirst = _pixels.x == 0 && _pixels.y == 0;
    _pixels = pixels;
    _density = density;
    if (isFirst) {
        _square = _target = pixels / 2;
        makeGraphics();
    }
}

void DemoApp::restoreGraphics() {
    // Objects of a lost context are gone with it, so new ones are made and the old names simply
    // overwritten.
    makeGraphics();
}

void DemoApp::makeGraphics() {
    _program = glCreateProgram();
    glAttachShader(_program, compile(GL_VERTEX_SHADER, VERTEX_SHADER));
    glAttachShader(_program, compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
    // A bound location takes effect at linking, so this must come before it. `drawSquare` counts
    // on `corner` being attribute 0.
    glBindAttribLocation(_program, 0, "corner");
    glLinkProgram(_program);
    _placeUniform = glGetUniformLocation(_program, "place");

    // Ordered for a triangle strip: the first three corners make one triangle, and the fourth
    // completes the square with the last two.
    static constexpr float CORNERS[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &_corners);
    glBindBuffer(GL_ARRAY_BUFFER, _corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(CORNERS), CORNERS, GL_STATIC_DRAW);
}

void DemoApp::pointer(const engine::PointerInput& input) {
    using Phase = engine::PointerInput::Phase;
    // Movement without a press concerns just the hand; the other phases fall through and move the
    // target.
    if (input.phase == Phase::Hover || input.phase == Phase::Left) {
        showHandOverSquare(input.phase == Phase::Hover ? input.position : engine::Point{-1, -1});
        return;
    }
    _target = input.position;
}

void DemoApp::showHandOverSquare(engine::Point pointer) {
    // The side is in logical points but positions are in drawable pixels: at a density of 2 the
    // half side is 60 pixels.
    const double half = SQUARE_SIDE * _density / 2;
    const engine::Point offset = pointer - _square;
    const bool isOver = std::abs(offset.x) <= half && std::abs(offset.y) <= half;
    // Calls the page only when the answer changes, not on each movement of the mouse.
    if (isOver != _isHandShown) {
        _isHandShown = isOver;
        engine::Host::current().page().call("handCursor", {isOver ? "true" : "false"});
    }
}

void DemoApp::frame() {
    moveSquare(1 / engine::Clock::current().frameRate());
    glViewport(0, 0, static_cast<GLsizei>(_pixels.x), static_cast<GLsizei>(_pixels.y));
    glClearColor(channel(BOARD, 16), channel(BOARD, 8), channel(BOARD, 0), 1);
    glClear(GL_COLOR_BUFFER_BIT);
    drawSquare();
}

void DemoApp::moveSquare(double seconds) {
    // At 30 frames a second the share is 8 / 30, about 0.27 of the remaining way per frame. The
    // cap matters below 8 frames a second, where the square would otherwise overshoot its target.
    _square = engine::interpolate(_square, _target, std::min(1.0, seconds * GLIDE_RATE));
}

void DemoApp::drawSquare() {
    if (_pixels.x <= 0 || _pixels.y <= 0) {
        return;
    }
    const engine::Point half = engine::Point{SQUARE_SIDE, SQUARE_SIDE} * (_density / 2);
    glUseProgram(_program);
    // Clip space runs from -1 to 1 with y upward, so x = 0 becomes -1 and y = 0 becomes 1. The
    // half sides are doubled because that range is 2 wide: 30 pixels of 800 become 0.075.
    glUniform4f(_placeUniform, static_cast<float>(_square.x / _pixels.x * 2 - 1),
                static_cast<float>(1 - _square.y / _pixels.y * 2),
                static_cast<float>(half.x / _pixels.x * 2),
                static_cast<float>(half.y / _pixels.y * 2));
    glUniform3f(glGetUniformLocation(_program, "colour"), SQUARE_RED, SQUARE_GREEN, SQUARE_BLUE);
    glBindBuffer(GL_ARRAY_BUFFER, _corners);
    glEnableVertexAttribArray(0);
    // The null pointer means offset 0 in the buffer bound to GL_ARRAY_BUFFER, which is why the
    // buffer is bound first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace hosts
