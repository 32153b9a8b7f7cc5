#include <memory>

#include "engine/render/GlDevice.h"
#include "fendle/GameApp.h"
#include "fendle/GameBase.h"
#include "hosts/browser/BrowserProgram.h"

int main() {
    // The program lives as long as its page, which never returns to here.
    auto* program = new hosts::BrowserProgram();
    program->run([] {
        // The web build: the game's program as it is, with no environment of its own.
        auto game = std::make_unique<fendle::GameBase>(std::make_unique<engine::GlDevice>(),
                                                       fendle::GameApp::programSetup());
        game->start();
        return game;
    });
    return 0;
}
