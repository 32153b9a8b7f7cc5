#include <memory>

#include <gmock/gmock.h>

#include "core/events/SoundEvent.h"
#include "core/managers/AssetsFakes.h"
#include "core/managers/FakeAudio.h"
#include "core/managers/SoundsManager.h"
#include "core/managers/StorageManager.h"
#include "fendle/ShellContext.h"
#include "fendle/controller/SoundsMap.h"
#include "fendle/events/GameEvent.h"

namespace fendle {
namespace {

constexpr std::string_view MENU = SoundsMap::MENU_MUSIC;
constexpr std::string_view GAME = SoundsMap::GAME_MUSIC;

/// What the sounds rest on, made before the context.
struct SoundParts {
    SoundParts() {
        files.assets = {{"./assets/sounds/music/menuMusic.mp3", "60000"},
                        {"./assets/sounds/music/gameMusic.mp3", "90000"}};
        store->open();
    }
    core::FakeFiles files;
    core::FakeHttp http;
    core::FakeImages images;
    core::FakeAudio audio;
    std::shared_ptr<core::StorageManager> store = std::make_shared<core::StorageManager>("");
};

/// The music of a player whose record holds the settings given.
struct Music : SoundParts, ShellContext {
    explicit Music(const engine::Value& settings = engine::Value::object())
        : ShellContext(false, [this](Context::Container& container) {
              container.add<core::StorageManager>(store);
              container.add<core::SoundsManager>(std::make_shared<core::SoundsManager>(
                  audio,
                  engine::LoadQueue::Sources{.files = &files, .http = &http, .images = &images}));
              container.add<SoundsMap>(std::make_shared<SoundsMap>());
          }) {
        engine::Value record = store->getUserData();
        for (const auto& [key, value] : settings.members()) {
            record.set(key, value);
        }
        SoundsMap::MUSIC_VOLUME = 0.5;
    }

    core::SoundsManager& sounds() { return Context::soundsManager(); }
    SoundsMap& music() { return Context::soundsMap(); }
    /// Plays and is heard.
    bool heard(std::string_view track) {
        return sounds().isPlaying(track) && !sounds().isMute(track);
    }
    void toggleMusic() { root->dispatch(core::SoundEvent::TOGGLE_MUSIC); }
    void settle() { host.run(0.1); }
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
    EXPECT_THAT(*music.sounds().category(core::SoundsManager::MUSIC_CATEGORY),
                testing::ElementsAre(MENU, GAME));
}

TEST(SoundsMap, PlaysTheGameTrackDuringALevelAndTheMenuTrackAfreshAfterIt) {
    Music music;
    music.music().loadSounds();
    music.settle();
    music.root->dispatch(GameEvent::START_GAME, {.level = 3});
    music.settle();
    EXPECT_TRUE(music.heard(GAME));
    EXPECT_FALSE(music.sounds().isPlaying(MENU));
    music.host.run(5);
    music.root->dispatch(GameEvent::END_GAME);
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
    music.root->dispatch(GameEvent::START_GAME);
    music.settle();
    EXPECT_FALSE(music.sounds().isPlaying(GAME));
    EXPECT_FALSE(music.heard(MENU));
    music.toggleMusic();
    music.settle();
    EXPECT_TRUE(music.heard(GAME));
    EXPECT_TRUE(music.store->getUserData()["music"].asBool());
}

TEST(SoundsMap, SilencesAPlayingTrackWithoutStoppingIt) {
    Music music;
    music.music().loadSounds();
    music.settle();
    const engine::VoiceId playing = music.sounds().getChannel(MENU);
    music.toggleMusic();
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
    EXPECT_TRUE(music.sounds().isMute(core::SoundsManager::SOUNDS_CATEGORY));
    music.root->dispatch(core::SoundEvent::TOGGLE_SOUNDS);
    EXPECT_TRUE(music.music().soundsActive());
}

} // namespace
} // namespace fendle
