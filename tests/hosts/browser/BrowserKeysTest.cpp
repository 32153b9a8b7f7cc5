#include <gtest/gtest.h>

#include "hosts/browser/BrowserKeys.h"

namespace hosts::browser_keys {
namespace {

using Key = engine::KeyInput::Key;

TEST(BrowserKeys, NamesTheKeysThatEditText) {
    const std::pair<const char*, Key> cases[] = {
        {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},    {"Home", Key::Home},     {"End", Key::End},
        {"Enter", Key::Enter},         {"Escape", Key::Escape}, {"Tab", Key::Tab},
        {"ArrowUp", Key::Other},       {"a", Key::Other},       {"", Key::Other},
    };
    for (const auto& [name, key] : cases) {
        EXPECT_EQ(keyOf(name), key) << name;
    }
}

TEST(BrowserKeys, TypesOneCharacterOfAnyScript) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"a", "a"},           {" ", " "},
        {"é", "é"},           {"€", "€"},
        {"😀", "😀"},           {"Shift", std::nullopt},
        {"F1", std::nullopt}, {"Dead", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_EQ(typedText(name, false), text) << name;
    }
    EXPECT_EQ(typedText("c", true), std::nullopt);
}

TEST(BrowserKeys, OneNotchIsOneClickOfTheWheelInEveryUnit) {
    EXPECT_DOUBLE_EQ(wheelNotches(-100, 0), 1);
    EXPECT_DOUBLE_EQ(wheelNotches(300, 0), -3);
    EXPECT_DOUBLE_EQ(wheelNotches(-3, 1), 1);
    EXPECT_DOUBLE_EQ(wheelNotches(1, 2), -1);
}

} // namespace
} // namespace hosts::browser_keys
