// The test scene in its own page, for comparing its pictures with the desktop's. The page
// names how many frames to run once the scene is ready (`frames`); the program then holds
// still, tells the page `testsceneHeld(frames, pieceX, pieceY)`, and runs more frames when the
// page calls back `testscene.frames` with a number.
#include <charconv>
#include <memory>
#include <string>

#include "engine/base/Numbers.h"
#include "engine/base/Owner.h"
#include "engine/host/Host.h"
#include "engine/render/GlDevice.h"
#include "hosts/browser/BrowserProgram.h"
#include "tests/scene/TestScene.h"

namespace {

constexpr int DEFAULT_FRAMES = 60;
constexpr const char* GRAPHICS_FOLDER = "/assets/graphics/web";

int framesAsked(const std::string& text) {
    int frames = 0;
    std::from_chars(text.data(), text.data() + text.size(), frames);
    return frames > 0 ? frames : DEFAULT_FRAMES;
}

} // namespace

int main() {
    // All of it lives as long as its page, which never returns to here.
    auto* program = new hosts::BrowserProgram();
    auto* owner = new engine::Owner();
    program->runSteadily();
    program->run([program, owner] {
        auto scene = std::make_unique<testscene::TestScene>(std::make_unique<engine::GlDevice>(),
                                                            GRAPHICS_FOLDER);
        testscene::TestScene* shown = scene.get();
        auto& page = engine::Host::current().page();
        const auto held = [shown](int frames) {
            const engine::Point piece = shown->pieceCentre();
            engine::Host::current().page().call(
                "testsceneHeld", {std::to_string(frames), engine::numberToText(piece.x),
                                  engine::numberToText(piece.y)});
        };
        page.expose("testscene.frames",
                    {owner, [program, held](const std::vector<std::string>& values) {
                         program->holdAfter(framesAsked(values.empty() ? "" : values[0]), held);
                     }});
        const auto parameters = page.launchParameters();
        const auto frames = parameters.find("frames");
        const int first = framesAsked(frames == parameters.end() ? "" : frames->second);
        scene->start([program, held, first] { program->holdAfter(first, held); });
        return scene;
    });
    return 0;
}
