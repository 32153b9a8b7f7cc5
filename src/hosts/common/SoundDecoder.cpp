#include "hosts/common/SoundDecoder.h"

#include <algorithm>
#include <cstring>

#include <sndfile.h>

namespace hosts {
namespace {

/// Lets the decoder read from memory as from a file.
struct MemoryFile {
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
        self.offset = std::clamp<sf_count_t>(base + offset, 0, length(file));
        return self.offset;
    }

    static sf_count_t read(void* buffer, sf_count_t count, void* file) {
        auto& self = *static_cast<MemoryFile*>(file);
        const sf_count_t taken = std::min(count, length(file) - self.offset);
        std::memcpy(buffer, self.bytes.data() + self.offset, static_cast<std::size_t>(taken));
        self.offset += taken;
        return taken;
    }

    static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t tell(void* file) { return static_cast<MemoryFile*>(file)->offset; }
};

} // namespace

engine::Result<Pcm> decodeSound(const engine::Bytes& encoded) {
    MemoryFile file{encoded};
    SF_VIRTUAL_IO io{&MemoryFile::length, &MemoryFile::seek, &MemoryFile::read, &MemoryFile::write,
                     &MemoryFile::tell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sound) {
        return engine::Failure{.kind = engine::Failure::Kind::Damaged,
                               .message = sf_strerror(nullptr)};
    }
    Pcm pcm{.sampleRate = info.samplerate, .channels = info.channels};
    pcm.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_short(sound, pcm.samples.data(), info.frames);
    pcm.samples.resize(static_cast<std::size_t>(read * info.channels));
    sf_close(sound);
    return pcm;
}

} // namespace hosts
