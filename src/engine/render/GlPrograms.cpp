/*
 * Holds the shader sources and turns a pair of them into a linked program. Vertex and fragment
 * shaders are joined by the varyings `vUv` and `vColor`, so a fragment shader that reads `vColor`
 * needs `VERTEX`, not `PLAIN_VERTEX`. Colours come in and go out premultiplied in all of them.
 * Compile errors are only logged; whether a program is usable is decided by its linking.
 */
#include "engine/render/GlPrograms.h"

#include <string>

#include <GLES2/gl2.h>

#include "engine/base/Console.h"

namespace engine {
namespace {

// Gives the shader's name even if it did not compile. The program it is attached to then fails to
// link, and `build` reports that with 0.
GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // Room for 1024 characters; OpenGL cuts a longer log to fit.
        std::string log(1024, '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Console::log("A shader does not compile: " + log);
    }
    return shader;
}

} // namespace

// `uProjection` holds the scale in xy and the shift in zw, which `GlDevice::use` works out for the
// bound target.
const char* const GlPrograms::VERTEX = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec4 uProjection;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uProjection.xy + uProjection.zw, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
})";

// Must place vertices exactly as `VERTEX` does, since the choice between the two depends only on
// whether a draw is tinted.
const char* const GlPrograms::PLAIN_VERTEX = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
uniform vec4 uProjection;
varying vec2 vUv;
void main() {
    gl_Position = vec4(aPosition * uProjection.xy + uProjection.zw, 0.0, 1.0);
    vUv = aUv;
})";

const char* const GlPrograms::COLOR_FRAGMENT = R"(
precision mediump float;
varying vec4 vColor;
void main() {
    gl_FragColor = vColor;
})";

// Texture and vertex colour are both premultiplied, and so is their product: half-transparent
// white, 0.5 in all four channels, halves the texel's colour and alpha alike.
const char* const GlPrograms::TEXTURE_FRAGMENT = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
})";

const char* const GlPrograms::PLAIN_TEXTURE_FRAGMENT = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(uTexture, vUv);
})";

// The matrix works on the straight colour, which is then premultiplied again.
const char* const GlPrograms::COLOR_MATRIX_FRAGMENT = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform mat4 uMatrix;
uniform vec4 uOffset;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vec4 color = texture2D(uTexture, vUv);
    if (color.a > 0.0) {
        color.rgb /= color.a;
    }
    color = clamp(uMatrix * color + uOffset, 0.0, 1.0);
    gl_FragColor = vec4(color.rgb * color.a, color.a) * vColor;
})";

// Nine taps of a Gaussian of two taps' deviation; tinted, only the alpha is kept.
const char* const GlPrograms::BLUR_FRAGMENT = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform vec2 uStep;
uniform vec3 uTint;
uniform float uTinted;
uniform float uStrength;
varying vec2 vUv;
varying vec4 vColor;
vec4 pair(float taps) {
    return texture2D(uTexture, vUv + uStep * taps) + texture2D(uTexture, vUv - uStep * taps);
}
void main() {
    vec4 sum = texture2D(uTexture, vUv) * 0.2270270;
    sum += pair(1.0) * 0.1945946;
    sum += pair(2.0) * 0.1216216;
    sum += pair(3.0) * 0.0540541;
    sum += pair(4.0) * 0.0162162;
    float alpha = min(sum.a * uStrength, 1.0);
    gl_FragColor = mix(sum, vec4(uTint * alpha, alpha), uTinted) * vColor;
})";

unsigned GlPrograms::build(const char* vertex, const char* fragment) {
    const GLuint program = glCreateProgram();
    const GLuint vertexShader = compile(GL_VERTEX_SHADER, vertex);
    const GLuint fragmentShader = compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // Locations take effect only at linking, so they are bound before it. They have to match the
    // attribute pointers set once in `GlDevice::setUp`, which serve every program. Binding a name
    // the shader lacks, as `aColor` in the plain one, does no harm.
    glBindAttribLocation(program, POSITION, "aPosition");
    glBindAttribLocation(program, UV, "aUv");
    glBindAttribLocation(program, COLOR, "aColor");
    glLinkProgram(program);
    // The shaders are still attached, so OpenGL only marks them and frees them when the program is
    // deleted.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        Console::log("A shader program does not link");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace engine
