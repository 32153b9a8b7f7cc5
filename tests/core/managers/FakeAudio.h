/*
 * Plays sounds without a device by keeping a table of voices and scheduling their ends on the
 * clock. Decoding turns a length into a sound id, playing turns that id into a voice id, and the
 * voice stays in the table until it is stopped or its scheduled end removes it. Both kinds of id
 * start at 1, which leaves 0 to mean that there is none. Each accepted play is also logged with
 * its options for tests to inspect.
 */
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Actor.h"
#include "engine/host/Audio.h"

namespace core {

/// Audio that keeps its voices by the clock and remembers every play. A "file" is its length in
/// milliseconds, in decimal text; anything else is damaged.
class FakeAudio : public engine::Audio {
public:
    struct Play {
        engine::SoundId sound;
        engine::PlayOptions options;
    };

    void decode(engine::Bytes encoded,
                engine::Callback<const engine::Result<engine::SoundId>&> done) override {
        // Text that doesn't start with a number reads as 0, so it gets no id and is reported as
        // damaged on a later turn.
        const double length = std::atof(engine::textOf(encoded).c_str());
        const engine::SoundId id = length > 0 ? ++_lastSound : 0;
        if (id != 0) {
            _lengths[id] = length;
        }
        scope.after(0, [id, done] {
            if (id == 0) {
                done(engine::Failure{.kind = engine::Failure::Kind::Damaged});
            } else {
                done(id);
            }
        });
    }
    // Voices already playing carry their own copy of the length, so they continue. New plays of
    // this sound are turned down.
    void release(engine::SoundId sound) override { _lengths.erase(sound); }
    double duration(engine::SoundId sound) const override {
        const auto found = _lengths.find(sound);
        return found == _lengths.end() ? 0 : found->second;
    }

    engine::VoiceId play(engine::SoundId sound, const engine::PlayOptions& options) override {
        // An unknown or released sound yields voice 0 and leaves no entry in the log.
        if (!_lengths.contains(sound)) {
            return 0;
        }
        plays.push_back({sound, options});
        const engine::VoiceId id = ++_lastVoice;
        Voice& voice = _voices[id];
        voice.startedAt = engine::Clock::current().now();
        voice.options = options;
        voice.volume = options.volume;
        voice.length = _lengths[sound];
        // With 0 or fewer loops no end is scheduled, and the voice lasts until stop() is called.
        if (options.loops > 0) {
            // Lengths and starts are in milliseconds, the scheduler takes seconds. A sound of 1000
            // played twice from 250 ends after 1750 milliseconds, passed on as 1.75.
            const double playing = voice.length * options.loops - options.start;
            voice.end = scope.after(playing / 1000, [this, id] {
                // The callback is copied first because erasing the voice destroys its options.
                // Erasing before the call means that finished() already sees the voice as gone and
                // may start another.
                const engine::Callback<> finished = _voices[id].options.finished;
                _voices.erase(id);
                finished();
            });
        }
        return id;
    }
    void stop(engine::VoiceId voice) override {
        if (const auto found = _voices.find(voice); found != _voices.end()) {
            // Without the cancel, the scheduled end would still fire, and its lookup by [] would
            // create an empty voice under the old id. Stopping doesn't call finished.
            found->second.end.cancel();
            _voices.erase(found);
        }
    }
    bool isPlaying(engine::VoiceId voice) const override { return _voices.contains(voice); }
    double position(engine::VoiceId id) const override {
        const auto found = _voices.find(id);
        if (found == _voices.end()) {
            // A voice that has ended gives -1, which can't be confused with position 0 at the
            // start of a sound.
            return -1;
        }
        const Voice& voice = found->second;
        // Elapsed time is added to the starting point and wrapped at the length: started at 250 in
        // a sound of 1000, a voice is at 150 after 900 milliseconds.
        const double played = voice.options.start +
                              static_cast<double>(engine::Clock::current().now() - voice.startedAt);
        return std::fmod(played, voice.length);
    }
    double volume(engine::VoiceId voice) const override {
        const auto found = _voices.find(voice);
        return found == _voices.end() ? 0 : found->second.volume;
    }
    // Changes the live voice alone; the logged play keeps the volume it was started with.
    void setVolume(engine::VoiceId voice, double volume) override {
        if (const auto found = _voices.find(voice); found != _voices.end()) {
            found->second.volume = volume;
        }
    }
    // Muting is merely remembered per category. Voices go on and keep their volumes, and the
    // master volume is likewise just stored.
    void setMuted(engine::SoundCategory category, bool muted) override { _muted[category] = muted; }
    bool isMuted(engine::SoundCategory category) const override {
        const auto found = _muted.find(category);
        return found != _muted.end() && found->second;
    }
    void setMasterVolume(double volume) override { _masterVolume = volume; }
    double masterVolume() const override { return _masterVolume; }
    bool hasDevice() const override { return false; }

    int voiceCount() const { return static_cast<int>(_voices.size()); }

    std::vector<Play> plays;
    engine::Scope scope;

private:
    struct Voice {
        engine::PlayOptions options;
        std::int64_t startedAt = 0;
        double volume = 1;
        double length = 0;
        engine::Scheduled end;
    };

    std::map<engine::SoundId, double> _lengths;
    std::map<engine::VoiceId, Voice> _voices;
    std::map<engine::SoundCategory, bool> _muted;
    engine::SoundId _lastSound = 0;
    engine::VoiceId _lastVoice = 0;
    double _masterVolume = 1;
};

} // namespace core
