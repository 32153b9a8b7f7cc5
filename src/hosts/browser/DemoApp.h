#pragma once

#include <GLES2/gl2.h>

#include "engine/host/App.h"
#include "hosts/browser/DemoProbes.h"

namespace hosts {

/// A stand-in for the game while there is none: it clears to the board's colour and draws one
/// square that glides toward wherever the pointer last was, so that a drag shows on screen; over
/// the square the mouse shows a hand.
/// It also lets the page try the host's services (`DemoProbes`). The game's own root takes
/// its place.
class DemoApp : public engine::App {
public:
    DemoApp();

    void resize(engine::Point pixels, double density) override;
    void frame() override;
    void pointer(const engine::PointerInput& input) override;
    void wheel(const engine::WheelInput&) override {}
    void key(const engine::KeyInput&) override {}
    void text(const engine::TextInput&) override {}
    void activate(bool) override {}
    void restoreGraphics() override;

private:
    void makeGraphics();
    void moveSquare(double seconds);
    void drawSquare();
    void showHandOverSquare(engine::Point pointer);

    DemoProbes _probes;
    GLuint _program = 0;
    GLuint _corners = 0;
    GLint _placeUniform = -1;
    engine::Point _pixels;
    double _density = 1;
    engine::Point _square;
    engine::Point _target;
    bool _isHandShown = false;
};

} // namespace hosts
