// The browser host on its own, in the game's own page, for the browser test: it draws only the
// board's colour, and answers the page's probes of the host's services and of the pointers it
// heard (`HostProbes`).
#include <memory>

#include <GLES2/gl2.h>

#include "engine/host/App.h"
#include "hosts/browser/BrowserProgram.h"
#include "tests/browser/probes/HostProbes.h"

namespace {

constexpr float BOARD_RED = 0x56 / 255.0F;
constexpr float BOARD_GREEN = 0x3d / 255.0F;
constexpr float BOARD_BLUE = 0x92 / 255.0F;

class ProbesApp : public engine::App {
public:
    ProbesApp() { _probes.expose(); }

    void resize(engine::Point pixels, double) override { _pixels = pixels; }
    void frame() override {
        glViewport(0, 0, static_cast<GLsizei>(_pixels.x), static_cast<GLsizei>(_pixels.y));
        glClearColor(BOARD_RED, BOARD_GREEN, BOARD_BLUE, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void pointer(const engine::PointerInput& input) override { _probes.pointer(input); }
    void wheel(const engine::WheelInput&) override {}
    void key(const engine::KeyInput&) override {}
    void text(const engine::TextInput&) override {}
    void activate(bool) override {}
    void restoreGraphics() override {}

private:
    probes::HostProbes _probes;
    engine::Point _pixels;
};

} // namespace

int main() {
    // The program lives as long as its page, which never returns to here.
    auto* program = new hosts::BrowserProgram();
    program->run([] { return std::make_unique<ProbesApp>(); });
    return 0;
}
