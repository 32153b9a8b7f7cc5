/*
 * Starts, pauses, stops, fades and mutes sounds by keeping each `GameSound` in step with the voice
 * it started last. A new play goes through `playSoundRange`, which records its range and loops,
 * and then `start`, which asks the mixer for a voice; a play that comes before decoding waits in
 * `_pendingPlays`. Stops by name, by voice, by a voice that ended and by the tick meet in
 * `stopOne`. Fades and ranges move only on the tick, which `fadeOne` and `start` set going.
 */
#include <algorithm>
#include <memory>

#include "core/managers/MissingNames.h"
#include "core/managers/SoundsManager.h"

namespace core {

// A sound's id is tried before the categories. Members of a category that have no sound are
// skipped, and a name that is neither does nothing.
template <class Action>
void SoundsManager::eachIn(std::string_view idOrCategory, Action action) {
    if (GameSound* sound = find(idOrCategory)) {
        action(*sound);
        return;
    }
    if (const auto members = _categories.find(idOrCategory); members != _categories.end()) {
        // The action may stop sounds, which leaves the category as it is.
        for (const std::string& id : std::vector<std::string>(members->second)) {
            if (GameSound* sound = find(id)) {
                action(*sound);
            }
        }
    }
}

engine::VoiceId SoundsManager::playSound(std::string_view id, double volume, double start,
                                         int loops) {
    return playSoundRange(id, volume, start, -1, loops);
}

engine::VoiceId SoundsManager::playSoundRange(std::string_view id, double volume, double start,
                                              double end, int loops) {
    GameSound* sound = find(id);
    if (sound == nullptr) {
        // The name of a category gives no voice either, but it is known and so is not reported as
        // missing.
        if (category(id) == nullptr) {
            MissingNames::report(MissingNames::Kind::Sound, id);
        }
        return 0;
    }
    // This comes before the muted check, so a synchronized sound that goes on silently still gives
    // its voice. The range, loops and fade of the running play stay untouched.
    if (sound->synchronized && sound->channel != 0) {
        return sound->channel;
    }
    if (sound->muted) {
        return 0;
    }
    // The range and loops are kept in the sound because `followRange` reads them long after this
    // call. Clearing `fading` keeps an earlier fade from lowering the new voice.
    sound->start = start;
    sound->end = end;
    sound->loops = loops <= 0 ? ENDLESS_LOOPS : loops;
    sound->fading = 0;
    if (sound->sound == 0) {
        // One play waits per id: a second one before the stream is decoded replaces the first.
        _pendingPlays.insert_or_assign(std::string(id), PendingPlay{volume, start, end, loops});
        return 0;
    }
    return this->start(*sound, volume != 0 ? volume : sound->volume);
}

// Needs a decoded sound. When the mixer gives no voice, `channel` keeps the value it had.
engine::VoiceId SoundsManager::start(GameSound& sound, double volume) {
    // A range is played once at a time: the tick starts each of its loops again.
    const bool isRange = sound.end != -1;
    const std::string id = sound.id;
    // Only the end of the voice that is followed stops the sound; older ones play out untracked.
    auto started = std::make_shared<engine::VoiceId>(0);
    engine::PlayOptions options{
        .volume = volume,
        .loops = isRange ? 1 : sound.loops,
        .start = sound.start,
        .category = mixerCategoryOf(id),
        .finished = {this, [this, id, started] {
                         // The sound is looked up again by id, as it may be gone by the time the
                         // voice ends. `*started` is still 0 should the mixer call this before
                         // `play` has returned, and such a call is ignored.
                         GameSound* played = find(id);
                         if (played != nullptr && *started != 0 && played->channel == *started) {
                             stopOne(*played);
                         }
                     }}};
    *started = _audio.play(sound.sound, options);
    if (*started == 0) {
        return 0;
    }
    sound.channel = *started;
    if (isRange) {
        startTick();
    }
    return sound.channel;
}

double SoundsManager::pauseSound(std::string_view id) {
    GameSound* sound = find(id);
    if (sound == nullptr || sound->channel == 0) {
        return -1;
    }
    // The position is read while the voice still exists. Unlike `stopOne`, a pause keeps the
    // position and counts off no loop.
    sound->position = _audio.position(sound->channel);
    _audio.stop(sound->channel);
    sound->channel = 0;
    return sound->position;
}

void SoundsManager::resumeSound(std::string_view id) {
    if (const GameSound* sound = find(id)) {
        playSoundRange(id, sound->volume, sound->position, sound->end, sound->loops);
    }
}

void SoundsManager::stopSound(std::string_view idOrCategory) {
    eachIn(idOrCategory, [this](GameSound& sound) { stopOne(sound); });
}

void SoundsManager::stopVoice(engine::VoiceId voice) {
    // Sounds that are not playing have channel 0, so a voice of 0 would match the first of them in
    // the loop below.
    if (voice == 0) {
        return;
    }
    for (auto& [id, sound] : _sounds) {
        if (sound.channel == voice) {
            stopOne(sound);
            return;
        }
    }
    // An older voice of its sound, which no longer follows it.
    _audio.stop(voice);
}

void SoundsManager::stopOne(GameSound& sound) {
    // A play still waiting for its stream is stopped too, or it would start once the stream came.
    _pendingPlays.erase(sound.id);
    if (sound.channel == 0) {
        return;
    }
    // `channel` is already 0 when the mixer's `stop` runs, so a finished callback made from inside
    // it no longer matches and cannot stop the sound twice.
    _audio.stop(std::exchange(sound.channel, 0));
    sound.position = 0;
    // `followRange` relies on this count: a range with 3 loops goes to 2 and 1, starting again
    // each time, and ends at 0 after three plays.
    --sound.loops;
}

void SoundsManager::stopAllSounds() {
    for (auto& [id, sound] : _sounds) {
        stopOne(sound);
    }
}

void SoundsManager::fadeSound(std::string_view idOrCategory, double target, double duration) {
    eachIn(idOrCategory,
           [this, target, duration](GameSound& sound) { fadeOne(sound, target, duration); });
}

void SoundsManager::fadeOne(GameSound& sound, double target, double duration) {
    if (sound.channel == 0) {
        return;
    }
    // The target becomes the sound's own volume, which is where `followFade` ends the fade. A
    // sound that is not playing returned above and keeps its volume.
    sound.volume = target;
    // The step is the whole drop spread over the ticks: from 1 to 0.5 in 1000 ms gives 0.5 * 50 /
    // 1000 = 0.025 on each of 20 ticks.
    sound.fading = (_audio.volume(sound.channel) - target) * TICK_SECONDS * 1000 / duration;
    startTick();
}

void SoundsManager::fadeAllSound() {
    for (auto& [id, sound] : _sounds) {
        fadeOne(sound, 0, 1000);
    }
}

void SoundsManager::startTick() {
    // One tick serves all sounds, so a fade begun during another does not start a second one.
    if (!_tick.isPending()) {
        _tick = every(TICK_SECONDS, [this] { tick(); });
    }
}

void SoundsManager::tick() {
    for (auto& [id, sound] : _sounds) {
        if (sound.channel != 0) {
            followFade(sound);
        }
        // Checked again because `followFade` may just have stopped the sound, leaving no voice
        // whose position could be read.
        if (sound.channel != 0) {
            followRange(sound);
        }
    }
}

void SoundsManager::followFade(GameSound& sound) {
    if (sound.fading <= 0) {
        return;
    }
    const double volume = _audio.volume(sound.channel);
    // A fade to 0 ends here, on the tick after the one that reached silence.
    if (volume <= 0) {
        stopOne(sound);
        return;
    }
    // The last step is cut short at the target, so the volume never passes below it.
    const double lowered = std::max(volume - sound.fading, sound.volume);
    _audio.setVolume(sound.channel, lowered);
    if (lowered <= sound.volume && sound.volume > 0) {
        sound.fading = 0;
    }
}

void SoundsManager::followRange(GameSound& sound) {
    if (sound.end == -1 || _audio.position(sound.channel) <= sound.end) {
        return;
    }
    stopOne(sound);
    if (sound.loops > 0) {
        // A muted sound keeps looping at volume 0, so that un-muting finds a voice to make
        // audible.
        start(sound, sound.muted ? 0 : sound.volume);
    }
}

void SoundsManager::setVolume(double volume, std::string_view idOrCategory) {
    if (idOrCategory.empty()) {
        // Kept apart from the mixer's own value, so that un-muting everything can bring it back.
        _masterVolume = volume;
        _audio.setMasterVolume(volume);
        return;
    }
    eachIn(idOrCategory, [this, volume](GameSound& sound) {
        sound.volume = volume;
        if (sound.channel != 0) {
            _audio.setVolume(sound.channel, volume);
        }
    });
}

void SoundsManager::muteSound(bool muted, std::string_view idOrCategory) {
    if (idOrCategory.empty()) {
        // Everything goes quiet at the mixer; each sound keeps its own flag.
        _audio.setMasterVolume(muted ? 0 : _masterVolume);
        return;
    }
    eachIn(idOrCategory, [this, muted](GameSound& sound) {
        if (sound.channel != 0) {
            _audio.setVolume(sound.channel, muted ? 0 : sound.volume);
        }
        sound.muted = muted;
    });
}

bool SoundsManager::isMute(std::string_view idOrCategory) const {
    if (idOrCategory.empty()) {
        // Silence at the mixer is the only sign of a general mute, so a master volume set to 0
        // counts as muted too.
        return _audio.masterVolume() == 0;
    }
    if (const GameSound* sound = find(idOrCategory)) {
        return sound->muted;
    }
    const auto members = _categories.find(idOrCategory);
    if (members == _categories.end()) {
        return false;
    }
    // One audible member makes the category count as not muted; ids without a sound are passed
    // over, and an empty category counts as muted.
    return std::all_of(members->second.begin(), members->second.end(), [this](const auto& id) {
        const GameSound* sound = find(id);
        return sound == nullptr || sound->muted;
    });
}

void SoundsManager::toggleSound(std::string_view idOrCategory) {
    // A category that is partly muted is first muted as a whole, and the next toggle un-mutes all
    // of it.
    muteSound(!isMute(idOrCategory), idOrCategory);
}

// Without a music category, or for an id outside it, the sound is mixed with the ordinary sounds.
engine::SoundCategory SoundsManager::mixerCategoryOf(std::string_view id) const {
    const auto music = _categories.find(MUSIC_CATEGORY);
    const bool isMusic =
        music != _categories.end() &&
        std::find(music->second.begin(), music->second.end(), id) != music->second.end();
    return isMusic ? engine::SoundCategory::Music : engine::SoundCategory::Sounds;
}

} // namespace core
