/*
 * Translates what the browser reports about keys and the wheel into the program's terms, using no
 * state: a table lookup, a test for single characters and a unit conversion.
 */
#include "hosts/browser/BrowserKeys.h"

#include <array>
#include <utility>

namespace hosts::browser_keys {
namespace {

using Key = engine::KeyInput::Key;

constexpr std::array<std::pair<std::string_view, Key>, 9> NAMED_KEYS{{
    {"Backspace", Key::Backspace},
    {"Delete", Key::Delete},
    {"ArrowLeft", Key::Left},
    {"ArrowRight", Key::Right},
    {"Home", Key::Home},
    {"End", Key::End},
    {"Enter", Key::Enter},
    {"Escape", Key::Escape},
    {"Tab", Key::Tab},
}};

// What one notch of a wheel moves, in each of the browser's units.
constexpr double PIXELS_PER_NOTCH = 100;
constexpr double LINES_PER_NOTCH = 3;
constexpr int DELTA_IN_PIXELS = 0;
constexpr int DELTA_IN_LINES = 1;

// The length in bytes of the UTF-8 sequence that begins with this byte; 0 for a following byte.
int sequenceLength(unsigned char lead) {
    // The order of the tests matters, since each bound relies on the one before: 0xC3, the lead of
    // "é", passes 0x80 and 0xC0 and stops at 0xE0, giving 2.
    if (lead < 0x80) {
        return 1;
    }
    if (lead < 0xC0) {
        return 0;
    }
    if (lead < 0xE0) {
        return 2;
    }
    return lead < 0xF0 ? 3 : 4;
}

} // namespace

engine::KeyInput::Key keyOf(std::string_view name) {
    for (const auto& [keyName, key] : NAMED_KEYS) {
        if (keyName == name) {
            return key;
        }
    }
    return Key::Other;
}

std::optional<std::string> typedText(std::string_view name, bool shortcutHeld) {
    if (shortcutHeld || name.empty()) {
        return std::nullopt;
    }
    // The name is text when its first character fills it: "é" has 2 bytes and length 2, while
    // "Shift" has 5 bytes and length 1. A stray following byte gives 0, which no name that gets
    // here can match.
    const auto length =
        static_cast<std::size_t>(sequenceLength(static_cast<unsigned char>(name[0])));
    if (length != name.size()) {
        return std::nullopt;
    }
    return std::string(name);
}

double wheelNotches(double deltaY, int deltaMode) {
    // The browser counts downward scrolling as positive, hence the sign: 100 pixels or 3 lines
    // down are both -1.
    if (deltaMode == DELTA_IN_PIXELS) {
        return -deltaY / PIXELS_PER_NOTCH;
    }
    if (deltaMode == DELTA_IN_LINES) {
        return -deltaY / LINES_PER_NOTCH;
    }
    return -deltaY;
}

} // namespace hosts::browser_keys
