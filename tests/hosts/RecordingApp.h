#pragma once

#include <string>
#include <vector>

#include "engine/host/App.h"
#include "engine/host/Bytes.h"

namespace hosts {

/// An app that writes down what its host tells it.
struct RecordingApp : engine::App {
    void resize(engine::Point pixels, double) override { sizes.push_back(pixels); }
    void frame() override { ++frames; }
    void pointer(const engine::PointerInput& input) override { pointers.push_back(input); }
    void wheel(const engine::WheelInput& input) override { notches += input.notches; }
    void key(const engine::KeyInput& input) override { keys.push_back(input); }
    void text(const engine::TextInput& input) override { typed += input.text; }
    void activate(bool active) override { activations.push_back(active); }
    void restoreGraphics() override { ++restores; }

    std::vector<engine::Point> sizes;
    std::vector<engine::PointerInput> pointers;
    std::vector<engine::KeyInput> keys;
    std::vector<bool> activations;
    std::string typed;
    double notches = 0;
    int frames = 0;
    int restores = 0;
};

/// A short silent WAV file: 16-bit mono.
inline engine::Bytes silentWav(int sampleRate, int frames) {
    engine::Bytes wav;
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    auto tag = [&](const char* text) { wav.insert(wav.end(), text, text + 4); };
    const auto dataBytes = static_cast<std::uint32_t>(frames * 2);
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(static_cast<std::uint32_t>(sampleRate), 4);
    put(static_cast<std::uint32_t>(sampleRate * 2), 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    wav.resize(wav.size() + dataBytes);
    return wav;
}

} // namespace hosts
