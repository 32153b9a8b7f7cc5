#pragma once

#include <map>

#include "hosts/common/SilentAudio.h"

namespace hosts {

/// Audio heard through OpenAL. The voices keep their time by the clock as silent audio does;
/// this only makes them heard. Without a device it is silent audio.
class OpenAlAudio : public SilentAudio {
public:
    OpenAlAudio();
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    bool hasDevice() const override { return _context != nullptr; }

protected:
    void onLoad(engine::SoundId sound, const Pcm& pcm) override;
    void onRelease(engine::SoundId sound) override;
    void onStart(engine::VoiceId id, const Voice& voice) override;
    void onStop(engine::VoiceId id) override;
    void onGainChange(engine::VoiceId id, double gain) override;

private:
    struct Source {
        unsigned source = 0;
        /// A buffer of this voice alone, when it starts inside its sound.
        unsigned ownBuffer = 0;
    };

    unsigned bufferOf(const Pcm& pcm, std::int64_t firstFrame) const;

    void* _device = nullptr;
    void* _context = nullptr;
    std::map<engine::SoundId, unsigned> _buffers;
    std::map<engine::VoiceId, Source> _sources;
};

} // namespace hosts
