/*
 * Keeps sounds and their voices in two maps and works out from the clock alone where each voice
 * stands. A decoded sound gets an id, play makes a voice of it, and a voice with a loop count
 * schedules its own end. Derived backends follow through the on... hooks, which are called as the
 * maps and gains change. Muting and master volume do not alter a voice's own volume; they enter
 * when its gain is computed.
 */
#include "hosts/common/SilentAudio.h"

#include <algorithm>
#include <cmath>

#include "hosts/common/Later.h"

namespace hosts {

using engine::Clock;

void SilentAudio::decode(engine::Bytes encoded,
                         engine::Callback<const engine::Result<engine::SoundId>&> done) {
    auto pcm = decodeSound(encoded);
    if (!pcm) {
        later(std::move(done), engine::Result<engine::SoundId>(pcm.failure()));
        return;
    }
    // Ids count up from 1 and are not reused, so 0 is free to mean "no voice" in play.
    _sounds[++_lastSound] = std::move(pcm).value();
    onLoad(_lastSound, _sounds[_lastSound]);
    later(std::move(done), engine::Result<engine::SoundId>(_lastSound));
}

void SilentAudio::release(engine::SoundId sound) {
    // The ids are gathered first because stop erases from _voices, which would invalidate the
    // loop's iterator.
    std::vector<engine::VoiceId> playing;
    for (const auto& [id, voice] : _voices) {
        if (voice.sound == sound) {
            playing.push_back(id);
        }
    }
    for (const engine::VoiceId id : playing) {
        stop(id);
    }
    // By now the sound's voices have stopped, so a backend can drop its samples with no voice left
    // on them.
    onRelease(sound);
    _sounds.erase(sound);
}

double SilentAudio::duration(engine::SoundId sound) const {
    const Pcm* pcm = pcmOf(sound);
    return pcm ? pcm->milliseconds() : 0;
}

const Pcm* SilentAudio::pcmOf(engine::SoundId sound) const {
    const auto found = _sounds.find(sound);
    return found == _sounds.end() ? nullptr : &found->second;
}

engine::VoiceId SilentAudio::play(engine::SoundId sound, const engine::PlayOptions& options) {
    if (!pcmOf(sound)) {
        return 0;
    }
    const engine::VoiceId id = ++_lastVoice;
    Voice& voice = _voices[id];
    voice.sound = sound;
    voice.options = options;
    voice.options.start = std::clamp(options.start, 0.0, duration(sound));
    voice.volume = options.volume;
    voice.startedAt = Clock::current().now();
    if (options.loops > 0) {
        // With a 3000 ms sound, start 1000 and 2 loops, the end comes after 2000 * 2 / 1000 = 4
        // seconds. A count of 0 or less schedules no end, and the voice stays until stop or
        // release.
        voice.end = after(loopLength(voice) * options.loops / 1000, [this, id] { finish(id); });
    }
    onStart(id, voice);
    return id;
}

double SilentAudio::loopLength(const Voice& voice) const {
    return duration(voice.sound) - voice.options.start;
}

void SilentAudio::finish(engine::VoiceId id) {
    // Copied out because stop destroys the voice that holds it. The callback runs last, when the
    // voice is already gone; a plain stop does not call it.
    const auto finished = _voices[id].options.finished;
    stop(id);
    finished();
}

void SilentAudio::stop(engine::VoiceId id) {
    const auto found = _voices.find(id);
    if (found != _voices.end()) {
        found->second.end.cancel();
        _voices.erase(found);
        onStop(id);
    }
}

bool SilentAudio::isPlaying(engine::VoiceId voice) const {
    return _voices.count(voice) != 0;
}

double SilentAudio::position(engine::VoiceId id) const {
    const auto found = _voices.find(id);
    if (found == _voices.end()) {
        return -1;
    }
    const Voice& voice = found->second;
    const double length = loopLength(voice);
    const auto played = static_cast<double>(Clock::current().now() - voice.startedAt);
    // Each loop begins again at the start offset, not at 0: with start 1000 and a loop of 2000,
    // 4500 ms played gives 1000 + 500 = 1500. The length test avoids fmod by zero when start is at
    // the sound's end.
    return voice.options.start + (length > 0 ? std::fmod(played, length) : 0);
}

double SilentAudio::volume(engine::VoiceId id) const {
    const auto found = _voices.find(id);
    return found == _voices.end() ? -1 : found->second.volume;
}

void SilentAudio::setVolume(engine::VoiceId id, double volume) {
    const auto found = _voices.find(id);
    if (found != _voices.end()) {
        found->second.volume = std::clamp(volume, 0.0, 1.0);
        onGainChange(id, gainOf(found->second));
    }
}

void SilentAudio::setMuted(engine::SoundCategory category, bool muted) {
    (category == engine::SoundCategory::Music ? _isMusicMuted : _areSoundsMuted) = muted;
    onAllGainsChange();
}

bool SilentAudio::isMuted(engine::SoundCategory category) const {
    return category == engine::SoundCategory::Music ? _isMusicMuted : _areSoundsMuted;
}

void SilentAudio::setMasterVolume(double volume) {
    _masterVolume = std::clamp(volume, 0.0, 1.0);
    onAllGainsChange();
}

double SilentAudio::gainOf(const Voice& voice) const {
    return isMuted(voice.options.category) ? 0 : voice.volume * _masterVolume;
}

void SilentAudio::onAllGainsChange() {
    for (const auto& [id, voice] : _voices) {
        onGainChange(id, gainOf(voice));
    }
}

} // namespace hosts
