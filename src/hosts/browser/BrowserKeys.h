#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/host/Input.h"

/// How the browser's key names become the program's keys and typed text.
namespace hosts::browser_keys {

/// The key that edits or confirms text, by the browser's name of the key ("Backspace", "Enter").
engine::KeyInput::Key keyOf(std::string_view name);

/// The text that a key press types: its name when that is one character and no shortcut is held
/// ("a", "é", "€", " "), nothing for named keys ("Shift", "ArrowLeft") and shortcuts.
std::optional<std::string> typedText(std::string_view name, bool shortcutHeld);

/// Notches of a wheel turn, positive away from the player, from the browser's delta and its unit:
/// 0 for pixels, 1 for lines, 2 for pages.
double wheelNotches(double deltaY, int deltaMode);

} // namespace hosts::browser_keys
