/*
 * Plays sounds through imported browser functions and keeps the records of sounds and voices on
 * this side. decode files its callback under a request number, and the browser's answer comes back
 * through browser_audio_decoded. play files a voice in the same way, and browser_audio_finished
 * closes it. Both ways back are plain functions that reach the object through _instance and do
 * nothing when it is null.
 */
#include "hosts/browser/BrowserAudio.h"

#include <emscripten/emscripten.h>

#include "hosts/common/Later.h"

extern "C" {
int browser_audio_start();
void browser_audio_decode(int request, const std::uint8_t* bytes, int length);
void browser_audio_release(int sound);
int browser_audio_play(int voice, int sound, int category, double volume, double pan, int loops,
                       double start);
void browser_audio_stop(int voice);
double browser_audio_position(int voice);
void browser_audio_set_volume(int voice, double volume);
void browser_audio_set_category_volume(int category, double volume);
void browser_audio_set_master_volume(double volume);
int browser_audio_is_blocked();

// No C++ code calls this function, so EMSCRIPTEN_KEEPALIVE is what keeps it in the build for the
// browser to call.
EMSCRIPTEN_KEEPALIVE void browser_audio_decoded(int request, int sound, double milliseconds) {
    hosts::BrowserAudio::decoded(request, sound, milliseconds);
}

EMSCRIPTEN_KEEPALIVE void browser_audio_finished(int voice) {
    hosts::BrowserAudio::finished(voice);
}
}

namespace hosts {
namespace {

// This number is both the index into _muted and the category sent to the browser, so the two have
// to agree.
int indexOf(engine::SoundCategory category) {
    return category == engine::SoundCategory::Music ? 0 : 1;
}

} // namespace

BrowserAudio::BrowserAudio() : _hasDevice(browser_audio_start() != 0) {
    _instance = this;
}

BrowserAudio::~BrowserAudio() {
    _instance = nullptr;
}

void BrowserAudio::decode(engine::Bytes encoded,
                          engine::Callback<const engine::Result<engine::SoundId>&> done) {
    if (!_hasDevice) {
        // The failure is passed to later and not reported from inside this call.
        later(std::move(done), engine::Result<engine::SoundId>(
                                   engine::Failure{.kind = engine::Failure::Kind::Unsupported,
                                                   .message = "This browser plays no sound"}));
        return;
    }
    const int request = _nextRequest++;
    // The callback is filed before the browser is asked, so that an answer always finds it.
    _decoding[request] = std::move(done);
    browser_audio_decode(request, encoded.data(), static_cast<int>(encoded.size()));
}

void BrowserAudio::decoded(int request, engine::SoundId sound, double milliseconds) {
    if (!_instance) {
        return;
    }
    const auto found = _instance->_decoding.find(request);
    if (found == _instance->_decoding.end()) {
        return;
    }
    const auto done = std::move(found->second);
    // The entry is removed before the callback runs, because the callback may call decode and
    // change the map.
    _instance->_decoding.erase(found);
    if (sound == 0) {
        done(engine::Failure{.kind = engine::Failure::Kind::Damaged, .message = "Not a sound"});
        return;
    }
    // The duration is stored first, since play refuses a sound without one and the callback may
    // want to play it at once.
    _instance->_durations[sound] = milliseconds;
    done(sound);
}

// Stops the voices of this sound before the sound itself is given up. Their finished callbacks are
// dropped without being called.
void BrowserAudio::release(engine::SoundId sound) {
    std::erase_if(_voices, [&](const auto& entry) {
        if (entry.second.sound != sound) {
            return false;
        }
        browser_audio_stop(entry.first);
        return true;
    });
    _durations.erase(sound);
    browser_audio_release(sound);
}

double BrowserAudio::duration(engine::SoundId sound) const {
    const auto found = _durations.find(sound);
    return found == _durations.end() ? 0 : found->second;
}

// Returns 0 when nothing plays. While audio is blocked, a sound effect is refused here, but music
// is still passed on to the browser. A voice is filed only after the browser has accepted it.
engine::VoiceId BrowserAudio::play(engine::SoundId sound, const engine::PlayOptions& options) {
    if (!_durations.contains(sound)) {
        return 0;
    }
    if (options.category == engine::SoundCategory::Sounds && browser_audio_is_blocked()) {
        return 0;
    }
    const engine::VoiceId voice = _nextVoice++;
    if (!browser_audio_play(voice, sound, indexOf(options.category), options.volume, options.pan,
                            options.loops, options.start)) {
        return 0;
    }
    _voices[voice] = {sound, options.volume, options.finished};
    return voice;
}

void BrowserAudio::stop(engine::VoiceId voice) {
    // The record goes first, so a finish reported for this voice finds nothing and its callback
    // does not run.
    if (_voices.erase(voice) > 0) {
        browser_audio_stop(voice);
    }
}

void BrowserAudio::finished(engine::VoiceId voice) {
    if (!_instance) {
        return;
    }
    const auto found = _instance->_voices.find(voice);
    if (found == _instance->_voices.end()) {
        return;
    }
    // Taken out before the erase, so the callback can start a new voice without touching the entry
    // being removed.
    const engine::Callback<> done = std::move(found->second.finished);
    _instance->_voices.erase(found);
    done();
}

bool BrowserAudio::isPlaying(engine::VoiceId voice) const {
    return _voices.contains(voice);
}

double BrowserAudio::position(engine::VoiceId voice) const {
    // -1 stands for a voice that is not playing, as 0 is a real position.
    return isPlaying(voice) ? browser_audio_position(voice) : -1;
}

double BrowserAudio::volume(engine::VoiceId voice) const {
    const auto found = _voices.find(voice);
    return found == _voices.end() ? 0 : found->second.volume;
}

void BrowserAudio::setVolume(engine::VoiceId voice, double volume) {
    if (const auto found = _voices.find(voice); found != _voices.end()) {
        found->second.volume = volume;
        browser_audio_set_volume(voice, volume);
    }
}

// The choice is remembered even without a device, so isMuted still answers. Muting sets the
// category's volume and leaves the volumes of its voices alone.
void BrowserAudio::setMuted(engine::SoundCategory category, bool muted) {
    _muted[indexOf(category)] = muted;
    if (_hasDevice) {
        browser_audio_set_category_volume(indexOf(category), muted ? 0 : 1);
    }
}

bool BrowserAudio::isMuted(engine::SoundCategory category) const {
    return _muted[indexOf(category)];
}

void BrowserAudio::setMasterVolume(double volume) {
    _masterVolume = volume;
    if (_hasDevice) {
        browser_audio_set_master_volume(volume);
    }
}

} // namespace hosts
