#pragma once

#include <string_view>

namespace core {

/// What the widgets and the pop-ups play their sounds through: the sounds manager, or a stand-in
/// in a test.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    /// A volume of 0 keeps the sound's own volume from the catalogue.
    virtual void play(std::string_view id, double volume = 0) = 0;
};

} // namespace core
