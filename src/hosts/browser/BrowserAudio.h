#pragma once

#include <array>
#include <map>

#include "engine/host/Audio.h"

namespace engine {

/// Sound through Web Audio.
///
/// Browsers keep a page silent until the player first clicks, taps or types. Until then music is
/// held and begins at that moment, while effects, which would all sound at once, are dropped:
/// their play gives no voice.
class BrowserAudio : public Audio {
public:
    BrowserAudio();
    ~BrowserAudio() override;
    BrowserAudio(const BrowserAudio&) = delete;
    BrowserAudio& operator=(const BrowserAudio&) = delete;

    void decode(Bytes encoded, Callback<const Result<SoundId>&> done) override;
    void release(SoundId sound) override;
    double duration(SoundId sound) const override;

    VoiceId play(SoundId sound, const PlayOptions& options) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    double volume(VoiceId voice) const override;
    void setVolume(VoiceId voice, double volume) override;

    void setMuted(SoundCategory category, bool muted) override;
    bool isMuted(SoundCategory category) const override;
    void setMasterVolume(double volume) override;
    double masterVolume() const override { return _masterVolume; }

    bool hasDevice() const override { return _hasDevice; }

    /// From the page's script.
    static void decoded(int request, SoundId sound, double milliseconds);
    static void finished(VoiceId voice);

private:
    struct Voice {
        SoundId sound;
        double volume;
        Callback<> finished;
    };

    static inline BrowserAudio* _instance = nullptr;
    bool _hasDevice = false;
    std::map<int, Callback<const Result<SoundId>&>> _decoding;
    int _nextRequest = 1;
    std::map<SoundId, double> _durations;
    std::map<VoiceId, Voice> _voices;
    VoiceId _nextVoice = 1;
    std::array<bool, 2> _muted{};
    double _masterVolume = 1;
};

} // namespace engine
