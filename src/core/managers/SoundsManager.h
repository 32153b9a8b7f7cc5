#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/managers/SoundPlayer.h"
#include "engine/base/Actor.h"
#include "engine/data/Value.h"
#include "engine/host/Audio.h"
#include "engine/load/LoadQueue.h"

namespace core {

/// A sound of a loaded package, from which any number of game sounds can be made.
struct SoundDefinition {
    engine::SoundId sound = 0;
};

/// What the sounds manager keeps of one game sound and of what it is doing.
struct GameSound {
    std::string id;
    /// The address of a streamed file; empty for a sound of a package.
    std::string path;
    /// 0 until the sound is decoded.
    engine::SoundId sound = 0;
    /// The voice started last, while it plays; 0 when stopped, paused or finished.
    engine::VoiceId channel = 0;
    double volume = 1;
    bool muted = false;
    /// Plays left of the present play.
    int loops = 1;
    /// Milliseconds.
    double start = 0;
    /// -1 plays to the end.
    double end = -1;
    /// Where the last pause stopped; 0 after a stop.
    double position = 1;
    /// While it plays, a new play gives the voice that runs instead of starting another.
    bool synchronized = true;
    /// The volume step of each tick of a running fade; 0 when none.
    double fading = 0;
};

/// Keeps every sound and piece of music of the game under an id, and plays, pauses, stops,
/// fades, mutes and sets the volume of one sound, of a named category of sounds, or of
/// everything (the empty id).
///
/// Every sound belongs to at most one category: loading puts it in "allSounds", and
/// `addCategory` moves it. A muted sound does not start, and one that plays goes on silently;
/// un-muting gives it its own volume, which need not be the volume it was started at. Fades and
/// the ends of ranges are followed on a tick of 50 ms. Plays of ids that were never loaded, of a
/// category or of a muted sound give no voice, without error.
class SoundsManager : public engine::Actor, public SoundPlayer {
public:
    static constexpr std::string_view SOUNDS_CATEGORY = "allSounds";
    static constexpr std::string_view MUSIC_CATEGORY = "allMusic";
    static constexpr std::string_view BUTTON_SOUND = "buttonSound";
    static constexpr double TICK_SECONDS = 0.05;
    /// A loop count of 0 or less plays this many times, which in practice never ends.
    static constexpr int ENDLESS_LOOPS = 99999;
    static inline int SOUNDS_REV = 0;

    /// Plays through the current host.
    SoundsManager();
    SoundsManager(engine::Audio& audio, engine::LoadQueue::Sources sources);
    ~SoundsManager() override;

    /// An address is streamed from below the base path; a definition comes from a package.
    /// False when the id is a category or already a sound.
    bool loadSound(const std::string& id, const std::variant<std::string, SoundDefinition>& asset,
                   double volume = 1, bool synchronized = false);
    /// Loads the sounds of the package in a folder. With a catalogue (names to `volume` and
    /// `synch`), each name whose file the folder holds; without one, every name of the folder's
    /// index. Then calls `done`; a package that cannot be read calls nothing.
    void loadSoundsPackage(const std::string& address, engine::Callback<> done = nullptr,
                           const engine::Value& catalogue = {});
    bool unloadSound(std::string_view id);
    /// False when the name is a sound.
    bool addCategory(const std::string& name, const std::vector<std::string>& ids);

    /// The voice, or 0. A volume of 0 means the sound's own volume.
    engine::VoiceId playSound(std::string_view id, double volume = 0, double start = 0,
                              int loops = 1);
    /// The widgets' way to play a sound: `playSound` without a voice to keep.
    void play(std::string_view id, double volume = 0) override { playSound(id, volume); }
    engine::VoiceId playSoundRange(std::string_view id, double volume = 0, double start = 0,
                                   double end = -1, int loops = 1);
    /// Milliseconds where it stopped, or -1 when it was not playing.
    double pauseSound(std::string_view id);
    void resumeSound(std::string_view id);
    void stopSound(std::string_view idOrCategory);
    /// Stops one voice of a sound that may play several at once; the others play on.
    void stopVoice(engine::VoiceId voice);
    void stopAllSounds();
    /// Lowers the volume to the target over the duration, in milliseconds; a fade to 0 stops it.
    void fadeSound(std::string_view idOrCategory, double target = 0, double duration = 1000);
    void fadeAllSound();

    void setVolume(double volume, std::string_view idOrCategory = {});
    void muteSound(bool muted, std::string_view idOrCategory = {});
    bool isMute(std::string_view idOrCategory = {}) const;
    void toggleSound(std::string_view idOrCategory = {});

    /// Milliseconds into the playing voice, or -1.
    double getPosition(std::string_view id) const;
    engine::VoiceId getChannel(std::string_view id) const;
    const GameSound* getSound(std::string_view id) const;
    /// The playing voice's volume, or -1.
    double getVolume(std::string_view id) const;
    bool isPlaying(std::string_view id) const { return getChannel(id) != 0; }
    const std::vector<std::string>* category(std::string_view name) const;

    /// Stops the tick and every sound, and forgets them all.
    void destroy();

private:
    struct PendingPlay {
        double volume;
        double start;
        double end;
        int loops;
    };

    struct PackageRead {
        engine::Callback<> done;
        std::size_t left = 0;
        std::size_t asked = 0;
        std::size_t found = 0;
    };

    GameSound* find(std::string_view id);
    const GameSound* find(std::string_view id) const;
    template <class Action>
    void eachIn(std::string_view idOrCategory, Action action);
    engine::LoadQueue& newLoad();
    void stream(GameSound& sound);
    void receiveStream(const std::string& id, const std::string& path,
                       const engine::Result<engine::SoundId>& decoded);
    void readPackage(const std::string& folder, const engine::Value& catalogue,
                     engine::Callback<> done);
    void finishPackageSound(PackageRead& package);
    engine::VoiceId start(GameSound& sound, double volume);
    void stopOne(GameSound& sound);
    void fadeOne(GameSound& sound, double target, double duration);
    void startTick();
    void tick();
    void followFade(GameSound& sound);
    void followRange(GameSound& sound);
    engine::SoundCategory mixerCategoryOf(std::string_view id) const;

    engine::Audio& _audio;
    engine::LoadQueue::Sources _sources;
    std::map<std::string, GameSound, std::less<>> _sounds;
    std::map<std::string, std::vector<std::string>, std::less<>> _categories;
    std::map<std::string, PendingPlay, std::less<>> _pendingPlays;
    std::vector<std::unique_ptr<engine::LoadQueue>> _loads;
    double _masterVolume = 1;
    engine::Scheduled _tick;
};

} // namespace core
