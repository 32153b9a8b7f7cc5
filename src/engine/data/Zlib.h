#pragma once

#include <cstdint>
#include <span>

#include "engine/data/Result.h"
#include "engine/data/Value.h"

namespace engine {

/// Streams in the zlib format: a two-byte header, deflate data and an Adler-32 check, as the
/// game-data file is stored.
class Zlib {
public:
    /// The stream must fill the bytes exactly, and its check must match what it inflates to.
    static Result<Bytes> inflate(std::span<const std::uint8_t> stream);
    static Bytes deflate(std::span<const std::uint8_t> bytes);
};

} // namespace engine
