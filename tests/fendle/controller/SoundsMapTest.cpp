/*
 * Checks which of two music tracks plays, and whether it is heard, as levels start and end and as
 * the settings are toggled. Music builds a player's context over fake files, network, images and
 * audio, and puts the given settings into the player's record before a test calls loadSounds. The
 * tests then drive the game model or dispatch toggle events on the root, and read the outcome from
 * the sounds manager. A muted track goes on playing, so playing and being heard are checked apart.
 */
#include <memory>
#include <string>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/events/SoundEvent.h"
#include "core/managers/AssetsFakes.h"
#include "core/managers/FakeAudio.h"
#include "core/managers/LayersManager.h"
#include "core/managers/PopUpManager.h"
#include "core/managers/SoundsManager.h"
#include "core/managers/StorageManager.h"
#include "engine/host/Bytes.h"
#include "fendle/controller/SoundsMap.h"
#include "fendle/model/PlayContext.h"

namespace fendle {
namespace {

constexpr std::string_view MENU = SoundsMap::MENU_MUSIC;
constexpr std::string_view GAME = SoundsMap::GAME_MUSIC;

/// What the sounds rest on, made before the context.
struct SoundParts {
    SoundParts() {
        files.assets = {{"./assets/sounds/music/menuMusic.mp3", "60000"},
                        {"./assets/sounds/music/gameMusic.mp3", "90000"}};
    }
    core::FakeFiles files;
    core::FakeHttp http;
    core::FakeImages images;
    core::FakeAudio audio;
};

/// The music of a player whose record holds the settings given, beside the game model whose
/// levels it follows.
struct Music : SoundParts, PlayContext {
    // The settings are members laid over the player's record; the default, an empty object, leaves
    // the record as it is.
    explicit Music(const engine::Value& settings = engine::Value::object())
        : PlayContext(false, [this](Context::Container& container) {
              // The manager is handed the addresses of the fakes, so they must outlive it.
              // SoundParts is the first base: it is built before PlayContext and destroyed after
              // it.
              container.add<core::SoundsManager>(std::make_shared<core::SoundsManager>(
                  audio,
                  engine::LoadQueue::Sources{.files = &files, .http = &http, .images = &images}));
              auto& layers = container.add<core::LayersManager>(
                  std::make_shared<core::LayersManager>(&Context::root()));
              container.add<core::PopUpManager>(std::make_shared<core::PopUpManager>(&layers));
              container.add<SoundsMap>(std::make_shared<SoundsMap>());
          }) {
        // Nothing writes the record back afterwards, so the fixture counts on set reaching the
        // player's own record.
        engine::Value record = store->getUserData();
        for (const auto& [key, value] : settings.members()) {
            record.set(key, value);
        }
        // The volume is static and shared by all tests, so each fixture sets it again; the check
        // of 0.5 depends on that.
        SoundsMap::MUSIC_VOLUME = 0.5;
        // Loads a single level, number 1, which is the one the tests start.
        EXPECT_TRUE(levels().loadLevels(json(
            R"([[1, "score", [50, 90, 99], {"score": 1000, "moves": 20}, "o o", null, ""]])")));
        user().loadUserData(engine::Value::object());
        lives().loadLives(engine::Value::object({{"lives", 3}, {"lifeSlots", 5}}));
    }

    core::SoundsManager& sounds() { return Context::soundsManager(); }
    SoundsMap& music() { return Context::soundsMap(); }
    /// Plays and is heard.
    bool heard(std::string_view track) {
        return sounds().isPlaying(track) && !sounds().isMute(track);
    }
    // The event carries no wanted state, so each call flips the setting.
    void toggleMusic() { root->dispatch(core::SoundEvent::TOGGLE_MUSIC); }
    // Gives the host a tenth of a second, after which the tests expect loads and changes of track
    // to have taken effect.
    void settle() { host.run(0.1); }
    /// Gives the level's end an animation of so many frames at 30 a second, during which the
    /// level is over but its end not yet announced.
    void loadLevelEndClip(int frames) {
        const std::string path = "/assets/clips/LevelComplete.json";
        // The file is stored under "./assets/..." while the load below asks for "/assets/...". In
        // the format string doubled braces stand for literal ones, and the single pair takes the
        // number of frames.
        host.memoryFiles().addAsset(
            "." + path,
            engine::bytesOf(fmt::format(R"({{"main": "LevelComplete", "clips": {{"LevelComplete":
                {{"frames": {}, "loops": false, "layers": []}}}}}})",
                                        frames)));
        // A failed load is reported as a test failure with its message; the check after settle
        // also catches a load that has not finished.
        Context::assetsManager().loadVectorClip(
            "LevelComplete", path, nullptr,
            {&owner, [](const engine::Failure& failure) { ADD_FAILURE() << failure.message; }});
        settle();
        ASSERT_NE(Context::assetsManager().getVectorClip("LevelComplete"), nullptr);
    }
    engine::Scope owner;
};

