#pragma once

#include <array>
#include <map>

#include "engine/host/Audio.h"

namespace hosts {

/// Sound through Web Audio.
///
/// Browsers keep a page silent until the player first clicks, taps or types. Until then music is
/// held and begins at that moment, while effects, which would all sound at once, are dropped:
/// their play gives no voice.
class BrowserAudio : public engine::Audio {
public:
    BrowserAudio();
    ~BrowserAudio() override;
    BrowserAudio(const BrowserAudio&) = delete;
    BrowserAudio& operator=(const BrowserAudio&) = delete;

    void decode(engine::Bytes encoded,
                engine::Callback<const engine::Result<engine::SoundId>&> done) override;
    void release(engine::SoundId sound) override;
    double duration(engine::SoundId sound) const override;

    engine::VoiceId play(engine::SoundId sound, const engine::PlayOptions& options) override;
    void stop(engine::VoiceId voice) override;
    bool isPlaying(engine::VoiceId voice) const override;
    double position(engine::VoiceId voice) const override;
    double volume(engine::VoiceId voice) const override;
    void setVolume(engine::VoiceId voice, double volume) override;

    void setMuted(engine::SoundCategory category, bool muted) override;
    bool isMuted(engine::SoundCategory category) const override;
    void setMasterVolume(double volume) override;
    double masterVolume() const override { return _masterVolume; }

    bool hasDevice() const override { return _hasDevice; }

    /// From the page's script.
    static void decoded(int request, engine::SoundId sound, double milliseconds);
    static void finished(engine::VoiceId voice);

private:
    struct Voice {
        engine::SoundId sound;
        double volume;
        engine::Callback<> finished;
    };

    static inline BrowserAudio* _instance = nullptr;
    bool _hasDevice = false;
    std::map<int, engine::Callback<const engine::Result<engine::SoundId>&>> _decoding;
    int _nextRequest = 1;
    std::map<engine::SoundId, double> _durations;
    std::map<engine::VoiceId, Voice> _voices;
    engine::VoiceId _nextVoice = 1;
    std::array<bool, 2> _muted{};
    double _masterVolume = 1;
};

} // namespace hosts
