#include "engine/data/Zlib.h"

#include <cstdlib>
#include <limits>
#include <memory>

// Only the zlib parts of the two libraries are built, and only for this file, so that another
// room may build the whole of either without a clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_ZLIB
#define STBI_SUPPORT_ZLIB
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace engine {
namespace {

/// Compression level of the deflate data, out of 1 to 9 (and more, for a slower search).
constexpr int QUALITY = 8;
/// A first guess at how much larger the inflated bytes are.
constexpr int GUESSED_RATIO = 4;
constexpr std::size_t HEADER_SIZE = 2;
constexpr std::size_t CHECK_SIZE = 4;

std::uint32_t adler32(std::span<const std::uint8_t> bytes) {
    constexpr std::uint32_t MODULUS = 65521;
    // The sums stay within 32 bits for this many bytes between two reductions.
    constexpr std::size_t RUN = 5552;
    std::uint32_t low = 1;
    std::uint32_t high = 0;
    while (!bytes.empty()) {
        const std::size_t run = std::min(RUN, bytes.size());
        for (const std::uint8_t byte : bytes.first(run)) {
            low += byte;
            high += low;
        }
        low %= MODULUS;
        high %= MODULUS;
        bytes = bytes.subspan(run);
    }
    return high << 16 | low;
}

std::uint32_t storedCheck(std::span<const std::uint8_t> stream) {
    const auto check = stream.last(CHECK_SIZE);
    return std::uint32_t{check[0]} << 24 | std::uint32_t{check[1]} << 16 |
           std::uint32_t{check[2]} << 8 | check[3];
}

struct FreeMemory {
    void operator()(void* memory) const { std::free(memory); }
};

} // namespace

Result<Bytes> Zlib::inflate(std::span<const std::uint8_t> stream) {
    if (stream.size() < HEADER_SIZE + CHECK_SIZE) {
        return Failure{"the zlib stream ends too soon"};
    }
    if (stream.size() > std::numeric_limits<int>::max() / GUESSED_RATIO) {
        return Failure{"the zlib stream is too long"};
    }
    const int size = static_cast<int>(stream.size());
    int inflatedSize = 0;
    // The decoder grows its output as it goes; deflate data cannot grow much more than a
    // thousandfold, so the memory it takes is bounded by the stream's length.
    const std::unique_ptr<char, FreeMemory> inflated(
        stbi_zlib_decode_malloc_guesssize_headerflag(reinterpret_cast<const char*>(stream.data()),
                                                     size, size * GUESSED_RATIO, &inflatedSize, 1));
    if (!inflated) {
        return Failure{std::string("the zlib stream is damaged: ") + stbi_failure_reason()};
    }
    const auto* first = reinterpret_cast<const std::uint8_t*>(inflated.get());
    Bytes bytes(first, first + inflatedSize);
    if (adler32(bytes) != storedCheck(stream)) {
        return Failure{"the zlib stream fails its check"};
    }
    return bytes;
}

Bytes Zlib::deflate(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        // The encoder's stream for nothing would not read back: one empty, final stored block.
        return {0x78, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01};
    }
    int deflatedSize = 0;
    // The encoder takes a pointer to writable bytes but only reads them.
    const std::unique_ptr<unsigned char, FreeMemory> deflated(
        stbi_zlib_compress(const_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                           &deflatedSize, QUALITY));
    return {deflated.get(), deflated.get() + deflatedSize};
}

} // namespace engine
