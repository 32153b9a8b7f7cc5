/*
 * Turns bytes from the system's random source into hexadecimal text or an evenly spread number;
 * both methods draw through one helper, which throws when the source fails.
 */
#include "server/SecureRandom.h"

#include <cerrno>
#include <stdexcept>
#include <vector>

#include <sys/random.h>

namespace server {
namespace {

void fill(void* buffer, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        // The call may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // runs until the buffer is full.
        const ssize_t got = getrandom(bytes, size, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("the system's random source failed");
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
}

} // namespace

std::string SecureRandom::hex(std::size_t byteCount) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::vector<unsigned char> bytes(byteCount);
    fill(bytes.data(), bytes.size());
    std::string text;
    text.reserve(byteCount * 2);
    for (const unsigned char byte : bytes) {
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 0xf];
    }
    return text;
}

std::uint64_t SecureRandom::below(std::uint64_t bound) {
    // This also keeps a bound of 0 away from the remainders below.
    if (bound <= 1) {
        return 0;
    }
    // Draws that fall in the incomplete last round of the range are drawn again.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t draw = 0;
    // For a bound of 10 the limit ends in 610, and the six highest draws, ending in 610 to 615,
    // are repeated. Each remainder then has equally many draws behind it.
    do {
        fill(&draw, sizeof draw);
    } while (draw >= limit);
    return draw % bound;
}

} // namespace server
