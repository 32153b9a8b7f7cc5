#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace server {

/// Ids, passwords, tokens and keys, drawn from the system's random source and never from a
/// seeded sequence.
class SecureRandom {
public:
    /// That many random bytes, as lower-case hexadecimal.
    static std::string hex(std::size_t byteCount);
    /// A whole number from 0 to `bound` - 1, without the bias of a plain remainder.
    static std::uint64_t below(std::uint64_t bound);
};

} // namespace server
