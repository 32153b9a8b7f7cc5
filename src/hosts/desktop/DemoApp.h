#pragma once

#include "engine/host/App.h"

namespace hosts {

/// A stand-in for the game until it exists: the board's colour with a square that circles on
/// it and jumps to where the player presses. It proves the window, the input and the pictures.
class DemoApp : public engine::App {
public:
    ~DemoApp() override;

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
    void releaseGraphics();

    engine::Point _pixels;
    engine::Point _centre;
    unsigned _program = 0;
    unsigned _corners = 0;
    int _offset = -1;
    int _scale = -1;
    int _color = -1;
};

} // namespace hosts
