#pragma once

#include <GLES2/gl2.h>

#include "engine/host/App.h"
#include "hosts/browser/DemoProbes.h"

namespace engine {

/// A stand-in for the game while there is none: it clears to the board's colour and draws one
/// square that glides toward wherever the pointer last was, so that a drag shows on screen.
/// It also lets the page try the host's services (`DemoProbes`). The game's own root takes
/// its place.
class DemoApp : public App {
public:
    DemoApp();

    void resize(Point pixels, double density) override;
    void frame() override;
    void pointer(const PointerInput& input) override;
    void wheel(const WheelInput&) override {}
    void key(const KeyInput&) override {}
    void text(const TextInput&) override {}
    void activate(bool) override {}
    void restoreGraphics() override;

private:
    void makeGraphics();
    void moveSquare(double seconds);
    void drawSquare();

    DemoProbes _probes;
    GLuint _program = 0;
    GLuint _corners = 0;
    GLint _placeUniform = -1;
    Point _pixels;
    double _density = 1;
    Point _square;
    Point _target;
};

} // namespace engine
