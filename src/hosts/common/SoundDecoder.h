#pragma once

#include <cstdint>
#include <vector>

#include "engine/host/Bytes.h"
#include "engine/host/Result.h"

namespace hosts {

/// A sound as samples: 16 bits, channels interleaved.
struct Pcm {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::int64_t frames() const {
        return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
    }
    double milliseconds() const {
        return sampleRate > 0 ? static_cast<double>(frames()) * 1000 / sampleRate : 0;
    }
};

/// Decodes a whole sound file from memory: WAV, Ogg, FLAC or MP3, told by its content.
engine::Result<Pcm> decodeSound(const engine::Bytes& encoded);

} // namespace hosts
