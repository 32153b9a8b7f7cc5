/*
 * Finds a picture's size from the first bytes of its file and refuses pictures that are unknown,
 * empty or too large. The signature picks the format, and the format's reader takes the numbers
 * from its own places in the header. Each read checks the length of the data, so a file that is
 * cut short yields no size. `refusePicture` then turns a missing or unfit size into a failure.
 */
#include "hosts/common/PictureSize.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace hosts {
namespace {

/// Reads whole numbers out of the header, as nothing where the file ends first.
class Header {
public:
    // Keeps a reference, so the bytes must outlive the header.
    explicit Header(const engine::Bytes& bytes) : _bytes(bytes) {}

    // The text's length comes from strlen, so a signature with a zero byte in it would be compared
    // only up to there.
    bool has(std::size_t at, const char* text) const {
        const std::size_t length = std::strlen(text);
        return at + length <= _bytes.size() && std::memcmp(&_bytes[at], text, length) == 0;
    }
    std::optional<std::uint32_t> big(std::size_t at, int bytes) const {
        return read(at, bytes, false);
    }
    std::optional<std::uint32_t> little(std::size_t at, int bytes) const {
        return read(at, bytes, true);
    }

private:
    // The most significant byte is taken first, from whichever end holds it. The bytes 01 02 read
    // as 258 big-endian and as 513 little-endian. More than four bytes would not fit the result.
    std::optional<std::uint32_t> read(std::size_t at, int bytes, bool littleEndian) const {
        if (at + static_cast<std::size_t>(bytes) > _bytes.size()) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            const int place = littleEndian ? bytes - 1 - i : i;
            value = value << 8U | _bytes[at + static_cast<std::size_t>(place)];
        }
        return value;
    }

    const engine::Bytes& _bytes;
};

// `plus` serves formats that store each side less one.
std::optional<PictureSize> sized(std::optional<std::uint32_t> width,
                                 std::optional<std::uint32_t> height, std::uint32_t plus = 0) {
    if (!width || !height) {
        return std::nullopt;
    }
    return PictureSize{static_cast<int>(*width + plus), static_cast<int>(*height + plus)};
}

std::optional<PictureSize> pngSize(const Header& header) {
    // The signature takes 8 bytes, and the first chunk's length and type 4 each; then come width
    // and height.
    constexpr std::size_t WIDTH_AT = 16;
    return sized(header.big(WIDTH_AT, 4), header.big(WIDTH_AT + 4, 4));
}

/// The frame header of a JPEG follows any number of other segments.
std::optional<PictureSize> jpegSize(const Header& header) {
    constexpr std::uint32_t MARKER = 0xff;
    // Skips the two bytes that open the file.
    std::size_t at = 2;
    for (;;) {
        const auto marker = header.big(at, 1);
        const auto kind = header.big(at + 1, 1);
        const auto length = header.big(at + 2, 2);
        // A length counts its own two bytes, so less than 2 is damaged.
        if (!marker || !kind || !length || *marker != MARKER || *length < 2) {
            return std::nullopt;
        }
        // These three codes lie within the range of frame headers but mark other segments.
        const bool isFrame =
            *kind >= 0xc0 && *kind <= 0xcf && *kind != 0xc4 && *kind != 0xc8 && *kind != 0xcc;
        if (isFrame) {
            // The marker, length and sample precision take five bytes; the height comes before the
            // width.
            return sized(header.big(at + 7, 2), header.big(at + 5, 2));
        }
        // The marker's two bytes are not part of the length: a segment at 2 with length 16 leads
        // to 20.
        at += 2 + *length;
    }
}

std::optional<PictureSize> webpSize(const Header& header) {
    constexpr std::uint32_t FOURTEEN_BITS = 0x3fff;
    if (header.has(12, "VP8 ")) {
        // The chunk's data starts at 20; a three-byte frame tag and a three-byte start code
        // precede the sizes. The top two bits of each size hold a scale, hence the mask.
        const auto width = header.little(26, 2);
        const auto height = header.little(28, 2);
        if (!width || !height) {
            return std::nullopt;
        }
        return sized(*width & FOURTEEN_BITS, *height & FOURTEEN_BITS);
    }
    if (header.has(12, "VP8L")) {
        // One signature byte at 20 comes first. Then width and height, each less one, share the
        // bits: 639 in the low fourteen and 479 in the next mean 640 by 480.
        const auto bits = header.little(21, 4);
        if (!bits) {
            return std::nullopt;
        }
        return sized(*bits & FOURTEEN_BITS, (*bits >> 14U) & FOURTEEN_BITS, 1);
    }
    if (header.has(12, "VP8X")) {
        // Flags fill bytes 20 to 23; each side less one follows in three bytes.
        return sized(header.little(24, 3), header.little(27, 3), 1);
    }
    return std::nullopt;
}

} // namespace

std::optional<PictureSize> declaredPictureSize(const engine::Bytes& encoded) {
    const Header header(encoded);
    if (header.has(0, "\x89PNG\r\n\x1a\n")) {
        return pngSize(header);
    }
    if (header.has(0, "\xff\xd8")) {
        return jpegSize(header);
    }
    if (header.has(0, "GIF87a") || header.has(0, "GIF89a")) {
        return sized(header.little(6, 2), header.little(8, 2));
    }
    // The four bytes between the two words hold the file's length and are not compared.
    if (header.has(0, "RIFF") && header.has(8, "WEBP")) {
        return webpSize(header);
    }
    return std::nullopt;
}

std::optional<engine::Failure> refusePicture(const engine::Bytes& encoded) {
    const auto size = declaredPictureSize(encoded);
    if (!size) {
        return engine::Failure::damaged("not a PNG, JPEG, GIF or WebP picture");
    }
    // A side too large for an int turns negative in the conversion, so the lower bound catches it.
    // A side of 8192 passes and 8193 doesn't.
    if (size->width < 1 || size->height < 1 || size->width > MAX_PICTURE_SIDE ||
        size->height > MAX_PICTURE_SIDE) {
        return engine::Failure::damaged("a picture of " + std::to_string(size->width) + " by " +
                                        std::to_string(size->height) + " pixels");
    }
    return std::nullopt;
}

} // namespace hosts
