#pragma once

#include <string_view>

namespace core {

/// Plays the game's sounds by name.
class SoundsManager {
public:
    virtual ~SoundsManager() = default;
    virtual void playSound(std::string_view name, double volume) = 0;
};

} // namespace core
