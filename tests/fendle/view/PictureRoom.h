#pragma once

#include <filesystem>
#include <string>

#include "playtest/Showroom.h"

namespace fendle {

/// The game as the gallery shows it, for a test that looks at a picture of it: the content
/// build's package, a regular player part-way along the map, and a game server of its own.
struct PictureRoom {
    explicit PictureRoom(playtest::Layout layout)
        : room({.layout = layout, .assets = TEST_ASSETS_FOLDER}), started(room.start()) {
        // The map's own pop-ups (the send-lives panel, for a player with friends) go first.
        constexpr double MAP_POP_UPS = 1;
        room.run(MAP_POP_UPS);
        room.closePopUps();
    }

    /// Leaves the frame beside the test program's folder as NAME.LAYOUT.png, for a person to
    /// look at.
    bool keep(const std::string& name) {
        std::filesystem::create_directories(TEST_PICTURE_FOLDER);
        const std::string file =
            name + "." + std::string(playtest::layoutName(room.options().layout)) + ".png";
        return playtest::Showroom::writePng(room.picture(),
                                            std::filesystem::path(TEST_PICTURE_FOLDER) / file);
    }

    playtest::Showroom room;
    bool started;
};

constexpr playtest::Layout EVERY_LAYOUT[] = {playtest::Layout::Web, playtest::Layout::Landscape,
                                             playtest::Layout::Portrait};

} // namespace fendle
