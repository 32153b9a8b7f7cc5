/*
 * Decodes a sound held in memory into 16-bit interleaved samples through libsndfile. decodeSound
 * opens the bytes through a set of callbacks that treat them as a file, and readSamples then pulls
 * blocks of frames until the sound ends or breaks a limit. Failures of either step come back as
 * Damaged.
 */
#include "hosts/common/SoundDecoder.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include <sndfile.h>

namespace hosts {
namespace {

constexpr int MAX_CHANNELS = 8;
constexpr int MAX_SAMPLE_RATE = 384000;
/// The longest piece of music is a few minutes; a quarter of an hour leaves room.
constexpr int MAX_SECONDS = 15 * 60;
constexpr sf_count_t BLOCK_FRAMES = 16384;

/// Lets the decoder read from memory as from a file.
struct MemoryFile {
    // Only a reference, so the encoded bytes must outlive the decoder's handle.
    const engine::Bytes& bytes;
    sf_count_t offset = 0;

    static sf_count_t length(void* file) {
        return static_cast<sf_count_t>(static_cast<MemoryFile*>(file)->bytes.size());
    }

    static sf_count_t seek(sf_count_t offset, int whence, void* file) {
        auto& self = *static_cast<MemoryFile*>(file);
        const sf_count_t base = whence == SEEK_CUR   ? self.offset
                                : whence == SEEK_END ? length(file)
                                                     : 0;
        // The clamp keeps the offset within the bytes, so that read never computes a negative
        // remainder. In a file of 100 bytes, SEEK_END with -10 gives 90 and with +10 gives 100.
        self.offset = std::clamp<sf_count_t>(base + offset, 0, length(file));
        return self.offset;
    }

    static sf_count_t read(void* buffer, sf_count_t count, void* file) {
        auto& self = *static_cast<MemoryFile*>(file);
        // Near the end fewer bytes are given than asked for, and 0 at the end itself, which the
        // library takes as end of file.
        const sf_count_t taken = std::min(count, length(file) - self.offset);
        std::memcpy(buffer, self.bytes.data() + self.offset, static_cast<std::size_t>(taken));
        self.offset += taken;
        return taken;
    }

    static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t tell(void* file) { return static_cast<MemoryFile*>(file)->offset; }
};

engine::Failure damaged(std::string message) {
    return {.kind = engine::Failure::Kind::Damaged, .message = std::move(message)};
}

/// Reads block by block up to the longest sound the game plays: a header's frame count is only
/// an estimate for some formats, and a damaged one may claim any size.
engine::Result<Pcm> readSamples(SNDFILE* sound, const SF_INFO& info) {
    // Checked before the block is allocated, since its size is multiplied by the header's channel
    // count.
    if (info.channels < 1 || info.channels > MAX_CHANNELS || info.samplerate < 1 ||
        info.samplerate > MAX_SAMPLE_RATE) {
        return damaged("a sound of " + std::to_string(info.channels) + " channels at " +
                       std::to_string(info.samplerate) + " Hz");
    }
    // At 44100 Hz this is 39,690,000 frames, whatever the number of channels.
    const sf_count_t mostFrames = static_cast<sf_count_t>(info.samplerate) * MAX_SECONDS;
    Pcm pcm{.sampleRate = info.samplerate, .channels = info.channels};
    std::vector<std::int16_t> block(static_cast<std::size_t>(BLOCK_FRAMES * info.channels));
    for (;;) {
        // The call counts frames, not samples: a full stereo block is 16384 frames but 32768
        // values, hence the multiplication by channels when they are copied.
        const sf_count_t read = sf_readf_short(sound, block.data(), BLOCK_FRAMES);
        if (read <= 0) {
            return pcm;
        }
        // Tested before the block is appended, so the samples kept never exceed the limit.
        if (pcm.frames() + read > mostFrames) {
            return damaged("a sound longer than " + std::to_string(MAX_SECONDS) + " seconds");
        }
        pcm.samples.insert(pcm.samples.end(), block.begin(),
                           block.begin() + static_cast<std::ptrdiff_t>(read * info.channels));
    }
}

} // namespace

engine::Result<Pcm> decodeSound(const engine::Bytes& encoded) {
    MemoryFile file{encoded};
    SF_VIRTUAL_IO io{&MemoryFile::length, &MemoryFile::seek, &MemoryFile::read, &MemoryFile::write,
                     &MemoryFile::tell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sound) {
        // With no handle to ask, a null one makes the library report the error of the failed open.
        return damaged(sf_strerror(nullptr));
    }
    // Each return of readSamples leads back here, so the handle is closed once on success and
    // failure alike.
    auto pcm = readSamples(sound, info);
    sf_close(sound);
    return pcm;
}

} // namespace hosts
