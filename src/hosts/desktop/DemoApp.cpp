/*
 * Draws a square that circles a movable centre, using OpenGL ES 2. A frame makes the program and
 * buffer if there are none, clears the screen, takes the angle from the clock and draws one strip.
 * Pointer input moves the centre, and resize supplies the pixel size by which positions and
 * lengths are scaled. All of it except pointer needs a current GL context, the destructor included
 * once graphics exist.
 */
#include "hosts/desktop/DemoApp.h"

#include <array>
#include <cmath>

#include <GLES2/gl2.h>

#include "engine/time/Clock.h"

namespace hosts {
namespace {

constexpr engine::Color BOARD = 0x563d92;
constexpr engine::Color SQUARE = 0xffd21f;
constexpr double SQUARE_SIDE = 96;
constexpr double CIRCLE_RADIUS = 120;
constexpr double SECONDS_PER_TURN = 4;

constexpr const char* VERTEX_SHADER = R"(
attribute vec2 corner;
uniform vec2 offset;
uniform vec2 scale;
void main() {
    gl_Position = vec4(corner * scale + offset, 0.0, 1.0);
}
)";

constexpr const char* FRAGMENT_SHADER = R"(
precision mediump float;
uniform vec4 color;
void main() {
    gl_FragColor = color;
}
)";

// Picks one byte of an 0xRRGGBB colour as 0 to 1: shift 8 of 0xffd21f is 0xd2, so 210 / 255, about
// 0.82.
float channel(engine::Color color, int shift) {
    return static_cast<float>((color >> shift) & 0xff) / 255.0f;
}

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

} // namespace

DemoApp::~DemoApp() {
    releaseGraphics();
}

void DemoApp::resize(engine::Point pixels, double) {
    _pixels = pixels;
    glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
}

void DemoApp::restoreGraphics() {
    // The old objects went with the old context; their names mean nothing now.
    _program = 0;
    _corners = 0;
    makeGraphics();
}

void DemoApp::makeGraphics() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, VERTEX_SHADER);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    // A binding takes effect only at the next link, so it must come before glLinkProgram. Frame
    // relies on corner being attribute 0.
    glBindAttribLocation(_program, 0, "corner");
    glLinkProgram(_program);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    _offset = glGetUniformLocation(_program, "offset");
    _scale = glGetUniformLocation(_program, "scale");
    _color = glGetUniformLocation(_program, "color");

    // Bottom left, bottom right, top left, top right: the order in which a triangle strip fills
    // the square.
    constexpr std::array<GLfloat, 8> corners = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &_corners);
    glBindBuffer(GL_ARRAY_BUFFER, _corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
}

void DemoApp::releaseGraphics() {
    if (_program) {
        glDeleteProgram(_program);
        glDeleteBuffers(1, &_corners);
        // The zero makes a second release do nothing and tells the next frame to build the objects
        // again.
        _program = 0;
    }
}

void DemoApp::pointer(const engine::PointerInput& input) {
    if (input.phase == engine::PointerInput::Phase::Began ||
        input.phase == engine::PointerInput::Phase::Moved) {
        _centre = input.position;
    }
}

void DemoApp::frame() {
    if (!_program) {
        makeGraphics();
    }
    // A centre equal to a default Point counts as unset and becomes the middle of the screen. Once
    // set, it stays where it is when the size changes.
    if (_centre == engine::Point{}) {
        _centre = _pixels / 2;
    }
    glClearColor(channel(BOARD, 16), channel(BOARD, 8), channel(BOARD, 0), 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Both sizes are divisors below, so an empty surface is only cleared.
    if (_pixels.x <= 0 || _pixels.y <= 0) {
        return;
    }
    // At 1000 ms this is 0.25 of a turn, which puts the square 120 pixels below the centre, as y
    // grows downwards here.
    const double turn =
        static_cast<double>(engine::Clock::current().now()) / 1000 / SECONDS_PER_TURN;
    const engine::Point at =
        _centre + engine::Point{std::cos(turn * 2 * engine::PI), std::sin(turn * 2 * engine::PI)} *
                      CIRCLE_RADIUS;
    glUseProgram(_program);
    // Pixels become clip coordinates from -1 to 1, with y turned over because clip space points
    // up. At 800 by 600, the point (600, 150) becomes (0.5, 0.5).
    glUniform2f(_offset, static_cast<GLfloat>(at.x / _pixels.x * 2 - 1),
                static_cast<GLfloat>(1 - at.y / _pixels.y * 2));
    // The corners span 2 units and so does clip space, so side / width gives a square 96 pixels
    // wide.
    glUniform2f(_scale, static_cast<GLfloat>(SQUARE_SIDE / _pixels.x),
                static_cast<GLfloat>(SQUARE_SIDE / _pixels.y));
    glUniform4f(_color, channel(SQUARE, 16), channel(SQUARE, 8), channel(SQUARE, 0), 1);
    glBindBuffer(GL_ARRAY_BUFFER, _corners);
    glEnableVertexAttribArray(0);
    // The null pointer means offset 0 in the bound buffer, so _corners must be bound first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace hosts
