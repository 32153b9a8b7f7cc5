#include <memory>

#include "engine/render/GlDevice.h"
#include "fendle/GameApp.h"
#include "fendle/GameBase.h"
#include "fendle/config/SetupMap.h"
#include "hosts/browser/BrowserPage.h"
#include "hosts/browser/BrowserProgram.h"

int main() {
    // The program lives as long as its page, which never returns to here.
    auto* program = new hosts::BrowserProgram();
    program->run([] {
        // The build's settings come with its page, which the game server writes.
        const auto page = hosts::BrowserPage::settings();
        fendle::SetupMap::loadSettings(fendle::SetupMap::Settings(page.begin(), page.end()));
        // The web build: the game's program as it is, with no environment of its own.
        auto game = std::make_unique<fendle::GameBase>(std::make_unique<engine::GlDevice>(),
                                                       fendle::GameApp::programSetup());
        game->start();
        return game;
    });
    return 0;
}