TEST(SoundsMap, StartsTheMenuMusicAtOnceOutsideALevel) {
    Music music;
    EXPECT_TRUE(music.music().musicActive());
    EXPECT_TRUE(music.music().soundsActive());
    music.music().loadSounds();
    music.settle();
    EXPECT_TRUE(music.heard(MENU));
    EXPECT_FALSE(music.sounds().isPlaying(GAME));
    EXPECT_DOUBLE_EQ(music.sounds().getVolume(MENU), 0.5);
    // Both tracks belong to the music category from the start, though one of them plays.
    EXPECT_THAT(*music.sounds().category(core::SoundsManager::MUSIC_CATEGORY),
                testing::ElementsAre(MENU, GAME));
}

TEST(SoundsMap, PlaysTheGameTrackDuringALevelAndTheMenuTrackAfreshAfterIt) {
    Music music;
    music.music().loadSounds();
    music.settle();
    music.game().startGame(1, {});
    music.settle();
    EXPECT_TRUE(music.heard(GAME));
    EXPECT_FALSE(music.sounds().isPlaying(MENU));
    // The level lasts 5 seconds, and the small position read after it shows that the menu track
    // began again and did not run on meanwhile.
    music.host.run(5);
    music.game().endGame(GameModel::END_EXIT);
    music.settle();
    EXPECT_TRUE(music.heard(MENU));
    EXPECT_FALSE(music.sounds().isPlaying(GAME));
    EXPECT_LT(music.sounds().getPosition(MENU), 1000);
}

TEST(SoundsMap, KeepsBothTracksSilentWhileMusicIsOffAndStartsTheLevelsOnce) {
    Music music(engine::Value::object({{"music", false}}));
    music.music().loadSounds();
    music.settle();
    EXPECT_FALSE(music.heard(MENU));
    music.game().startGame(1, {});
    music.settle();
    // With music off the level's track is not merely muted but not started at all; the toggle
    // below starts it.
    EXPECT_FALSE(music.sounds().isPlaying(GAME));
    EXPECT_FALSE(music.heard(MENU));
    music.toggleMusic();
    music.settle();
    EXPECT_TRUE(music.heard(GAME));
    // The toggle also stores the new setting in the player's record, which began as false.
    EXPECT_TRUE(music.store->getUserData()["music"].asBool());
}

TEST(SoundsMap, CountsALevelAsOverOnceItEndsThoughItsEndStillAnimates) {
    Music music;
    // 60 frames at 30 a second last 2 seconds, so the end still animates after settle, which takes
    // 0.1 seconds.
    music.loadLevelEndClip(60);
    music.music().loadSounds();
    music.game().startGame(1, {});
    music.settle();
    ASSERT_TRUE(music.heard(GAME));
    music.game().setPlaying(true);
    music.game().endGame(GameModel::END_SUCCESS);
    music.settle();
    // The level has stopped, yet the menu track waits for the announced end. Without this state
    // the toggles below would prove nothing.
    ASSERT_TRUE(music.game().started() == false && music.sounds().isPlaying(MENU) == false)
        << "the end is still animating";
    // Music turned off and on again while the level's end animates brings the menu track.
    music.toggleMusic();
    // Turning music on picks the track by the state of the level, which is already over, and not
    // by the announcement still to come.
    music.toggleMusic();
    EXPECT_TRUE(music.heard(MENU));
    EXPECT_FALSE(music.sounds().isPlaying(GAME));
    // 3 seconds outlast the 2-second clip, so the end is announced here and must leave the menu
    // track as it is.
    music.host.run(3);
    EXPECT_TRUE(music.heard(MENU));
    EXPECT_FALSE(music.sounds().isPlaying(GAME));
}

TEST(SoundsMap, SilencesAPlayingTrackWithoutStoppingIt) {
    Music music;
    music.music().loadSounds();
    music.settle();
    // The voice is kept to compare at the end: the same id after both toggles shows that the track
    // was never started anew.
    const engine::VoiceId playing = music.sounds().getChannel(MENU);
    music.toggleMusic();
    // No settle comes before these checks, so the mute has to take hold while the event is
    // dispatched.
    EXPECT_TRUE(music.sounds().isPlaying(MENU));
    EXPECT_FALSE(music.heard(MENU));
    EXPECT_FALSE(music.music().musicActive());
    music.host.run(2);
    music.toggleMusic();
    EXPECT_TRUE(music.heard(MENU));
    EXPECT_EQ(music.sounds().getChannel(MENU), playing);
}

TEST(SoundsMap, StoresTheSoundEffectsSetting) {
    Music music;
    music.sounds().loadSound("buttonSound", core::SoundDefinition{1});
    music.root->dispatch(core::SoundEvent::TOGGLE_SOUNDS);
    EXPECT_FALSE(music.music().soundsActive());
    EXPECT_FALSE(music.store->getUserData()["sounds"].asBool());
    // Effects are muted as a whole category, where the music tests ask about a single track.
    EXPECT_TRUE(music.sounds().isMute(core::SoundsManager::SOUNDS_CATEGORY));
    music.root->dispatch(core::SoundEvent::TOGGLE_SOUNDS);
    EXPECT_TRUE(music.music().soundsActive());
}

} // namespace
} // namespace fendle
