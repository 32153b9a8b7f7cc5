#pragma once

#include <string_view>

#include "engine/base/Actor.h"
#include "engine/data/Value.h"

namespace fendle {

/// Decides which music plays: the menu track outside a level and the game track during one.
/// It owns the player's two sound settings, music and sound effects on or off, applies them to
/// the sounds manager and keeps them in the active account's local record.
///
/// A track is started only when it is neither playing nor muted, so a muted track that plays on
/// is never restarted; turning music off keeps a track running unheard. The track of the moment
/// is the game track while the game model has a level started, so a level that has ended but
/// whose closing animation still runs already counts as over.
class SoundsMap : public engine::Actor {
public:
    static constexpr std::string_view MENU_MUSIC = "menuMusic";
    static constexpr std::string_view GAME_MUSIC = "gameMusic";
    static constexpr std::string_view MENU_MUSIC_FILE = "/assets/sounds/music/menuMusic.mp3";
    static constexpr std::string_view GAME_MUSIC_FILE = "/assets/sounds/music/gameMusic.mp3";
    static constexpr std::string_view SOUNDS_PACKAGE = "/assets/sounds/Sounds";
    /// The record's keys of the two settings.
    static constexpr std::string_view MUSIC_KEY = "music";
    static constexpr std::string_view SOUNDS_KEY = "sounds";

    static inline double MUSIC_VOLUME = 1;
    /// The game data's SOUNDS section: the sounds to take from the package.
    static inline engine::Value SOUNDS_CATALOG;

    /// Listens on the game's dispatcher at once.
    SoundsMap();

    /// Loads the two tracks and the sound package, plays the track of the moment and applies
    /// the settings. A second call loads nothing again.
    void loadSounds();

    bool musicActive() const;
    bool soundsActive() const;

private:
    void ensurePlaying(std::string_view track);
    void ensureStateTrack();
    void onStartGame();
    void onEndGame();
    void onToggleMusic();
    void onToggleSounds();
    void store(std::string_view key, bool value);
    bool stored(std::string_view key) const;
};

} // namespace fendle
