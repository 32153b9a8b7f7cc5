#pragma once

#include <map>
#include <optional>

#include "engine/base/Actor.h"
#include "engine/host/Audio.h"
#include "hosts/common/SoundDecoder.h"

namespace hosts {

/// Audio that keeps every voice by the clock and makes no sound: where there is no device, and
/// under virtual time. A backend that is heard derives from it and follows its voices.
class SilentAudio : public engine::Audio, protected engine::Actor {
public:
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
    bool hasDevice() const override { return false; }

    /// The voices that play now.
    int voiceCount() const { return static_cast<int>(_voices.size()); }

protected:
    struct Voice {
        engine::SoundId sound = 0;
        engine::PlayOptions options;
        std::int64_t startedAt = 0;
        double volume = 1;
        engine::Scheduled end;
    };

    /// What is heard of a voice: its volume through its category's mute and the master volume.
    double gainOf(const Voice& voice) const;
    const Pcm* pcmOf(engine::SoundId sound) const;

    virtual void onLoad(engine::SoundId, const Pcm&) {}
    virtual void onRelease(engine::SoundId) {}
    virtual void onStart(engine::VoiceId, const Voice&) {}
    virtual void onStop(engine::VoiceId) {}
    virtual void onGainChange(engine::VoiceId, double) {}
    void onAllGainsChange();

private:
    double loopLength(const Voice& voice) const;
    void finish(engine::VoiceId voice);

    std::map<engine::SoundId, Pcm> _sounds;
    std::map<engine::VoiceId, Voice> _voices;
    engine::SoundId _lastSound = 0;
    engine::VoiceId _lastVoice = 0;
    double _masterVolume = 1;
    bool _isMusicMuted = false;
    bool _areSoundsMuted = false;
};

} // namespace hosts
