#pragma once

#include <string_view>

namespace core {

/// Whatever plays the game's sounds by name for the widgets: the sounds manager, or a stand-in.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    /// A volume of 0 keeps the sound's own volume from the catalogue.
    virtual void playSound(std::string_view id, double volume = 0) = 0;
};

} // namespace core
