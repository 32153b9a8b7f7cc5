#pragma once

#include "engine/base/Callback.h"
#include "engine/host/Bytes.h"
#include "engine/host/Result.h"

namespace engine {

enum class SoundCategory { Music, Sounds };

/// A decoded sound that can be played many times at once.
using SoundId = int;
/// One playing of a sound. 0 is no voice.
using VoiceId = int;

struct PlayOptions {
    /// From 0 to 1.
    double volume = 1;
    /// From -1, the left, to 1, the right.
    double pan = 0;
    /// How many times in all; 0 or less plays until stopped.
    int loops = 1;
    /// Milliseconds into the sound where each loop begins.
    double start = 0;
    SoundCategory category = SoundCategory::Sounds;
    /// Runs when the last loop has played to its end; not after `stop`.
    Callback<> finished;
};

/// Sound playback and mixing.
///
/// Without a device every call still succeeds and every voice runs its course in silence, so
/// that the game cannot tell. A fade is a volume set again on every tick.
class Audio {
public:
    virtual ~Audio() = default;

    /// Decodes a whole file (WAV, Ogg or MP3), told by its content. The answer comes later.
    virtual void decode(Bytes encoded, Callback<const Result<SoundId>&> done) = 0;
    /// Stops its voices and frees it.
    virtual void release(SoundId sound) = 0;
    /// In milliseconds; 0 for a sound that is not loaded.
    virtual double duration(SoundId sound) const = 0;

    /// 0 when the sound is not loaded.
    virtual VoiceId play(SoundId sound, const PlayOptions& options) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    /// Milliseconds into the sound; -1 when the voice is not playing.
    virtual double position(VoiceId voice) const = 0;
    virtual double volume(VoiceId voice) const = 0;
    virtual void setVolume(VoiceId voice, double volume) = 0;

    /// A muted category goes on playing, silently.
    virtual void setMuted(SoundCategory category, bool muted) = 0;
    virtual bool isMuted(SoundCategory category) const = 0;
    /// The volume of everything, from 0 to 1.
    virtual void setMasterVolume(double volume) = 0;
    virtual double masterVolume() const = 0;

    /// Whether anything can be heard at all.
    virtual bool hasDevice() const = 0;
};

} // namespace engine
