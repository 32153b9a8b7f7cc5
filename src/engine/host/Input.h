#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

/// A finger or the mouse, as a host reports it. Positions are in the drawable's pixels, with the
/// origin at its top left.
struct PointerInput {
    enum class Phase {
        Hover, ///< The mouse moves with no button down.
        Began,
        Moved,
        Ended,
        Left, ///< The mouse has left the window.
    };

    /// The mouse is 0; each finger keeps its own number from touching down to lifting off.
    int id = 0;
    Phase phase = Phase::Hover;
    Point position;
};

/// What the host shows for the pointer; `Hidden` where a picture of the game follows it instead.
enum class Cursor { Arrow, Hand, Hidden };

/// A turn of the mouse wheel: positive away from the player, in notches.
struct WheelInput {
    Point position;
    double notches = 0;
};

/// A key that edits or confirms text. Letters arrive as `TextInput`.
struct KeyInput {
    enum class Key { Backspace, Delete, Left, Right, Home, End, Enter, Escape, Tab, Other };
    Key key = Key::Other;
    bool isDown = true;
};

/// Text that the player typed, in UTF-8.
struct TextInput {
    std::string text;
};

} // namespace engine
