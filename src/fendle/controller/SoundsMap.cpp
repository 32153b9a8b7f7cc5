/*
 * Switches the music between the menu and level tracks on dispatcher events and keeps the two
 * sound settings in step with the sounds manager. Settings flow both ways: loadSounds turns the
 * stored flags into mutes, while the toggle handlers flip the manager first and store what it then
 * reports. Each start of a track goes through ensurePlaying, which leaves a playing or muted track
 * alone.
 */
#include "fendle/controller/SoundsMap.h"

#include <string>

#include "core/events/SoundEvent.h"
#include "core/managers/SoundsManager.h"
#include "core/managers/StorageManager.h"
#include "fendle/Context.h"
#include "fendle/events/GameEvent.h"
#include "fendle/model/GameModel.h"

namespace fendle {

namespace {

/// A loop count that the sounds manager plays without end.
constexpr int ENDLESS = 0;

} // namespace

SoundsMap::SoundsMap() {
    engine::EventDispatcher* root = Context::dispatcher();
    listen(root, GameEvent::START_GAME, [this] { onStartGame(); });
    listen(root, GameEvent::END_GAME, [this] { onEndGame(); });
    listen(root, core::SoundEvent::TOGGLE_MUSIC, [this] { onToggleMusic(); });
    listen(root, core::SoundEvent::TOGGLE_SOUNDS, [this] { onToggleSounds(); });
}

void SoundsMap::loadSounds() {
    core::SoundsManager& sounds = Context::soundsManager();
    sounds.loadSound(std::string(MENU_MUSIC), std::string(MENU_MUSIC_FILE));
    sounds.loadSound(std::string(GAME_MUSIC), std::string(GAME_MUSIC_FILE));
    sounds.addCategory(std::string(core::SoundsManager::MUSIC_CATEGORY),
                       {std::string(MENU_MUSIC), std::string(GAME_MUSIC)});
    // Started before the mute below, because ensurePlaying refuses a muted track; the other way
    // round, a player with music off would have no track running unheard.
    ensureStateTrack();
    if (!musicActive()) {
        sounds.muteSound(true, core::SoundsManager::MUSIC_CATEGORY);
    }
    sounds.loadSoundsPackage(std::string(SOUNDS_PACKAGE),
                             {this,
                              [this] {
                                  if (!soundsActive()) {
                                      Context::soundsManager().muteSound(
                                          true, core::SoundsManager::SOUNDS_CATEGORY);
                                  }
                              }},
                             SOUNDS_CATALOG);
}

bool SoundsMap::musicActive() const {
    return stored(MUSIC_KEY);
}

bool SoundsMap::soundsActive() const {
    return stored(SOUNDS_KEY);
}

void SoundsMap::ensurePlaying(std::string_view track) {
    core::SoundsManager& sounds = Context::soundsManager();
    if (!sounds.isPlaying(track) && !sounds.isMute(track)) {
        sounds.playSound(track, MUSIC_VOLUME, 0, ENDLESS);
    }
}

void SoundsMap::ensureStateTrack() {
    ensurePlaying(Context::gameModel().started() ? GAME_MUSIC : MENU_MUSIC);
}

// With music off the game track is muted and does not start, yet the menu track still stops, so no
// track runs until onToggleMusic calls ensureStateTrack.
void SoundsMap::onStartGame() {
    ensurePlaying(GAME_MUSIC);
    Context::soundsManager().stopSound(MENU_MUSIC);
}

void SoundsMap::onEndGame() {
    ensurePlaying(MENU_MUSIC);
    Context::soundsManager().stopSound(GAME_MUSIC);
}

void SoundsMap::onToggleMusic() {
    core::SoundsManager& sounds = Context::soundsManager();
    sounds.toggleSound(core::SoundsManager::MUSIC_CATEGORY);
    // Read back after the flip, so that the record follows the manager's own state: muted is
    // stored as false.
    store(MUSIC_KEY, !sounds.isMute(core::SoundsManager::MUSIC_CATEGORY));
    ensureStateTrack();
}

void SoundsMap::onToggleSounds() {
    core::SoundsManager& sounds = Context::soundsManager();
    sounds.toggleSound(core::SoundsManager::SOUNDS_CATEGORY);
    store(SOUNDS_KEY, !sounds.isMute(core::SoundsManager::SOUNDS_CATEGORY));
}

void SoundsMap::store(std::string_view key, bool value) {
    core::StorageManager& storage = Context::storageManager();
    engine::Value record = storage.getUserData();
    record.set(key, value);
    storage.flushData();
}

// An absent key counts as on: a record without "music" gives true, and loadSounds then leaves the
// music unmuted.
bool SoundsMap::stored(std::string_view key) const {
    const engine::Value record = Context::storageManager().getUserData();
    const engine::Value* value = record.find(key);
    return value == nullptr || value->asBool();
}

} // namespace fendle
