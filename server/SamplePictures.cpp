/*
 * Draws a PNG banner in memory for each known sample game. The game's name picks a colour, the
 * colour becomes raw pixel rows, and these are compressed and wrapped in the chunks of a PNG file.
 * Nothing is cached, so each request for a known game draws its picture again.
 */
#include "server/SamplePictures.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <zlib.h>

namespace server {
namespace {

constexpr int WIDTH = SamplePictures::WIDTH;
constexpr int HEIGHT = SamplePictures::HEIGHT;
constexpr int FRAME = 8;
constexpr int CHANNELS = 3;

struct Colour {
    std::uint8_t red, green, blue;
};

struct SampleGame {
    const char* name;
    Colour colour;
};

constexpr std::array<SampleGame, 3> GAMES = {{
    {"sampleGameOne", {214, 92, 64}},
    {"sampleGameTwo", {70, 150, 96}},
    {"sampleGameThree", {72, 108, 190}},
}};

// PNG stores the highest byte first: 300 is 0x012C and becomes 00 00 01 2C.
void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFFU));
    }
}

// The length counts the data alone, while the checksum covers type and data together, which is why
// the two are joined first.
void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type) + data;
    out += typed;
    const auto* bytes = reinterpret_cast<const Bytef*>(typed.data());
    appendBigEndian(out, static_cast<std::uint32_t>(
                             crc32(crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(typed.size()))));
}

/// The banner's rows, each after its filter byte: a frame of the game's colour around a
/// lighter field that darkens towards the bottom.
std::string scanlines(Colour colour) {
    std::string rows;
    rows.reserve(static_cast<std::size_t>(HEIGHT) * (1 + WIDTH * CHANNELS));
    const auto shade = [](std::uint8_t channel, int percent) {
        // The cap keeps a bright channel from wrapping round in its byte: 214 at 140 percent is
        // 299 and becomes 255.
        return static_cast<char>(std::min(255, channel * percent / 100));
    };
    for (int y = 0; y < HEIGHT; ++y) {
        // Filter 0 leaves the row's bytes as they are.
        rows.push_back(0);
        for (int x = 0; x < WIDTH; ++x) {
            const bool frame = x < FRAME || y < FRAME || x >= WIDTH - FRAME || y >= HEIGHT - FRAME;
            // Whole-number division takes the field from 148 percent at row 8 to 93 at row 191, so
            // its lowest rows are darker than the frame.
            const int percent = frame ? 100 : 150 - 60 * y / HEIGHT;
            rows.push_back(shade(colour.red, percent));
            rows.push_back(shade(colour.green, percent));
            rows.push_back(shade(colour.blue, percent));
        }
    }
    return rows;
}

std::string encodePng(Colour colour) {
    std::string header;
    appendBigEndian(header, WIDTH);
    appendBigEndian(header, HEIGHT);
    // Eight bits a channel, red-green-blue, no interlacing.
    header += std::string{8, 2, 0, 0, 0};

    const std::string raw = scanlines(colour);
    // This is the most room the packed data can need. compress2 replaces it with the real length,
    // and the buffer is cut to that so no padding reaches the chunk.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
              Z_BEST_COMPRESSION);
    packed.resize(size);

    std::string png = "\x89PNG\r\n\x1a\n";
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", "");
    return png;
}

} // namespace

std::string SamplePictures::pathOf(const std::string& game) {
    return "/promotions/" + game + ".png";
}

std::optional<std::string> SamplePictures::png(const std::string& game) {
    for (const SampleGame& sample : GAMES) {
        if (game == sample.name) {
            return encodePng(sample.colour);
        }
    }
    return std::nullopt;
}

} // namespace server
